/*
 * Runs the puzzle screen from opening to leaving: it loads the current map into the map root,
 * shows gold and time left, and reacts to failure and success notifications. Opening registers the
 * handlers and starts the attempt; hiding unregisters them and stops the play. Purchases, the tip
 * and the win's completion run as routines that may resume after the screen has gone, so they test
 * `IsAlive` and `mShown` after waiting. `mShown` thus separates an open screen from one that
 * merely still exists.
 */
#include "features/puzzle/PushBoxView.h"

#include <cmath>

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "features/events/GameEventManager.h"
#include "features/puzzle/PushBoxManager.h"
#include "features/puzzle/PushBoxViewMapRoot.h"
#include "foundation/events/NotifyManager.h"
#include "network/calls/NetManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {
namespace {

constexpr float kHour = 3600;

// One leg of the banner's movement: the height it heads for and the share of the remaining
// distance covered each frame.
struct BannerPhase {
    float Target;
    float Factor;
};
// The fail banner drops past its place, bounces back and settles.
constexpr BannerPhase kBannerPhases[] = {{-30, 0.4f}, {15, 0.3f}, {-8, 0.2f}, {0, 0.2f}};

}  // namespace

REGISTER_COMPONENT(PushBoxView);

void PushBoxView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MapRoot, FailPanel, SuccessPanel, RectTFFail, TextGold, TextTime, TextFailCost, TextMapShowName);
    HANDLERS(Uix_OnFialFallback, Uix_OnFileGiveUp, Uix_OnResetMapRoot, Uix_OnActiveHelper, Uix_OnClickTipBtn);
}

void PushBoxView::OnParams(const ViewParams& vp) {
    API().AudioMgr->PlayBackGround(kMusic);
    const auto* record = vp.GetData<UserGameEventData>();
    // Without an event record the screen leaves before `mShown` is set or any handler registered,
    // and `OnHideParams` then has no play to stop.
    if (!record) {
        mCurData.reset();
        Uix_OnCloseThisView();
        return;
    }
    mCurData = *record;
    mShown = true;
    NotifyManager& bus = *API().NotifyMgr;
    bus.Reg(NotifyKeys::OnUpdateUserMoney, {this, &PushBoxView::OnUpdateUserMoneyArgs});
    bus.Reg(NotifyKeys::OnPushBoxViewShowFail, {this, &PushBoxView::OnPushBoxViewShowFail});
    bus.Reg(NotifyKeys::OnPushBoxViewShowSuccess, {this, &PushBoxView::OnShowSuccessArgs});
    if (FailPanel) FailPanel->SetShow(false);
    if (SuccessPanel) SuccessPanel->SetShow(false);
    OnUpdateUserMoney();
    // The map root keeps this callback, so it holds a reference that is tested on each call
    // instead of a bare `this`.
    MapRoot->ActionUpdateLeftTime = [self = Ref<PushBoxView>(this)](float seconds) {
        if (self) self->OnUpdateLeftTime(seconds);
    };
    MapRoot->ActionRestart = [self = Ref<PushBoxView>(this)] {
        if (self) self->OnRestart();
    };
    // The callbacks and notifications are in place before the map is opened, so that whatever the
    // start of the attempt raises finds its handlers.
    MapRoot->RegNotifyFunc();
    const int puzzle = API().GameEventMgr->CurEventPuzzleID();
    TryOpenAndShowPushBox();
    // Ends a fetch left from an earlier opening, whose answer could otherwise deliver another
    // puzzle's solution.
    mTipFetch.Stop();
    mTipFetch = API().StartRoutine(GetMapSuccessLog(puzzle));
    // Must follow `TryOpenAndShowPushBox`, which sets `CurMapID`.
    Lan::Show(TextMapShowName, TableDef::GetTableString(TableDef::PUSHBOXMAP, CurMapID, TABPushBoxMap::ShowName));
}

