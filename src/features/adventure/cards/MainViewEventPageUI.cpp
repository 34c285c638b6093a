/*
 * Runs one event page from the request for an event to the press of its enter button. SetChapterID
 * starts a routine that takes or requests an event, compares its display key with the one on
 * screen, and lays the page out when they differ. Entering locks the event, so later requests
 * leave it alone until its result is in or the lock is lifted. An opponent for a team fight is
 * searched in a separate routine and matched to the page by the event's ClnIKey. Since the page
 * can die or change its event during a wait, the routines check this again before they go on.
 */
#include "features/adventure/cards/MainViewEventPageUI.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/settings/SettingManager.h"
#include "features/adventure/MainViewMagickaUI.h"
#include "features/adventure/cards/EventGroupBossMainUI.h"
#include "features/adventure/cards/MainViewEventAwardUI.h"
#include "features/adventure/cards/MainViewEventPanelModelShow.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "staticdata/cache/RowReader.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/params/BossParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr float kDelay = 0.2f;
constexpr int kMaxPVPSearches = 5;
constexpr float kTeamButtonX = 270;
constexpr char kBountyLabel[] = "赏   金";
constexpr Color kNoOpponentColor = Color::FromBytes(255, 0, 0);

}  // namespace

REGISTER_COMPONENT(MainViewEventPageUI);

void MainViewEventPageUI::Declare(Fields& fields) {
    MainViewEventCard::Declare(fields);
    FIELDS(ObjBtnAI, ObjSweepBtn, RTFGetGoldBtn, pvpBtnText, TextAI, ImgAI);
    // A template may lack these three, so their uses below check for null first.
    OPTIONAL_FIELDS(MagickaBox, eventGroupBossMainUI, returnBtnObj);
    HANDLERS(Uix_TryEnterEvent, Uix_OnClickSweepBtn, Uix_BeginAutoFight, Uix_OnClickRuleTip, Uix_OnClickReturnBtn,
             Uix_OnClickGetGoldBtn);
}

void MainViewEventPageUI::OnWake() {
    API().NotifyMgr->Reg(NotifyKeys::OnResetEventBtnClickState,
                         {this, &MainViewEventPageUI::OnResetEventBtnClickState});
    API().NotifyMgr->Reg(NotifyKeys::OnSwitchLanguage, {this, &MainViewEventPageUI::OnSwitchLanguageRefresh});
}

void MainViewEventPageUI::OnDestroy() {
    if (!API().NotifyMgr) return;
    API().NotifyMgr->UnReg(NotifyKeys::OnResetEventBtnClickState,
                           {this, &MainViewEventPageUI::OnResetEventBtnClickState});
    API().NotifyMgr->UnReg(NotifyKeys::OnSwitchLanguage, {this, &MainViewEventPageUI::OnSwitchLanguageRefresh});
}

void MainViewEventPageUI::OnEnable() { SetAIBtnLook("自"); }

// ---- Showing an event

void MainViewEventPageUI::SetChapterID(int chapterid, bool iscatch, bool delay, EventData eData) {
    // These two lines come before the lock check on purpose: a page that keeps its locked event
    // still gets a working enter button back.
    SetReturnBtnShow();
    couldClick = true;
    // With event 12 entered and 11 as the last key won, the request is dropped and 12 stays. Once
    // the last key won is 12, the page is free to take a new event.
    if (mLockCurData && mCurEventData && API().GameEventMgr->LastWinEventDataClnKey != mCurEventData->ClnIKey) {
        GameLog("数据被锁定 不可刷新");
        return;
    }
    mShowRoutine.Stop();
    mLockCurData = false;
    mChapterID = chapterid;
    mIsShowAsCatch = iscatch;
    // Chapter 0 just hides the page; the event data stays in place.
    if (chapterid == 0) return SetAsShow(false);
    mRetryRoutine.Stop();
    // This goes by the player's level alone. ShowEvent hides the button again for a team fight, so
    // it has to run after this.
    SetAIBtnShow();
    mShowRoutine = API().StartRoutine(ShowEvent(delay ? kDelay : 0, std::move(eData)));
}

