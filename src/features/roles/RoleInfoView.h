// The character screen: the heroine dressed in her worn equipment, her attributes and two equipment sets above, her
// bag below, and the ways to her skills. A vertical drag moves the content between two rest positions.
#pragma once

#include <vector>

#include "features/roles/RoleInfoViewBagPanel.h"
#include "features/roles/RoleInfoViewRoleInfoPanel.h"
#include "platform/routines/Routine.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class NotifyParams;
class QZTabButtonBox;

class RoleInfoView : public BaseView {
public:
    static constexpr char kMusic[] = "背景音乐_主体界面_03角色";

    // The unlock levels of the role skills of a class, from the skill table.
    static std::vector<int> RoleSkillLevels(int work);
    // Whether some skill has been unlocked since the skill screen last showed the list at level `stored`.
    static bool HasNewSkill(const std::vector<int>& levels, int level, int stored);

    void Declare(Fields& fields) override;
    void Uix_OnCloseThisView() override;
    void Uix_OpenSkillView();
    void Uix_OpenTalentView();
    void Uix_OnOpenTreasureMap();

    void SetSkillTip();
    void SetTreasureTip();

    Ref<RoleInfoViewRoleInfoPanel> InfoPanel;
    Ref<RoleInfoViewBagPanel> BagPanel;
    Ref<QZTabButtonBox> TabBox;
    Ref<SceneObject> RTFContent;
    Ref<SceneObject> ObjImgTip;
    Ref<SceneObject> ObjTreasureTip;

private:
    void OnParams(const ViewParams& vp) override;
    void OnViewActive() override;
    void OnHideParams(const ViewParams& vp) override;
    float DestroyReleaseDelay() const override { return 0; }
    void OnUserBagUpdate(const NotifyParams& args);
    void OnUpdateUserPower(const NotifyParams& args);
    void OnUpdateUserAttr(const NotifyParams& args);
    void OnNoviceGuideViewRevertScroll(const NotifyParams& args);
    void OnCheckTreasureMapState(const NotifyParams& args);
    void RevertContent() const;
    Routine WaitForDo();

    std::vector<int> mSkillLevels;
    // The class that `mSkillLevels` was computed for: a class change computes them anew.
    int mSkillLevelsWork = 0;
    RoutineHandle mWaitForDo;
};

}  // namespace QZ::Game
