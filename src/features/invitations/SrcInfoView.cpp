/*
 * Lets a player ask for an invitation code, bind another player's and collect the reward for
 * sharing. Each opening runs the main panel's OnInit, which lays out the gifts from the tables and
 * then requests the player's state. That state lives in MyUser and is read anew through MySrc, so
 * the panel keeps no copy. The requests run as routines that hold a reference to the panel and
 * test it before touching it; all but the binding one redraw the texts when they come back.
 */
#include "features/invitations/SrcInfoView.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Button.h"
#include "player/MyUserData.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(SrcInfoView);
REGISTER_COMPONENT(SrcInfoViewMainPanel);
REGISTER_COMPONENT(SrcInfoViewGiftPanel);
REGISTER_COMPONENT(SrcInfoViewAwardList);

namespace {

constexpr std::string_view kShareGift = "援码分享礼包_";
constexpr std::string_view kBindGift = "援码绑定礼包";
// The levels below which a role may not ask for its own code, or bind another's.
constexpr int kApplyLevel = 50;
constexpr int kBindLevel = 24;

// A table value below 1 counts as not set: 0 for applying gives the fallback of 50, while 30 is
// used as it is.
int LevelGate(std::string_view parameter, int fallback) {
    const int level = Tables().GetParameter<int>(parameter);
    return level < 1 ? fallback : level;
}

// Keeps the order of the group's entries. The kind is cast by its number, so the numbering in the
// item group table must match DropKind.
std::vector<DropResult> GiftOf(std::string_view group) {
    std::vector<DropResult> drops;
    for (const ItemGroupVO& entry : ItemGroupStaticInfo::Get(group).ItemList)
        drops.push_back({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count});
    return drops;
}

// While no state is there, callers get one shared empty record and need no null check.
const SrcStateDB& MySrc() {
    static const SrcStateDB kNone;
    const auto& data = API().MyUser->SrcData;
    return data ? *data : kNone;
}

}  // namespace

// ---- Award list

void SrcInfoViewAwardList::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFItemRoot);
}

// Fits the row of cells to the list, making cells only when they run out. With three cells and two
// awards, the first two are filled and the third is hidden, ready for a longer list later.
void SrcInfoViewAwardList::SetAwards(const std::vector<DropResult>& list) {
    std::vector<Ref<QZAwardItem>> cells;
    GetComponentsInChildrenDirect(*RTFItemRoot, cells);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i == cells.size()) {
            const auto made = API().LoadMgr->Instantiate<QZAwardItem>(RTFItemRoot);
            if (!made) break;
            cells.push_back(made);
        }
        cells[i]->SetDataDropResult(list[i]);
        // A reused cell may have been hidden by a shorter list before.
        cells[i]->Object().SetActive(true);
    }
    for (std::size_t i = list.size(); i < cells.size(); ++i) cells[i]->Object().SetActive(false);
}

// ---- Code page

void SrcInfoViewMainPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(InputBindSrc, TextMySrc, TextDesLabel, TextBtnGetInviteAward, btnGetInviteAward, btnGetInviteCodeObj,
           BindAwardList, ShareAwardList);
    HANDLERS(Uix_BindSrc, Uix_GetMySrc, Uix_GetInviteAward);
}

// The gifts need no answer from the request, so they are laid out first; the code, the count and
// the buttons are brought up to date when the routine returns.
void SrcInfoViewMainPanel::OnInit() {
    couldSend = true;
    InitAwardShow();
    API().StartRoutine(OnGetMySrcData(Ref(this)));
}

void SrcInfoViewMainPanel::InitAwardShow() {
    // The needed count is part of the group's name: a count of 2 looks up "援码分享礼包_2". Changing the
    // count therefore needs a gift group with the matching name.
    ShareAwardList->SetAwards(GiftOf(std::string(kShareGift) + std::to_string(GetShareNeedCount())));
    BindAwardList->SetAwards(GiftOf(kBindGift));
}