// The event is passed by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
Routine MainViewEventPageUI::ShowEvent(float delay, EventData eData) {
    if (delay > 0) co_await Seconds{delay};
    // The page may have been destroyed during the wait, and its members must not be touched then.
    if (!IsAlive()) co_return;
    CheckCreateScene();
    if (eData) {
        mCurEventData = std::move(eData);
    } else {
        const int asked = mChapterID;
        // OnEventMade overwrites mCurEventData during the request, so a copy is needed to tell
        // afterwards whether anything new came.
        const EventData before = mCurEventData;
        co_await API().GameEventMgr->TryMakeEventDataClient(mChapterID, {this, &MainViewEventPageUI::OnEventMade});
        if (!IsAlive()) co_return;
        // The same key before and after means that nothing new was dealt. If the page held event 7
        // of chapter 3 and was asked for chapter 4, event 7 is spent and the page empties. Asked
        // for chapter 3 again, with 7 not yet won, it keeps the event and goes on.
        if (mCurEventData && before && mCurEventData->ClnIKey == before->ClnIKey && IsSpent(*mCurEventData, asked))
            co_return ShowNoEvent();
        // Emptied for this chapter already: the carousel asks again as the player swipes on.
        if (!mCurEventData && mEmptyChapterID == asked) co_return;
    }
    if (!mCurEventData) {
        // A page never dealt has nothing of its own to show while it asks again: not the template's bare card.
        SetAsShow(false);
        co_return ReGetEventDataWhenDataEmpty();
    }
    mEmptyChapterID = 0;

    SetEventNameBg();
    const GameEventKind kind = RowKind();
    const bool team = kind == GameEventKind::PVP3V3;
    RTFGetGoldBtn->SetActive(team);
    if (team) {
        ObjBtnAI->SetActive(false);
        Lan::SetLanguageText(pvpBtnText, kBountyLabel);
        RTFGetGoldBtn->SetAnchoredPosition({-kTeamButtonX, RTFGetGoldBtn->AnchoredPosition().y});
    }
    // A team fight puts the bounty button at -270 and the enter button at 270; any other event has
    // the enter button alone, at 0.
    if (RTFEnterBtn) RTFEnterBtn->SetAnchoredPosition({team ? kTeamButtonX : 0, RTFEnterBtn->AnchoredPosition().y});

    std::string key = MakeBuildInRefCheckStr(mCurEventData);
    // A team fight is laid out again even when its key is unchanged.
    if (!team && key == mBuildInRefCheckStr) {
        GameLog("刷新事件数据，数据相同，不刷新");
        co_return SetAsShow(true);
    }
    // The placeholder stays until the layout below is done, and only then is the real key stored,
    // so a matching key stands for a finished layout.
    mBuildInRefCheckStr = kWaitingRefreshEvent;
    // An event handed in by the caller may belong to another chapter, so the page takes both ids
    // from the event. The cost, backdrop and sweep steps below read them and must come after.
    mChapterID = mCurEventData->ChapterID;
    mEventID = mCurEventData->EventID;
    SetAsShow(true);
    SetCostOrPowerShow(mEventID);
    if (auto resource = CalcAndSetBackGround(mChapterID, mEventID))
        API().StartRoutine(SetBackGround(std::move(*resource)));
    // SetEventModelShow shows the awards of a team fight itself.
    if (!team) AwardUI->ShowAward(*mCurEventData);
    SetEventModelShow(kind);
    SetBtnShow(mEventID);
    SetSweepBtnShow();
    mBuildInRefCheckStr = std::move(key);
    if (eventGroupBossMainUI) eventGroupBossMainUI->RefreshEventBossPlayerShow(kind);
}

// A chapter that has nothing new to give leaves the page with the event that it had, but never with one of another
// stage, nor with the one whose result has come: entering either again could only be refused.
bool MainViewEventPageUI::IsSpent(const UserGameEventData& event, int chapterid) {
    return event.ChapterID != chapterid || event.ClnIKey == API().GameEventMgr->LastWinEventDataClnKey;
}

// The page stands empty until the carousel asks it again, when the player lands on the other page.
void MainViewEventPageUI::ShowNoEvent() {
    GameLog("关卡暂无新事件:{}", mChapterID);
    // Marks the chapter as exhausted. When a later request for it brings nothing either, ShowEvent
    // ends quietly instead of starting the retry loop.
    mEmptyChapterID = mChapterID;
    mCurEventData.reset();
    // With the old key gone, the next event cannot be skipped as already shown by matching it.
    mBuildInRefCheckStr.clear();
    mEventID = 0;
    SetAsShow(false);
}

