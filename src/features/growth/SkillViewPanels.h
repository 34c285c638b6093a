// The parts of the skill loadout screen: the list of the heroine's skills, the three equipped icons, and the panel
// that asks which equipped skill a fourth one replaces. They only show and raise clicks; the screen decides.
#pragma once

#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "ui/widgets/QZUIPanel.h"
#include "ui/widgets/WholeEntries.h"

namespace QZ::Game {

struct SkillViewSkillCellData {
    int SkillID = 0;
    std::string SysName;
    std::string Name;
    std::string Des;
    // The heroine's level from which the skill opens.
    int Level = 0;
    std::string Icon;
    bool IsPassive = false;

    // Higher levels first.
    static bool SortByLevel(const SkillViewSkillCellData& a, const SkillViewSkillCellData& b) {
        return a.Level > b.Level;
    }
};

// The background and icon of a skill, for skill id 0 an empty place.
void ShowSkillIcon(Image& background, Image& icon, int skillid, bool passive = false);

class SkillViewSkillCellUI : public QZVelk, public ClickListener {
public:
    void SetData(const SkillViewSkillCellData* data);
    void Clear();
    void SetAsInUse(bool isinuse) const;
    int CurSkillID() const { return mCurData ? mCurData->SkillID : 0; }

    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    Ref<Text> TextName;
    Ref<Text> TextDes;
    Ref<Image> ImgSkillBK;
    Ref<Image> ImgSkillIcon;
    Ref<SceneObject> ObjInuse;

private:
    void Uix_LevelUpSkill() {}

    std::optional<SkillViewSkillCellData> mCurData;
};

class SkillViewCurSelSkillIconUI : public QZVelk, public ClickListener {
public:
    void SetSkillID(int skillid);
    void Clear() { SetSkillID(0); }

    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon;
    Ref<Image> ImgBK;
    int CurSkillID = 0;
};

class SkillViewReplaceSkillCellUI : public SkillViewCurSelSkillIconUI {
public:
    // Also for an empty place.
    void OnPointerClick(const PointerEvent& event) override;
};

class SkillViewReplaceSkillPanel : public QZUIPanel {
public:
    void SetCurSkill() {}
    void Declare(Fields& fields) override;

    Ref<SkillViewReplaceSkillCellUI> Skill1;
    Ref<SkillViewReplaceSkillCellUI> Skill2;
    Ref<SkillViewReplaceSkillCellUI> Skill3;

protected:
    void OnPanelShow(bool show) override;
};

class SkillViewSkillListPanel : public QZUIPanel {
public:
    static constexpr char kNewSkillEffect[] = "jsjn";

    void RefreshAllList();
    void RefreshInUseSkill() const;
    void DestroyEffect() const;
    // The skills that the role may use now: the active ones, then the passive ones, each by falling level.
    static std::vector<SkillViewSkillCellData> LoadSkillList();
    static std::string LastLevelKey();
    void Declare(Fields& fields) override;

    Ref<SkillViewSkillCellUI> SkillCellTemplate;
    Ref<SceneObject> TFSkillListRoot;
    Ref<SceneObject> EmptyObjTemplate;

private:
    void OnStart() override;
    void OnResized() override { FitToWholeCells(); }
    Routine BuildList();
    // The list shows whole skills and the top of the next, wherever the screen's height would have put its edge.
    void FitToWholeCells();

    WholeEntries mFit;
    Ref<SceneObject> mObjEmptyImg;
};

}  // namespace QZ::Game
