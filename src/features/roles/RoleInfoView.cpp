/*
 * Runs the character screen by joining an info panel, a bag panel and two reminder marks to the
 * player's data. Opening it registers the notifications, sets the marks and starts a routine that
 * refreshes the info panel a little later; the bag is filled once the view is active.
 * Notifications then refresh only the parts they concern, and hiding undoes the registrations,
 * stops the routine, scrolls the content back and clears the bag panel. The remaining handlers
 * lead to other views.
 */
#include "features/roles/RoleInfoView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Fields.h"
#include "player/LastSkillLevel.h"
#include "player/MyUserData.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {

REGISTER_COMPONENT(RoleInfoView);

namespace {

constexpr char kTokenTab[] = "tab_token";
constexpr char kTreasureAwards[] = "宝鉴_收集奖励";

// A pair of the collection book's awards that the player may claim now.
bool JudgeIsShowTreasureTip(const UserTreasureData& record, const std::string& points, const std::string& group) {
    if (points.empty() || group.empty() || !Tables().HasTab(TableDef::ITEMGROUP, group)) return false;
    const auto need = platform::ParseInt(points);
    if (!need) return false;
    // The group id is text in the parameter but a number in the claimed list, hence the
    // conversion. With points "100", a player at exactly 100 may claim, until the group appears in
    // that list.
    if (std::ranges::find(record.AwardKeyGetList, QZBase::StringEx::ToInt(group)) != record.AwardKeyGetList.end())
        return false;
    return record.CurPoints >= *need;
}

}  // namespace

void RoleInfoView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(InfoPanel, BagPanel, TabBox, RTFContent, ObjImgTip, ObjTreasureTip);
    HANDLERS(Uix_OnCloseThisView, Uix_OpenSkillView, Uix_OpenTalentView, Uix_OnOpenTreasureMap);
}

std::vector<int> RoleInfoView::RoleSkillLevels(int work) {
    std::vector<int> levels;
    SkillInfoStaticInfo::ForClassSkillRows(work, [&](int, const TabRow& row) {
        // Class rows also cover other skills; only those whose key contains the role skill mark
        // count.
        if (CellToString(CellAt(row, TABSkill::SKey)).find(SkillInfoStaticInfo::kRoleSkillMark) == std::string::npos)
            return;
        levels.push_back(CellToInt(CellAt(row, TABSkill::Level)));
    });
    return levels;
}

bool RoleInfoView::HasNewSkill(const std::vector<int>& levels, int level, int stored) {
    // Looks for an unlock level above `stored` and up to `level`. With unlocks at 10, 20 and 30
    // and a player at level 25, a stored 10 reports the skill of level 20, while a stored 20
    // reports nothing.
    return std::ranges::any_of(levels, [&](int unlock) { return unlock <= level && unlock > stored; });
}

void RoleInfoView::OnParams(const ViewParams&) {
    NotifyManager& bus = *API().NotifyMgr;
    bus.Notify(NotifyKeys::OnSetMainSpecialBtnShow, "IsShow", false);
    if (Tables().GetParameter<int>("调试释放界面_RoleInfoView") == 1) DestroyOnHide = true;
    // Each registration here has its counterpart in OnHideParams, with the same key and method.
    // Add or remove them in pairs, or a hidden screen goes on receiving notifications.
    bus.Reg(NotifyKeys::OnUserBagUpdate, {this, &RoleInfoView::OnUserBagUpdate});
    bus.Reg(NotifyKeys::OnUpdateUserPower, {this, &RoleInfoView::OnUpdateUserPower});
    bus.Reg(NotifyKeys::OnUpdateUserAttr, {this, &RoleInfoView::OnUpdateUserAttr});
    bus.Reg(NotifyKeys::OnNoviceGuideViewRevertScroll, {this, &RoleInfoView::OnNoviceGuideViewRevertScroll});
    bus.Reg(NotifyKeys::OnUpdateBaoJianRedPoint, {this, &RoleInfoView::OnCheckTreasureMapState});
    InfoPanel->SetCameraShow(true);
    InfoPanel->InitSwitchEquipImgShow();
    ObjImgTip->SetActive(false);
    SetSkillTip();
    SetTreasureTip();
    mWaitForDo = StartRoutine(WaitForDo());
}

// The bag fills only while it is shown, which it is from here on.
void RoleInfoView::OnViewActive() { BagPanel->SetDefaultShow(); }

