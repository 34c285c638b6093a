/*
 * Runs the skill loadout screen, deciding what a click on a skill does. The list cells and the
 * equipped icons send the same notification, and OnClickSkill takes the skill off, equips it or
 * opens the replace panel. In the last case the id waits in mCurTryReplaceSkillID until a click in
 * that panel reaches OnClickReplaceSkill. Changes go through routines of the player's data, and
 * OnCurSkillUpdate brings the display up to date.
 */
#include "features/growth/SkillView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(SkillView);

void SkillView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(SkillListPanel, CurSkill1, CurSkill2, CurSkill3, SkillReplacePanel);
    HANDLERS(Uix_OnCloseReplacePanel, Uix_OnCloseThisView, Uix_OnSaveCurSelSkill, Uix_OnRevertSelSkill);
}

void SkillView::OnParams(const ViewParams&) {
    NotifyManager& bus = *API().NotifyMgr;
    // The three registrations last while the screen is open; OnHideParams must take back each one
    // with the same key and method.
    bus.Reg(NotifyKeys::OnCurSkillUpdate, {this, &SkillView::RefreshCurSelSkill});
    bus.Reg(NotifyKeys::OnSkillViewClickSkill, {this, &SkillView::OnClickSkill});
    bus.Reg(NotifyKeys::OnSkillViewClickReplaceSkill, {this, &SkillView::OnClickReplaceSkill});
    mCurInUseSkillList = API().MyUser->UseSkillList();
    mCurTryReplaceSkillID = 0;
    SkillReplacePanel->SetShow(false);
    RefreshCurSelSkill();
    RefreshAllSkill();
}

void SkillView::OnHideParams(const ViewParams&) {
    NotifyManager& bus = *API().NotifyMgr;
    bus.UnReg(NotifyKeys::OnCurSkillUpdate, {this, &SkillView::RefreshCurSelSkill});
    bus.UnReg(NotifyKeys::OnSkillViewClickSkill, {this, &SkillView::OnClickSkill});
    bus.UnReg(NotifyKeys::OnSkillViewClickReplaceSkill, {this, &SkillView::OnClickReplaceSkill});
    SkillListPanel->DestroyEffect();
}

void SkillView::RefreshCurSelSkill() {
    SkillListPanel->RefreshInUseSkill();
    const std::vector<int>& inuse = API().MyUser->UseSkillList();
    const Ref<SkillViewCurSelSkillIconUI> slots[] = {CurSkill1, CurSkill2, CurSkill3};
    // Places beyond the end of the list get 0 and show as empty: {12, 15} fills the icons with 12,
    // 15 and 0.
    for (std::size_t i = 0; i < std::size(slots); ++i) slots[i]->SetSkillID(i < inuse.size() ? inuse[i] : 0);
}

void SkillView::RefreshAllSkill() { SkillListPanel->RefreshAllList(); }

void SkillView::OnClickSkill(const NotifyParams& args) {
    const int id = args.GetData<int>().value_or(0);
    if (!Tables().HasTab(TableDef::SKILL, id)) return GameLogError("SkillID Error : {}", id);
    MyUserData& user = *API().MyUser;
    const std::vector<int>& inuse = user.UseSkillList();
    // An equipped skill is taken off before the level is looked at, so a click on an equipped icon
    // ends here. The trailing void() lets a void method return this expression, whatever
    // StartRoutine gives back.
    if (std::ranges::find(inuse, id) != inuse.end()) return API().StartRoutine(user.OnTryDelUseSkill(id)), void();
    if (user.Level < TableDef::GetTableInt(TableDef::SKILL, id, TABSkill::Level))
        return API().SysMessage_Red("等级不足");
    // With a place free, -1 is passed because no slot was chosen; OnClickReplaceSkill passes a
    // real index instead.
    if (inuse.size() < TableDef::MaxInUseSkillCount) return API().StartRoutine(user.OnTrySetUseSkill(id, -1)), void();
    mCurTryReplaceSkillID = id;
    SkillReplacePanel->SetShow(true);
}

void SkillView::OnClickReplaceSkill(const NotifyParams& args) {
    if (mCurTryReplaceSkillID == 0) return;
    const int id = args.GetData<int>().value_or(0);
    const std::vector<int>& inuse = API().MyUser->UseSkillList();
    const auto found = std::ranges::find(inuse, id);
    // The position in the list is the slot to overwrite: with {7, 8, 9}, a click on 8 gives slot
    // 1. An id that isn't in the list gives the list's size, which is why found is tested before
    // slot is used.
    const auto slot = static_cast<int>(found - inuse.begin());
    if (found != inuse.end() && slot < TableDef::MaxInUseSkillCount)
        API().StartRoutine(API().MyUser->OnTrySetUseSkill(mCurTryReplaceSkillID, slot));
    SkillReplacePanel->SetShow(false);
}

void SkillView::Uix_OnCloseReplacePanel() {
    // Giving up the choice also forgets the waiting skill, so a late replace click has no effect.
    mCurTryReplaceSkillID = 0;
    SkillReplacePanel->SetShow(false);
}

void SkillView::Uix_OnCloseThisView() { API().ViewMgr->Open(ViewList::RoleInfoView, ViewParams::CloseOther()); }

}  // namespace QZ::Game