Routine MainViewEventPageUI::DelayHideText(float, Ref<Text>) { co_return; }

Routine MainViewEventPageUI::SetBackGround(std::string ressys) { co_await ModelUI->LoadResCombine(std::move(ressys)); }

void MainViewEventPageUI::ReGetEventDataWhenDataEmpty() {
    // Only the error log depends on the flag; the retry is started either way.
    if (!mIsShowAsCatch) {
        GameLogError("尝试获取事件失败:{}:{}:{}", mChapterID, mIsShowAsCatch,
                     TableDef::GetTableInt(TableDef::CHAPTER, mChapterID, TABChapter::Chapter));
    }
    mRetryRoutine.Stop();
    mRetryRoutine = API().StartRoutine(TryReGetEventWhenFail());
}

Routine MainViewEventPageUI::TryReGetEventWhenFail() {
    // Waiting a frame lets the ShowEvent that failed come to its end before SetChapterID stops and
    // replaces it, and spreads repeated failures over frames instead of nesting them.
    co_await EndOfFrame{};
    if (!IsAlive()) co_return;
    GameLogError("尝试获取事件失败尝试重新获取:{}", mChapterID);
    // The new request replaces this one; it must not stop the routine that is making it.
    mRetryRoutine = {};
    // A page shown as catch asks again without a delay, any other after kDelay, 0.2 seconds.
    // Another failure leads back here.
    SetChapterID(mChapterID, mIsShowAsCatch, !mIsShowAsCatch);
}

void MainViewEventPageUI::SetAsShow(bool show) const {
    // The backdrop stays hidden while it has no sprite, even on a page that is shown.
    ImgBackGround->Object().SetActive(show && ImgBackGround->GetSprite());
    ModelUI->Object().SetActive(show);
    ObjInfoBox->SetActive(show);
}

void MainViewEventPageUI::SetEventNameBg() const {
    const bool boss = mCurEventData && GameEventManager::IsBossEvent(mCurEventData->EventID);
    if (bossEventNameBg) bossEventNameBg->SetActive(boss);
    if (normalEventNameBg) normalEventNameBg->SetActive(!boss);
}

void MainViewEventPageUI::SetEventModelShow(GameEventKind kind) {
    // Events other than team fights are finished in this branch. A team fight shows its opponents
    // if they are known; otherwise the title and figures are cleared and a search starts, which
    // calls this method again when it ends. The two thus take turns until a team is found or the
    // searches are used up.
    if (kind != GameEventKind::PVP3V3 || !mCurEventData) {
        std::vector<MainViewModelData> list;
        RefreshNormalEventName(list, kind);
        return ShowFigures(list, kind);
    }
    AwardUI->ShowAward(*mCurEventData);
    if (mCurEventData->PVPTeam) return SetEventPVPModelShow();
    SetEmptyPVPShow();
    // A search still running for an earlier event or layout must not compete with the new one.
    mPVPRoutine.Stop();
    mPVPRoutine = API().StartRoutine(TryGetPVPOpponent());
}

void MainViewEventPageUI::SetEventPVPModelShow() {
    RefreshPvpEventName();
    ShowTeam();
}

void MainViewEventPageUI::SetEmptyPVPShow() {
    TextEventName->SetColor(kTitleColor);
    TextEventName->SetText("");
    TextChapter->SetText("");
    ModelUI->ShowModel({}, GameEventKind::PVP3V3);
}