void RoleInfoView::OnHideParams(const ViewParams&) {
    // Stopped first, so that a screen closed within its first frames neither refreshes the info
    // panel nor starts its music afterwards.
    mWaitForDo.Stop();
    NotifyManager& bus = *API().NotifyMgr;
    bus.UnReg(NotifyKeys::OnUserBagUpdate, {this, &RoleInfoView::OnUserBagUpdate});
    bus.UnReg(NotifyKeys::OnUpdateUserPower, {this, &RoleInfoView::OnUpdateUserPower});
    bus.UnReg(NotifyKeys::OnUpdateUserAttr, {this, &RoleInfoView::OnUpdateUserAttr});
    bus.UnReg(NotifyKeys::OnNoviceGuideViewRevertScroll, {this, &RoleInfoView::OnNoviceGuideViewRevertScroll});
    bus.UnReg(NotifyKeys::OnUpdateBaoJianRedPoint, {this, &RoleInfoView::OnCheckTreasureMapState});
    InfoPanel->SetCameraShow(false);
    RevertContent();
    BagPanel->OnClear();
}

// Spreads the opening work over two frame ends: the info panel is refreshed at the first, the
// music starts at the second.
Routine RoleInfoView::WaitForDo() {
    co_await EndOfFrame{};
    InfoPanel->RefreshAll();
    co_await EndOfFrame{};
    API().AudioMgr->PlayBackGround(kMusic);
}

void RoleInfoView::RevertContent() const {
    const Vec2 at = RTFContent->AnchoredPosition();
    RTFContent->SetAnchoredPosition({at.x, 0});
}

void RoleInfoView::OnUserBagUpdate(const NotifyParams&) {
    InfoPanel->RefreshAll();
    // Items and tokens share one bag kind, so the panel cannot tell from its own kind which of
    // them is shown; the selected tab has to decide.
    BagPanel->RefreshBagShow(TabBox->CurSelKey() == kTokenTab);
    SetTreasureTip();
}

void RoleInfoView::OnUpdateUserPower(const NotifyParams&) { InfoPanel->RefreshRoleInfo(); }

void RoleInfoView::OnUpdateUserAttr(const NotifyParams&) { InfoPanel->RefreshRoleInfo(); }

void RoleInfoView::OnNoviceGuideViewRevertScroll(const NotifyParams&) { RevertContent(); }

void RoleInfoView::OnCheckTreasureMapState(const NotifyParams&) { SetTreasureTip(); }

void RoleInfoView::SetSkillTip() {
    const MyUserData& user = *API().MyUser;
    const int work = static_cast<int>(user.Work);
    // The skill table is read only when the class changes or the list is empty. A class without
    // role skills therefore reads it at each call.
    if (mSkillLevels.empty() || mSkillLevelsWork != work) {
        mSkillLevels = RoleSkillLevels(work);
        mSkillLevelsWork = work;
    }
    const int stored = platform::Preferences::GetInt(LastSkillLevelKey(user.UID));
    ObjImgTip->SetActive(HasNewSkill(mSkillLevels, user.Level, stored));
}

void RoleInfoView::SetTreasureTip() {
    const auto& record = API().MyUser->UserTreasure;
    // The list is flat: needed points, then award group, and so on. Four entries make two awards,
    // and the loop ends at the first claimable one, since one is enough for the mark.
    const auto awards = Tables().GetParameter<std::vector<std::string>>(kTreasureAwards);
    if (!record || !awards) return;
    bool claimable = false;
    // An unpaired last entry names no award.
    for (std::size_t i = 0; i + 1 < awards->size() && !claimable; i += 2)
        claimable = JudgeIsShowTreasureTip(*record, (*awards)[i], (*awards)[i + 1]);
    ObjTreasureTip->SetActive(claimable);
}

void RoleInfoView::Uix_OnCloseThisView() { API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther()); }

void RoleInfoView::Uix_OpenSkillView() { API().ViewMgr->Open(ViewList::SkillView, ViewParams::CloseOther()); }

void RoleInfoView::Uix_OpenTalentView() { API().ViewMgr->Open(ViewList::RoleTalentView, ViewParams::CloseOther()); }

void RoleInfoView::Uix_OnOpenTreasureMap() {
    // A negative limit counts as 0. A player exactly at the limit gets in; one below it sees only
    // the message with the level filled in.
    const int lock = std::max(MyUserData::GetFunctionLimitLevel("各功能开放等级_宝鉴"), 0);
    if (API().MyUser->Level < lock) return API().SysMessage_Red(Lan::Marked("%N级解锁", "%N", lock));
    API().ViewMgr->Open(ViewList::TreasureMapView, ViewParams::CloseOther());
}

}  // namespace QZ::Game
