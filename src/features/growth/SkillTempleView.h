// The blessing screen: blessings are unlocked once, for a price, and placed on the three lanes.
#pragma once

#include <vector>

#include "features/growth/SkillTemplePanels.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class SkillTempleView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Declare(Fields& fields) override;

    void RefreshCurSelSkill();
    void RefreshAllSkill();
    // From a list cell that is unlocked or in use, or from a filled slot.
    void OnClickViewListCell(int skillId);
    void OnClickReplaceSkill(int skillid);
    void Uix_OnCloseReplacePanel();
    void Uix_OnCloseThisView() override;
    void Uix_ShowRules();

    Ref<SkillTempleViewListPanel> SkillListPanel;
    Ref<SkillTempleViewInfoPanel> InfoPanel;
    Ref<SkillTempleViewReplacePanel> SkillReplacePanel;
    int mCurTryReplaceSkillID = 0;
    std::vector<int> mCurInUseSkillList;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void Uix_OnSaveCurSelSkill() {}
    void Uix_OnRevertSelSkill() { RefreshCurSelSkill(); }
};

}  // namespace QZ::Game