Routine MainViewEventPageUI::TryGetPVPOpponent() {
    // The key ties the answer to the event that asked. If the page has moved on to another event
    // by then, isCurrent fails and the answer changes nothing.
    mPVPSearchKey = mCurEventData ? mCurEventData->ClnIKey : 0;
    const auto isCurrent = [this] { return IsAlive() && mCurEventData && mCurEventData->ClnIKey == mPVPSearchKey; };
    if (mCurEventData && !mCurEventData->PVPTeam) {
        // The count is kept in the event. Counts 0 to 4 each allow a search; at 5 the title turns
        // red and says either that nobody can match the player or, without a team of the player's
        // own, that the bounty has to be opened first.
        if (mCurEventData->CountGetPVPTeam >= kMaxPVPSearches) {
            if (!isCurrent()) co_return;
            TextEventName->SetColor(kNoOpponentColor);
            Lan::SetLanguageText(TextEventName,
                                 API().GameEventMgr->HasPVPTeam() ? "当下无人能与你匹敌" : "请先开启赏金");
            co_return;
        }
        co_await API().GameEventMgr->TryGetPVPOpponentTeam({this, &MainViewEventPageUI::OnPVPOpponent});
        if (isCurrent()) ++mCurEventData->CountGetPVPTeam;
    }
    if (!isCurrent()) co_return;
    // SetEventModelShow may stop mPVPRoutine and start another search. Clearing the handle first
    // keeps it from stopping the routine that is running this very line.
    mPVPRoutine = {};
    SetEventModelShow(RowKind());
}

void MainViewEventPageUI::OnPVPOpponent(const std::optional<GameEventPVPTeam>& team) {
    // A late answer for an event that the page no longer shows is dropped, so it cannot give its
    // team to another event.
    if (!mCurEventData || mCurEventData->ClnIKey != mPVPSearchKey) {
        GameLog("<color=#FF0000>出错了！！！！！</color>");
        return;
    }
    mCurEventData->PVPTeam = team;
}

void MainViewEventPageUI::OnGameEventChgPVPTeam(const NotifyParams&) {
    if (!mCurEventData || RowKind() != GameEventKind::PVP3V3) return;
    // Without a team of the player's own the opponents are dropped too, and the page goes back to
    // the empty look.
    if (!API().GameEventMgr->HasPVPTeam()) {
        mCurEventData->PVPTeam.reset();
        return SetEmptyPVPShow();
    }
    if (!mCurEventData->PVPTeam) {
        // A page that had given up after five searches gets all five again.
        mCurEventData->CountGetPVPTeam = 0;
        SetEventModelShow(GameEventKind::PVP3V3);
    }
}

bool MainViewEventPageUI::SetCostShow() {
    if (!mCurEventData) return false;
    // The base class also calls this override after a change of the player's money, so the box is
    // refreshed then as well as the cost.
    if (MagickaBox) MagickaBox->SetMagickaShow(mChapterID, RowKind());
    return MainViewEventCard::SetCostShow();
}

void MainViewEventPageUI::SetSweepBtnShow() const {
    // Only the exact text "True" in the event's row shows the button. Whether this player may
    // sweep the event is checked on the press.
    ObjSweepBtn->SetActive(RowReader(TableDef::GAMEEVENT, mEventID).Str(TABGameEvent::Complete) == "True");
}

void MainViewEventPageUI::SetReturnBtnShow() const {
    // The limit is inclusive: with a parameter of 10, level 10 still sees the button and level 11
    // does not.
    if (returnBtnObj)
        returnBtnObj->SetActive(API().MyUser->Level <= Tables().GetParameter<int>("02功能开关_冒险返回按钮"));
}

void MainViewEventPageUI::SetAIBtnShow() const {
    const int level = API().MyUser->Level;
    // The lower bound is inclusive and the upper one is not: with 5 and 20, the button shows from
    // level 5 to 19.
    ObjBtnAI->SetActive(level >= Tables().GetParameter<int>("AI战斗_按钮显示等级") &&
                        level < Tables().GetParameter<int>("AI战斗_按钮隐藏等级"));
}

void MainViewEventPageUI::SetAIBtnState() const { SetAIBtnLook("挂"); }

void MainViewEventPageUI::SetAIBtnLook(const char* offLabel) const {
    // Missing settings count as off. Only the label for off depends on the caller: OnEnable and
    // SetAIBtnState pass different ones, while on has a fixed label.
    const bool on = API().SetMgr && API().SetMgr->IsAutoFight();
    ImgAI->SetSprite(API().IconMgr->GetComAtlasImg(on ? "mainviewui:AI1" : "mainviewui:AI2"));
    ImgAI->SetNativeSize();
    Lan::Show(TextAI, on ? "停" : offLabel);
}

