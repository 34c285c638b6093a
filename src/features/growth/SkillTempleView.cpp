/*
 * Runs the blessing screen and turns clicks into a new list of lane contents. A click on a list
 * cell or a filled slot reaches OnClickViewListCell, which edits a copy of the player's list and
 * hands it to SetUseTempleSkill. The panels are redrawn when OnCurTempleSkillUpdate is notified.
 * If no lane is free, the clicked id waits in mCurTryReplaceSkillID while the replace panel asks
 * which blessing gives way.
 */
#include "features/growth/SkillTempleView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr std::size_t kLanes = 3;

}  // namespace

REGISTER_COMPONENT(SkillTempleView);

void SkillTempleView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(SkillListPanel, InfoPanel, SkillReplacePanel);
    HANDLERS(Uix_OnCloseReplacePanel, Uix_OnCloseThisView, Uix_OnSaveCurSelSkill, Uix_OnRevertSelSkill, Uix_ShowRules);
}

void SkillTempleView::OnParams(const ViewParams&) {
    // The main screen's special buttons would stand over the lanes; the main screen shows them again on its return.
    API().NotifyMgr->Notify(NotifyKeys::OnSetMainSpecialBtnShow, "IsShow", false);
    InfoPanel->ActionClickCell = {this, &SkillTempleView::OnClickViewListCell};
    SkillListPanel->ActionClickCell = {this, &SkillTempleView::OnClickViewListCell};
    SkillReplacePanel->ActionClickCell = {this, &SkillTempleView::OnClickReplaceSkill};
    // OnHideParams takes this registration back with the same key and method, so change both
    // together.
    API().NotifyMgr->Reg(NotifyKeys::OnCurTempleSkillUpdate, {this, &SkillTempleView::RefreshCurSelSkill});
    mCurInUseSkillList = API().MyUser->TempleSkills();
    // Zero means that no blessing waits for a lane; OnClickReplaceSkill ignores clicks in that
    // state.
    mCurTryReplaceSkillID = 0;
    SkillReplacePanel->SetShow(false);
    RefreshCurSelSkill();
    RefreshAllSkill();
}

void SkillTempleView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnCurTempleSkillUpdate, {this, &SkillTempleView::RefreshCurSelSkill});
    SkillListPanel->DestroyEffect();
}

void SkillTempleView::RefreshCurSelSkill() {
    // Reading the player's list anew also drops a replacement that OnClickReplaceSkill wrote into
    // mCurInUseSkillList.
    mCurInUseSkillList = API().MyUser->TempleSkills();
    SkillListPanel->RefreshSkillList();
    InfoPanel->RefreshInUseSkill();
}

void SkillTempleView::RefreshAllSkill() { SkillListPanel->RefreshAllList(); }

void SkillTempleView::OnClickViewListCell(int skillId) {
    if (!Tables().HasTab(TableDef::SKILL, skillId)) return GameLogError("SkillID Error : {}", skillId);
    MyUserData& user = *API().MyUser;
    std::vector<int> slots = user.TempleSkills();
    // A second click takes a placed blessing off, before the level and target checks below. The
    // lane gets 0 instead of being erased, so the others keep their lanes: {11, 12, 13} without 12
    // becomes {11, 0, 13}.
    if (const auto placed = std::ranges::find(slots, skillId); placed != slots.end()) {
        *placed = 0;
        API().StartRoutine(user.SetUseTempleSkill(slots));
        return;
    }
    if (user.Level < TableDef::GetTableInt(TableDef::SKILL, skillId, TABSkill::Level))
        return API().SysMessage_Red("等级不足");
    if (TableDef::GetTableInt(TableDef::SKILL, skillId, TABSkill::Target) != static_cast<int>(SKILLTarget::三路塔技能))
        return;
    // The first gap is filled before the list grows: 20 turns {11, 0, 13} into {11, 20, 13}, and
    // {11} into {11, 20}. With three lanes taken, nothing is requested until the player chooses in
    // the replace panel.
    if (const auto empty = std::ranges::find(slots, 0); empty != slots.end()) {
        *empty = skillId;
    } else if (slots.size() < kLanes) {
        slots.push_back(skillId);
    } else {
        mCurTryReplaceSkillID = skillId;
        SkillReplacePanel->SetShow(true);
        return;
    }
    API().StartRoutine(user.SetUseTempleSkill(slots));
}

void SkillTempleView::OnClickReplaceSkill(int skillid) {
    if (mCurTryReplaceSkillID == 0) return;
    bool replaced = false;
    for (int& slot : mCurInUseSkillList) {
        if (slot != skillid) continue;
        slot = mCurTryReplaceSkillID;
        replaced = true;
    }
    // Without a lane that held the clicked id there is nothing to request, and the panel just
    // closes.
    if (replaced) API().StartRoutine(API().MyUser->SetUseTempleSkill(mCurInUseSkillList));
    SkillReplacePanel->SetShow(false);
}

void SkillTempleView::Uix_OnCloseReplacePanel() {
    mCurTryReplaceSkillID = 0;
    SkillReplacePanel->SetShow(false);
}

// Back to the adventure page as it was left.
void SkillTempleView::Uix_OnCloseThisView() {
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("notchg")));
}

void SkillTempleView::Uix_ShowRules() { RuleTipsView::ShowRules("神圣祝福", "神圣祝福"); }

}  // namespace QZ::Game
