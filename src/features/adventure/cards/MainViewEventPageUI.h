// One event page of the main screen's carousel. The two pages leapfrog: while the player looks at one, the carousel
// fills the other with a fresh event of the chapter. A page shows its event, enters it, sweeps it, and switches the
// automatic fight, whose loop presses the same enter button.
#pragma once

#include <string>

#include "features/adventure/IMainViewPageCellUI.h"
#include "features/adventure/cards/MainViewEventCard.h"

namespace QZ::Game {

class EventGroupBossMainUI;
class MainViewMagickaUI;
class NotifyParams;

class MainViewEventPageUI : public MainViewEventCard, public IMainViewPageCellUI {
public:
    // What the display key is while a new event is being laid out.
    static constexpr char kWaitingRefreshEvent[] = "WaitingRefreshEvent";

    // Shows a new event of the chapter, or `eData` when there is one. A page whose entered event has not had its
    // result yet keeps it, unless the carousel unlocked it.
    void SetChapterID(int chapterid, bool iscatch, bool delay, EventData eData = std::nullopt);
    void UnLockData() { mLockCurData = false; }
    void SetAsShow(bool show) const;
    void OnGameEventChgPVPTeam(const NotifyParams& params);
    void SetAIBtnState() const;

    void Uix_TryEnterEvent();
    void Uix_OnClickSweepBtn();
    void Uix_BeginAutoFight();
    void Uix_OnClickRuleTip();
    void Uix_OnClickReturnBtn();
    void Uix_OnClickGetGoldBtn();

    int ChapterID() const { return mChapterID; }
    int EventID() const { return mEventID; }
    bool IsShowAsCatch() const { return mIsShowAsCatch; }
    bool IsLocked() const { return mLockCurData; }
    bool CouldClick() const { return couldClick; }
    // The page's chapter had nothing new for it, and it stands empty.
    bool HasNothingNew() const { return mEmptyChapterID != 0 && !mCurEventData; }

    Vec3 GetPos() const override { return MainViewEventCard::GetPos(); }
    void SetPos(Vec3 pos) override { MainViewEventCard::SetPos(pos); }
    float SortPosition() const override { return MainViewEventCard::SortPosition(); }
    bool IsThis(const Ref<SceneObject>& rect) const override { return MainViewEventCard::IsThis(rect); }
    void SetAsActive(bool) override {}

    void Declare(Fields& fields) override;

    Ref<SceneObject> ObjBtnAI, ObjSweepBtn;
    Ref<MainViewMagickaUI> MagickaBox;
    Ref<SceneObject> RTFGetGoldBtn;
    Ref<Text> pvpBtnText;
    Ref<EventGroupBossMainUI> eventGroupBossMainUI;
    Ref<Text> TextAI;
    Ref<Image> ImgAI;
    Ref<SceneObject> returnBtnObj;

protected:
    bool SetCostShow() override;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnResetEventBtnClickState(const NotifyParams&) { couldClick = true; }
    void OnSwitchLanguageRefresh(const NotifyParams&);

    Routine ShowEvent(float delay, EventData eData);
    void OnEventMade(const UserGameEventData& event) { mCurEventData = event; }
    static bool IsSpent(const UserGameEventData& event, int chapterid);
    void ShowNoEvent();
    void ReGetEventDataWhenDataEmpty();
    Routine TryReGetEventWhenFail();
    void SetEventNameBg() const;
    void SetEventModelShow(GameEventKind kind);
    void SetEventPVPModelShow();
    void SetEmptyPVPShow();
    Routine TryGetPVPOpponent();
    void OnPVPOpponent(const std::optional<GameEventPVPTeam>& team);
    void SetSweepBtnShow() const;
    void SetReturnBtnShow() const;
    void SetAIBtnShow() const;
    void SetAIBtnLook(const char* offLabel) const;
    Routine SetBackGround(std::string ressys);
    // Ends at once: the page keeps its texts.
    static Routine DelayHideText(float time, Ref<Text> label);

    int mChapterID = 0;
    int mEventID = 0;
    bool mIsShowAsCatch = false;
    bool mLockCurData = false;
    bool couldClick = true;
    RoutineHandle mShowRoutine;
    RoutineHandle mRetryRoutine;
    RoutineHandle mPVPRoutine;
    int mPVPSearchKey = 0;
    // The chapter that had nothing new for the page when it was last asked.
    int mEmptyChapterID = 0;
};

}  // namespace QZ::Game