void MainViewEventPageUI::OnSwitchLanguageRefresh(const NotifyParams&) {
    Lan::SetLanguageText(pvpBtnText, kBountyLabel);
    if (!mCurEventData) return;
    if (RowKind() == GameEventKind::PVP3V3) {
        RefreshPvpEventName();
        return AwardUI->ShowAward(*mCurEventData);
    }
    // Only the title lines have to be translated again. The list is filled along the way and
    // discarded, so the figures on screen stay as they are.
    std::vector<MainViewModelData> list;
    RefreshNormalEventName(list, RowKind());
}

// ---- Buttons

void MainViewEventPageUI::Uix_TryEnterEvent() {
    // The flag falls before any check, so a second press does nothing. The branches that stop
    // short of entering raise it again; after a real entry it comes back with
    // OnResetEventBtnClickState or the next SetChapterID.
    if (!couldClick) return;
    couldClick = false;
    if (mCurEventData) {
        switch (GameEventStaticInfo::Get(mCurEventData->EventID).EKind) {
            case GameEventKind::解谜:
                // Both checks tell the player the reason themselves, so no message is needed here.
                // The limit wants the chapter's value from the table, not the row id in
                // mChapterID.
                if (IsPuzzleComplete() ||
                    IsPuzzleLimited(TableDef::GetTableInt(TableDef::CHAPTER, mChapterID, TABChapter::Chapter))) {
                    couldClick = true;
                    return;
                }
                break;
            case GameEventKind::PVP3V3:
                // Without a team of their own the player is sent to the team screen; with one,
                // entry still needs an opponent that the search has found.
                if (!API().GameEventMgr->HasPVPTeam()) {
                    API().ViewMgr->Open(ViewList::PVP3V3View, ViewParams::NotCloseOher());
                    couldClick = true;
                    return;
                }
                if (!mCurEventData->PVPTeam) {
                    API().SysMessage_Red("未找到对手");
                    couldClick = true;
                    return;
                }
                break;
            case GameEventKind::BOSS:
                GameLog("点击雇佣事件");
                // A boss is not entered from the page: its view gets a copy of the event, and the
                // page stays unlocked.
                API().ViewMgr->Open(ViewList::EventGroupBossView,
                                    ViewParams::NotCloseOher(EventBossParamsData{.eventData = *mCurEventData}));
                couldClick = true;
                return;
            default:
                break;
        }
    }
    // Locked before the entry starts, so a refresh that arrives while it runs cannot replace the
    // event being entered.
    mLockCurData = true;
    API().StartRoutine(API().GameEventMgr->TryDoClnEvent(mCurEventData));
}

void MainViewEventPageUI::Uix_OnClickSweepBtn() {
    if (!mCurEventData) return;
    const auto& sweepable = API().GameEventMgr->UserEventSweepData();
    // No sweep record at all is answered like an event that may not be swept: with the hint to win
    // it first.
    if (sweepable && sweepable->IsCanSweep(mCurEventData->EventID)) {
        API().ViewMgr->Open(ViewList::SweepEventTipView, ViewParams::NotCloseOher(*mCurEventData));
    } else {
        API().SysMessage_Green("挑战成功后才可扫荡");
    }
}

void MainViewEventPageUI::Uix_BeginAutoFight() {
    // Switching on goes through a view that opens first; switching off is announced at once.
    if (!API().SetMgr->IsAutoFight()) return API().ViewMgr->Open(ViewList::OpenAITipView, ViewParams::NotCloseOher());
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewClickAIBtn, false);
}

void MainViewEventPageUI::Uix_OnClickRuleTip() { RuleTipsView::ShowRules("魔能积聚值", "魔能规则"); }

// A newcomer who swiped on among the cards finds the way back to the chapter's home page.
void MainViewEventPageUI::Uix_OnClickReturnBtn() { API().NotifyMgr->Notify(NotifyKeys::OnMainViewSwitchPanel); }

// The bounty of a team fight is staked, followed and cashed on the team screen.
void MainViewEventPageUI::Uix_OnClickGetGoldBtn() {
    API().ViewMgr->Open(ViewList::PVP3V3View, ViewParams::NotCloseOher());
}

}  // namespace QZ::Game