// Hiding ends the attempt's routines: no replay plays on, and no banner later leads away from another screen.
void PushBoxView::OnHideParams(const ViewParams& /*vp*/) {
    NotifyManager& bus = *API().NotifyMgr;
    bus.UnReg(NotifyKeys::OnUpdateUserMoney, {this, &PushBoxView::OnUpdateUserMoneyArgs});
    bus.UnReg(NotifyKeys::OnPushBoxViewShowFail, {this, &PushBoxView::OnPushBoxViewShowFail});
    bus.UnReg(NotifyKeys::OnPushBoxViewShowSuccess, {this, &PushBoxView::OnShowSuccessArgs});
    // A second hide, or one after an opening without a record, stops here.
    if (!mShown) return;
    // Cleared before the routines are stopped; those without a stored handle, such as the rollback
    // payment, see it when they resume.
    mShown = false;
    StopFailBanner();
    mTipFetch.Stop();
    if (MapRoot) {
        MapRoot->UnRegNotifyFunc();
        MapRoot->StopPlay();
        MapRoot->LockMove = true;
        MapRoot->HoldPause(true);
    }
}

void PushBoxView::Uix_OnCloseThisView() {
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("keepeventnochg")));
}

// Each opening takes the row of the player's current puzzle and a new map from the manager, so no
// moves carry over from an earlier attempt.
void PushBoxView::TryOpenAndShowPushBox() {
    CurMapID = API().PushBoxMgr->GetCurMapID();
    mCurMap = API().PushBoxMgr->TryGetData(CurMapID);
    MapRoot->SetMapData(mCurMap);
    API().StartRoutine(OnInitMapShow());
}

// The attempt starts at once.
Routine PushBoxView::OnInitMapShow() {
    if (MapRoot) MapRoot->OnInit();
    co_return;
}

void PushBoxView::OnUpdateUserMoney() {
    if (TextGold) TextGold->SetText(DEFCurrency::MakeShortCountStr(API().MyUser->CurGold));
}

// 3600 still reads "3600 s" and anything above it "∞". Fractions are cut, so 0.4 reads "0 s",
// while 0 and below read "0".
std::string PushBoxView::TimeText(float seconds) {
    if (seconds > kHour) return "∞";
    if (seconds <= 0) return "0";
    return std::to_string(static_cast<int>(seconds)) + " s";
}

void PushBoxView::OnUpdateLeftTime(float seconds) const {
    if (!TextTime) return;
    const std::string text = TimeText(seconds);
    // The text is replaced only when it differs: 12.9 and 12.1 both read "12 s", so most small
    // steps change nothing.
    if (TextTime->GetText() != text) TextTime->SetText(text);
}

// ---- Failure

void PushBoxView::OnPushBoxViewShowFail(const NotifyParams& args) {
    const auto record = args.GetParams<ResultParams>("Params");
    // A notification without a result record counts as a final failure and goes to the banner
    // below.
    if (record && record->IsCanContinue) {
        const std::string price = std::to_string(PushBoxManager::GoldPriceOf(PushBoxManager::kRollBackCost));
        const std::string text = Lan::Marked("是否花费$Gold$金币继续解谜？", "$Gold$", price);
        if (TextFailCost) TextFailCost->SetText(text);
        API().SysMessageBox(text, Lan::Str("失败"), {this, &PushBoxView::TipCallBack}, Lan::Str("继续"),
                            Lan::Str("放弃"), true);
        return;
    }
    // An earlier offer's text of this screen does not show under the banner.
    if (TextFailCost) TextFailCost->SetText("");
    if (FailPanel) FailPanel->SetShow(true);
    // An earlier banner routine is stopped first; two at once would both move the panel and both
    // close the screen.
    StopFailBanner();
    mFailCoroutine = API().StartRoutine(PlayPath1());
}

void PushBoxView::TipCallBack(int result) {
    // Result 1 is the button to continue; any other answer gives up and leaves the puzzle.
    if (result == 1) return Uix_OnFialFallback();
    Uix_OnCloseThisView();
}

void PushBoxView::Uix_OnFialFallback() { API().StartRoutine(TryCostForFailFallBack()); }

Routine PushBoxView::TryCostForFailFallBack() {
    // Shared with the callback, so the flag still exists if the answer comes after this routine
    // has ended.
    const auto paid = std::make_shared<bool>(false);
    co_await API().MyUser->OnComCost(PushBoxManager::kRollBackCost, [paid](bool ok) { *paid = ok; });
    if (!IsAlive() || !mShown) co_return;
    if (!*paid) {
        API().SysMessage_Red(Lan::Str("购买失败"));
        co_return;
    }
    // The board goes back only after a confirmed payment; a refused one leaves it as it was, with
    // a red message.
    if (MapRoot) MapRoot->RollBackMove();
}

void PushBoxView::StopFailBanner() {
    mFailCoroutine.Stop();
    mFailCoroutine = {};
}

