// The skill loadout screen: up to three equipped active skills out of those of the heroine's class. Passive skills
// need no place and work by themselves.
#pragma once

#include <vector>

#include "features/growth/SkillViewPanels.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class NotifyParams;

class SkillView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Declare(Fields& fields) override;

    void RefreshCurSelSkill();
    void RefreshAllSkill();
    void OnCancleSelSkill(const SkillViewCurSelSkillIconUI&) {}
    void Uix_OnCloseReplacePanel();
    void Uix_OnCloseThisView() override;

    Ref<SkillViewSkillListPanel> SkillListPanel;
    Ref<SkillViewCurSelSkillIconUI> CurSkill1;
    Ref<SkillViewCurSelSkillIconUI> CurSkill2;
    Ref<SkillViewCurSelSkillIconUI> CurSkill3;
    Ref<SkillViewReplaceSkillPanel> SkillReplacePanel;
    int mCurTryReplaceSkillID = 0;
    std::vector<int> mCurInUseSkillList;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnClickSkill(const NotifyParams& args);
    void OnClickReplaceSkill(const NotifyParams& args);
    void Uix_OnSaveCurSelSkill() {}
    void Uix_OnRevertSelSkill() { RefreshCurSelSkill(); }
};

}  // namespace QZ::Game