void SrcInfoViewMainPanel::RefreshMySrc() {
    const SrcStateDB& src = MySrc();
    // The button that asks for a code is there only as long as the player has none.
    btnGetInviteCodeObj->SetActive(src.Src.empty());
    TextMySrc->SetText(Lan::Marked("我的“邀请码”：$src$", "$src$", src.Src));
    // The reward counts as taken once AwardCount reaches the needed count, the same number that
    // OnGetShareAward passes with its request.
    if (src.AwardCount >= GetShareNeedCount()) {
        Lan::Show(TextBtnGetInviteAward, "已领取");
        btnGetInviteAward->SetInteractable(false);
    } else {
        Lan::Show(TextBtnGetInviteAward, "领 取");
    }
    std::string count = std::to_string(src.UseCount);
    // With 2 needed, a use count of 1 gives "(1/2)" with the 1 in red, and a count of 2 gives
    // "(2/2)" in the plain colour.
    if (src.UseCount < GetShareNeedCount()) count = "<color=red>" + count + "</color>";
    const std::string progress = "(" + count + "/" + std::to_string(GetShareNeedCount()) + ")";
    TextDesLabel->SetText(ReplaceAll(
        Lan::Translated("将“邀请码”分享给2位%STR%玩家，并让他们激活，您即可领取邀请礼包："), "%STR%", progress));
}

void SrcInfoViewMainPanel::RefreshIfShown(const Ref<SrcInfoViewMainPanel>& panel) {
    if (panel) panel->RefreshMySrc();
}

void SrcInfoViewMainPanel::Uix_GetMySrc() {
    const int gate = LevelGate("获取援码最低等级", kApplyLevel);
    if (API().MyUser->Level < gate) return API().SysMessage_Red(Lan::Marked("等级不足$lv$", "$lv$", gate));
    // A press by a player who already has a code sends nothing.
    if (MySrc().Src.empty()) API().StartRoutine(OnApplySrc(Ref(this)));
}

void SrcInfoViewMainPanel::Uix_BindSrc() {
    const int gate = LevelGate("各功能开放等级_激活援码最低等级", kBindLevel);
    if (API().MyUser->Level < gate) return API().SysMessage_Red(Lan::Marked("$lv$级解锁", "$lv$", gate));
    const std::string code = InputBindSrc->GetText();
    if (code.empty()) return API().SysMessage_Red(Lan::Str("无效的礼包码"));
    // The lock comes after the level and empty checks, so a refused press leaves the button
    // usable. From here until the release, further presses are ignored.
    if (!couldSend) return;
    couldSend = false;
    API().StartRoutine(TryBindSrc(Ref(this), code));
}

void SrcInfoViewMainPanel::Uix_GetInviteAward() {
    // Judged by the count last fetched, so a friend's later binding does not show here until the
    // state is loaded again.
    if (MySrc().UseCount < GetShareNeedCount())
        return API().SysMessage_Green(Lan::Str("条件未达成，重登录可刷新最新状态"));
    API().StartRoutine(OnGetShareAward(Ref(this)));
}

// Static, with the reference as a parameter, so that the routine's own frame holds it and nothing
// depends on `this` after the wait.
Routine SrcInfoViewMainPanel::OnGetMySrcData(Ref<SrcInfoViewMainPanel> panel) {
    co_await API().MyUser->OnGetSrc();
    RefreshIfShown(panel);
}

Routine SrcInfoViewMainPanel::OnApplySrc(Ref<SrcInfoViewMainPanel> panel) {
    co_await API().MyUser->OnApplySrc();
    RefreshIfShown(panel);
}

Routine SrcInfoViewMainPanel::OnGetShareAward(Ref<SrcInfoViewMainPanel> panel) {
    co_await API().MyUser->OnGetSrcShareAward(GetShareNeedCount());
    RefreshIfShown(panel);
}

// The code is taken by value, because the caller's string is gone before the request ends.
Routine SrcInfoViewMainPanel::TryBindSrc(Ref<SrcInfoViewMainPanel> panel, std::string src) {
    // May run twice, once from the request and once after it; setting the flag again changes
    // nothing.
    const auto release = [panel] {
        if (panel) panel->couldSend = true;
    };
    co_await API().MyUser->OnBindSrc(std::move(src), release);
    // An unanswered request frees the button too.
    release();
}

// ---- Screen

void SrcInfoView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, GiftPanel);
    HANDLERS(Uix_OnSwitchGiftPanel, Uix_OnSwitchSrcPanel);
}

void SrcInfoView::OnParams(const ViewParams&) { MainPanel->OnInit(); }

}  // namespace QZ::Game
