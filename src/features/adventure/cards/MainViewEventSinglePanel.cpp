/*
 * Builds the data of one event from a kind and a chapter key, then fills the card from it in a
 * routine. Control runs from `SetEvent` through `SetChapterID` to `ShowEvent`, which sets cost,
 * award, figures and buttons and holds the model picture back until `SetBackGround` reports
 * through `mLoadBackGroundOver`. A key of the event, kept in `mBuildInRefCheckStr`, spares the
 * refill when the same event comes again. A press on the card passes the tower and puzzle checks
 * before the event manager takes over.
 */
#include "features/adventure/cards/MainViewEventSinglePanel.h"

#include "app/GlobalAPI.h"
#include "features/adventure/cards/MainViewEventAwardUI.h"
#include "features/adventure/cards/MainViewEventPanelModelShow.h"
#include "features/events/GameEventManager.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "staticdata/cache/RowReader.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewEventSinglePanel);

void MainViewEventSinglePanel::Declare(Fields& fields) {
    MainViewEventCard::Declare(fields);
    HANDLERS(Uix_TryEnterEvent);
}

bool MainViewEventSinglePanel::SetEvent(GameEventKind kind, std::string chapterKey) {
    mEventKind = kind;
    mChapterSys = std::move(chapterKey);
    const EventData event = API().GameEventMgr->MakeEventDataByKind(kind, mChapterSys);
    if (!event) {
        API().SysMessage_Red("已完成该阶段事件");
        SetShow(false);
        return false;
    }
    SetChapterID(event);
    SetShow(true);
    return true;
}

void MainViewEventSinglePanel::SetChapterID(const EventData& event) {
    if (!event) return;
    mCurEventData = event;
    // The flag is lowered and the running routine stopped before the new one starts, so that two
    // routines never fill the card in turns.
    mLoadBackGroundOver = false;
    ModelUI->Object().SetActive(false);
    mShowRoutine.Stop();
    mShowRoutine = API().StartRoutine(ShowEvent());
}

void MainViewEventSinglePanel::SetAsShow(bool show) const {
    ModelUI->Object().SetActive(show);
    ObjInfoBox->SetActive(show);
}

Routine MainViewEventSinglePanel::ShowEvent() {
    if (!mCurEventData) co_return;
    ImgBackGround->Object().SetActive(false);
    CheckCreateScene();
    std::string key = MakeBuildInRefCheckStr(mCurEventData);
    // The card already holds this event: showing it is enough, and with no load started the flag
    // is raised here.
    if (key == mBuildInRefCheckStr) {
        mLoadBackGroundOver = true;
        co_return SetAsShow(true);
    }
    mBuildInRefCheckStr = "WaitingRefreshEvent";
    // This shows the info box and the model picture together; the next line takes the picture
    // back, so that the texts stand alone while the background loads.
    SetAsShow(true);
    ModelUI->Object().SetActive(false);
    const int chapterId = mCurEventData->ChapterID;
    const int eventId = mCurEventData->EventID;
    SetCostOrPowerShow(eventId);
    // Without a background to load nobody else would raise the flag, and the loop below would wait
    // forever.
    if (const auto resource = CalcAndSetBackGround(chapterId, eventId)) {
        API().StartRoutine(SetBackGround(*resource));
    } else {
        mLoadBackGroundOver = true;
    }
    AwardUI->ShowAward(*mCurEventData);
    SetEventModelShow();
    SetBtnShow(eventId);
    mBuildInRefCheckStr = std::move(key);
    while (!mLoadBackGroundOver) {
        co_await EndOfFrame{};
        // The card may be destroyed during the wait, so its members are touched only after this
        // test.
        if (!IsAlive()) co_return;
    }
    ModelUI->Object().SetActive(true);
}

// The key is taken by value because the routine still needs it after the caller's string is gone.
Routine MainViewEventSinglePanel::SetBackGround(std::string resourceKey) {
    co_await ModelUI->LoadResCombine(resourceKey);
    if (IsAlive()) mLoadBackGroundOver = true;
}

void MainViewEventSinglePanel::SetEventModelShow() {
    if (mCurEventData && mCurEventData->PVPTeam) {
        RefreshPvpEventName();
        return ShowTeam();
    }
    const GameEventKind kind = RowKind();
    std::vector<MainViewModelData> list;
    // `list` starts empty and is filled here along with the name, so this call has to come before
    // `ShowFigures`.
    RefreshNormalEventName(list, kind);
    ShowFigures(list, kind);
}

void MainViewEventSinglePanel::SetChapterShow() const {
    if (!mCurEventData) return;
    const std::string name =
        Lan::Translated(RowReader(TableDef::CHAPTER, mCurEventData->ChapterID).Str(TABChapter::ShowName));
    if (TextChapter->GetText() != name) TextChapter->SetText(name);
}

void MainViewEventSinglePanel::Uix_TryEnterEvent() {
    if (mCurEventData) {
        const GameEventKind kind = GameEventStaticInfo::Get(mCurEventData->EventID).EKind;
        if (kind == GameEventKind::爬塔 && IsFightTowerComplete()) return;
        // The task's chapter id names a row of the chapter table; the puzzle limit is checked
        // against that row's `Chapter` column.
        const int storyChapter =
            TableDef::GetTableInt(TableDef::CHAPTER, API().TaskMgr->TaskChapterID(), TABChapter::Chapter);
        if (kind == GameEventKind::解谜 && (IsPuzzleComplete() || IsPuzzleLimited(storyChapter))) return;
    }
    API().StartRoutine(API().GameEventMgr->TryDoClnEvent(mCurEventData));
}

bool MainViewEventSinglePanel::IsFightTowerComplete() {
    // The tower counts as complete when its next floor has no row: with a current id of 12, a
    // missing "爬塔_12" brings the message and true.
    if (Tables().HasTab(TableDef::GAMEEVENT, "爬塔_" + std::to_string(API().GameEventMgr->CurFightTowerID())))
        return false;
    API().SysMessage_Red("爬塔已通关");
    return true;
}

}  // namespace QZ::Game