void PushBoxView::OnRestart() {
    // Stopped first, because a banner that runs to its end closes the screen and would do so in
    // the middle of the new attempt.
    StopFailBanner();
    if (FailPanel) FailPanel->SetShow(false);
    if (SuccessPanel) SuccessPanel->SetShow(false);
}

Routine PushBoxView::PlayPath1() {
    co_await PlayPath1_1();
    if (!IsAlive()) co_return;
    co_await PlayPath1_2();
    if (!IsAlive() || !mShown) co_return;
    // Dropped before leaving, because hiding the screen calls `StopFailBanner`, which would
    // otherwise stop the very routine that is running here.
    mFailCoroutine = {};
    Uix_OnCloseThisView();
}

Routine PushBoxView::PlayPath1_1() {
    for (const BannerPhase& phase : kBannerPhases) {
        while (IsAlive() && RectTFFail) {
            const Vec2 at = RectTFFail->AnchoredPosition();
            // From a height of 100 towards -30 with factor 0.4 the first frames give 48 and then
            // 16.8. The sideways offset shrinks to 0 by the same factor.
            const Vec2 next{at.x + (0 - at.x) * phase.Factor, at.y + (phase.Target - at.y) * phase.Factor};
            RectTFFail->SetAnchoredPosition(next);
            // The steps only approach the target, so within one unit counts as arrived. The next
            // leg then starts without waiting for another frame.
            if (std::abs(next.y - phase.Target) <= 1) break;
            co_await platform::EndOfFrame{};
        }
    }
}

Routine PushBoxView::PlayPath1_2() { co_await platform::Seconds{kFailBannerWait}; }

// ---- Success

void PushBoxView::OnPushBoxViewShowSuccess() {
    if (SuccessPanel) SuccessPanel->SetShow(true);
    PlayEffect("事件音效_04成功_事件成功音效1");
    // The panel and the sound need no event record, but completing the event does.
    if (!mCurData || !MapRoot) return;
    API().StartRoutine(CompleteSolved());
}

// The server's result of the win leads on from the solved board, which takes no more moves. A win that the server
// refused, or whose completion went without an answer, as when the link went with it, brings none: once the link is
// back the board gives way to the home page, which shows what the server holds.
Routine PushBoxView::CompleteSolved() {
    // Held by both the routine and the callback, because the acceptance may arrive after the call
    // below has returned, while the loop is still waiting for the link.
    const auto accepted = std::make_shared<bool>(false);
    // The gold and the saved moves are read from the attempt as the call is made, before the wait.
    co_await API().GameEventMgr->TryCompletePuzzleEvent(mCurData, CurMapID, MapRoot->Attempt().GoldCollected(),
                                                        MapRoot->Attempt().Play().BuildSaveStr(),
                                                        [accepted] { *accepted = true; });
    while (IsAlive() && mShown && !*accepted && !API().NetMgr->IsConnected()) co_await platform::Seconds{0.5f};
    // Nothing is opened here for an accepted win or a screen already left; closing again would
    // lead away from whatever is showing by then.
    if (!IsAlive() || !mShown || *accepted) co_return;
    Uix_OnCloseThisView();
}

// ---- Controls

void PushBoxView::Uix_OnResetMapRoot() {
    // Starts the attempt again on the map already loaded, without asking the manager for a new
    // one.
    if (MapRoot) MapRoot->OnInit();
}

void PushBoxView::Uix_OnActiveHelper() {
    if (MapRoot) API().StartRoutine(MapRoot->TryActiveHelper());
}

void PushBoxView::Uix_OnClickTipBtn() {
    if (MapRoot) MapRoot->PlayThisMapTip();
}

// The solution of the current puzzle, for the tip button.
Routine PushBoxView::GetMapSuccessLog(int curlv) {
    const auto tip = std::make_shared<std::string>();
    // The answer is stored first and used after the wait, when it is known whether the screen is
    // still open.
    co_await API().GameEventMgr->OnTryGetCurPuzzleTipInfo(curlv, [tip](const std::string& text) { *tip = text; });
    // An empty answer hands nothing to the map root.
    if (!IsAlive() || !mShown || tip->empty() || !MapRoot) co_return;
    MapSuccessLog log;
    log.InitByStr(*tip);
    // Text that yields no log is passed on as no value, so the map root need not tell an empty log
    // from a missing one.
    MapRoot->GetTipInfo(log.HasLog() ? std::optional<MapSuccessLog>(log) : std::nullopt);
}

}  // namespace QZ::Game
