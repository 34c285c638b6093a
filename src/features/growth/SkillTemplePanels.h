// The parts of the blessing screen: the list of the blessings of the heroine's class with their lock states, the
// three lane slots, and the same slots once more as the replace panel when every lane is taken.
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

struct SkillTempleViewSkillCellData {
    int SkillID = 0;
    std::string SysName;
    std::string Name;
    std::string Des;
    int Level = 0;
    std::string Icon;
    bool IsLevelEnough = false;

    // The opened ones first, each group by rising level.
    static bool SortByLevel(const SkillTempleViewSkillCellData& a, const SkillTempleViewSkillCellData& b) {
        if (a.IsLevelEnough != b.IsLevelEnough) return a.IsLevelEnough;
        return a.Level < b.Level;
    }
};

// One lane slot.
class SkillTempleViewCurSelCell : public QZVelk, public ClickListener {
public:
    void SetSkillID(int index, int skillid);
    void Clear();
    std::string GetEmptyTempleName() const;

    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon;
    Ref<Image> ImgBK;
    Ref<Text> TextName;
    Ref<Text> TextTitle;
    Ref<SceneObject> OBjBK;
    Handler<int> ActionClick;
    int CurIndex = -1;
    int CurSkillID = 0;
};

// The three slots, made from the template on first use. Both slot panels are this.
class SkillTempleViewSlotsPanel : public QZUIPanel {
public:
    void RefreshInUseSkill();
    void Declare(Fields& fields) override;

    Ref<SkillTempleViewCurSelCell> CellTemplate;
    Ref<SceneObject> RTFSkills;
    Ref<SkillTempleViewCurSelCell> mSkill1;
    Ref<SkillTempleViewCurSelCell> mSkill2;
    Ref<SkillTempleViewCurSelCell> mSkill3;
    Handler<int> ActionClickCell;

protected:
    void OnPanelShow(bool show) override;
};

class SkillTempleViewInfoPanel : public SkillTempleViewSlotsPanel {};
class SkillTempleViewReplacePanel : public SkillTempleViewSlotsPanel {};

class SkillTempleViewCell;

class SkillTempleViewListPanel : public QZUIPanel {
public:
    static constexpr char kNewSkillEffect[] = "jsjn";

    void RefreshAllList();
    void RefreshSkillList() const;
    static std::vector<SkillTempleViewSkillCellData> LoadTabSkillList();
    void DestroyEffect() const;
    void Declare(Fields& fields) override;

    Ref<SkillTempleViewCell> SkillCellTemplate;
    Ref<SceneObject> TFSkillListRoot;
    Ref<SceneObject> EmptyObjTemplate;
    Handler<int> ActionClickCell;
    std::vector<Ref<SkillTempleViewCell>> mAllCell;
    std::vector<SkillTempleViewSkillCellData> mTabSkillList;

private:
    void OnStart() override;
    void OnResized() override { FitToWholeCells(); }
    Routine BuildList();
    // The list shows whole skills and the top of the next, wherever the screen's height would have put its edge.
    void FitToWholeCells();

    WholeEntries mFit;
    Ref<SceneObject> mObjEmptyImg;
    Ref<SceneObject> mObjEmptyImg2;
};

}  // namespace QZ::Game
