// The class change screen: the classes in a carousel with their descriptions, the role skills that the shown class
// offers at the heroine's level, and the change itself, for diamonds.
#pragma once

#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

struct SwitchWorkViewSkillCellData {
    int SkillID = 0;
    std::string SysName;
    std::string Name;
    std::string Des;
    int Level = 0;  // the heroine's level at which it opens
    std::string Icon;

    // The highest opening level first.
    static bool SortByLevel(const SwitchWorkViewSkillCellData& a, const SwitchWorkViewSkillCellData& b) {
        return a.Level > b.Level;
    }
};

class SwitchWorkViewSkillCellUI : public QZVelk {
public:
    void SetData(const SwitchWorkViewSkillCellData* data);
    void Clear();
    int CurSkillID() const { return mData ? mData->SkillID : 0; }
    void Declare(Fields& fields) override;

    Ref<Text> TextName;
    Ref<Text> TextDes;
    Ref<Image> ImgSkillBK;
    Ref<Image> ImgSkillIcon;

private:
    std::optional<SwitchWorkViewSkillCellData> mData;
};

class SwitchWorkViewWorkIconBtn : public QZVelk {
public:
    void SetWorkIcon(int work) const;
    void Declare(Fields& fields) override;

    Ref<Image> Icon;
};

class SwitchWorkViewPageShow : public QZVelk {
public:
    // Toggle k of the first `max` is on exactly at `page`.
    void SetShowPage(int page, int max) const;
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFRoot;
    Ref<Toggle> ToggleTemplate;
};

class SwitchWorkViewWorkInfoPanel : public QZUIPanel {
public:
    // The classes that a role may change to, in the carousel's order.
    static constexpr int kAllWork[] = {1, 2, 4, 5};

    void OnInit();
    int GetCurrentPointIndex() const { return curPointIndex; }
    void SetCurSelWork(int work);
    void RefreshSelWorkShow();
    static std::string GetWorkDes(int work);
    void SetShowWorkIcon(int left, int middle, int right) const;
    void Uix_SwitchWorkLeft();
    void Uix_SwitchWorkRight();
    void Declare(Fields& fields) override;

    int curShowWork = 0;
    int curPointIndex = 0;
    Ref<Text> TextCurWork;
    Ref<Text> TextSwitchCost;
    Ref<Text> TextSelWork;
    Ref<Text> TextWorkDes;
    Ref<SwitchWorkViewPageShow> PageShow;
    Ref<SwitchWorkViewWorkIconBtn> Btn1;
    Ref<SwitchWorkViewWorkIconBtn> Btn2;
    Ref<SwitchWorkViewWorkIconBtn> Btn3;
};

class SwitchWorkViewSkillListPanel : public QZUIPanel {
public:
    // Relists only for another class.
    void SwitchWork(int work);
    // Relists the class listed now, as each opening does: the heroine's level may have risen.
    void RefreshAllList();
    void Declare(Fields& fields) override;

    // The role skills of a class open at a level: the actives, then the passives, each the latest first.
    static std::vector<SwitchWorkViewSkillCellData> ListedSkills(int work, int level);

    int CurWork = 0;
    Ref<SwitchWorkViewSkillCellUI> SkillCellTemplate;
    Ref<SceneObject> TFSkillListRoot;
    Ref<SceneObject> EmptyTemplate;

private:
    void OnWake() override;
    Routine LoadShowAllSkillList();

    Ref<SceneObject> mEmptyObj;
};

class SwitchWorkView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Declare(Fields& fields) override;
    void Uix_SwitchWork();
    void Uix_CloseAndReturn();

    Ref<SwitchWorkViewWorkInfoPanel> InfoPanel;
    Ref<SwitchWorkViewSkillListPanel> SkillPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void SwitchWorkViewOnSelectWrok(const NotifyParams& params);
    void OnConfirm(int answer) const;
    static Routine TrySwitchWork(int work);
};

}  // namespace QZ::Game
