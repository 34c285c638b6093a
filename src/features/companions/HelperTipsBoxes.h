// The five boxes of the companion's detail screen, one under the other: attributes, skills, legend, suit and rune.
// Each fills itself from one companion and sizes itself to its texts; a box without content hides, and the stacking
// box then closes the gap.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace QZ::Game {

struct HelperItem;

// The attribute lines of a companion: "name +value[%]", an affix's own wording, and the enhancements of her attack
// and defence after the line they belong to. `separator` stands between the lines.
std::string HelperAttrLines(const HelperItem& helper, std::string_view separator);

class HelperTipsAttrBoxUI : public QZVelk {
public:
    void SetHelperData(const HelperItem& hitem) const;
    void Declare(Fields& fields) override;

    Ref<Text> TextComAttr;
};

class HelperTipsSkillInfoCellUI : public QZVelk {
public:
    void SetSkillID(int skillid) const;
    void Declare(Fields& fields) override;

    Ref<Image> ImgSkillIcon;
    Ref<Image> ImgSkillBK;
    Ref<Text> TextSkillName;
    Ref<Text> TextSkillDes;
};

class HelperTipsSkillBoxUI : public QZVelk {
public:
    void SetHelperData(const HelperItem* hitem);
    void SetSkillList(const std::vector<std::string>& skills);
    void CheckBuildSkillCount(int count);
    void Clear() { SetShow(false); }
    void Declare(Fields& fields) override;

    Ref<HelperTipsSkillInfoCellUI> SkillCell;

private:
    std::vector<Ref<HelperTipsSkillInfoCellUI>> mSkills;
};

class HelperTipsLegendBoxUI : public QZVelk {
public:
    void SetHelperData(const HelperItem* hitem);
    // The chances of the legend's battle triggers at her level, in percent as the rows give them; none without them.
    static std::optional<std::vector<float>> LegendTriggerChances(const HelperItem& hi);
    // Those chances, capped at 100 and rounded for the detail screen.
    static std::optional<std::vector<std::string>> SetLegendProbabilityShow(const HelperItem& hi);
    // The legend's attribute values at her level; none without the buff.
    static std::optional<std::vector<std::string>> SetLegendAttrProShow(const HelperItem& hi);
    // The text of a chance: its shortest form, or two decimals when that has more.
    static std::string ChanceText(float value);
    void Clear();
    void Declare(Fields& fields) override;

    Ref<Text> TextLegend;
};

class HelperTipsSuitBoxUI : public QZVelk {
public:
    void SetHelperData(const HelperItem* hitem);
    void Clear();
    void Declare(Fields& fields) override;

    Ref<Text> TextSuitName;
    Ref<Text> TextSuitPart;
    Ref<Text> TextSuitAttr;
};

class HelperTipsRunBoxUI : public QZVelk {
public:
    void SetRunBoxData(const HelperItem* hi);
    void Declare(Fields& fields) override;

    Ref<Text> TextRunName;
};

// Stacks its shown children from `ExtureY` down, and takes their height within `SizeYRange` (a negative bound is
// none).
class HelperTipsContentAutoSizeUI : public QZVelk {
public:
    struct ContentAutoSizeChild {
        Ref<SceneObject> RTF;
        bool IsInShow() const { return RTF && RTF->IsActive(); }
    };

    void UpdateY();
    static float ClampHeight(float height, Vec2 range);
    void Declare(Fields& fields) override;

    float ExtureY = 0;
    Vec2 SizeYRange{-1, -1};

protected:
    void OnEnable() override;

private:
    void Collect();
    std::vector<ContentAutoSizeChild> mChildList;
};

}  // namespace QZ::Game
