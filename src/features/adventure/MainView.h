// The adventure page, where the player lives: the carousel of the chapter's home page and event pages, the
// stand-alone event card, the story task flow and the automatic fight that enters event after event.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/routines/Routine.h"
#include "tables/declarations/Enums.h"
#include "ui/params/CompanionParams.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class MainViewLockScreenUI;
class SettingComListString;
class MainViewEventSinglePanel;
class MainViewMainPanel;
class NotifyParams;
struct UserGameEventData;

class MainView : public BaseView, public KeepsHelperBagPage {
public:
    // The page that the opening text asks for.
    enum class PageChoice { NoChange = 0, Home = 1, EventNoChange = 2, EventThenNext = 3, Buttons = 4 };
    static PageChoice ChoiceOf(std::string_view parameter);

    // Events of these kinds are entered by the automatic fight.
    static bool IsAutoFightKind(GameEventKind kind);
    // Whether an event whose flag cell reads `flagCell` passes the player's choice of flags; none chosen lets all pass.
    static bool PassesAutoFightFlags(std::string_view flagCell, const SettingComListString& chosen);
    static constexpr float kAutoFightRestSeconds = 0.8f;
    static constexpr float kAutoEnterDelay = 0.5f;
    static constexpr float kDotSeconds = 0.5f;
    static constexpr float kTaskLockSeconds = 0.8f;
    static constexpr float kSlideAfterJump = 0.3f;
    static constexpr int kConstellationPower = 799'999;
    static constexpr int kPotencyPower = 239'999;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override;
    // The carousel's pages keep the design's height; the stand-alone card reaches from the top.
    float PageTop() const override;
    void OnViewListChange(int index, const std::vector<Ref<BaseView>>& list) override;
    void Declare(Fields& fields) override;

    // ---- First half: opening, page choice, task flow and the automatic fight

    void AutoSelPanel(PageChoice tochapter, bool istriggerguide);
    bool CheckAutoHandleTask();
    void OnAutoGetTask();
    void SetTaskLockObject(bool show);
    void OnScrollToChapterNow();
    void ShowAsNoTask() {}
    void CheckIsAutoFight();
    void CheckMainBtnEffectShow();
    // An award shown over the page, as a chest's over the card that opened it, dims the card as a battle's result its
    // page: the cards' buttons do not show meanwhile, half hidden under the award's 确定.
    void ShowCardButtonsUnlessAnAwardStands();
    void DestroyEffOnViewClose() const;
    void ClearHelperBgIndex() { lastHelperBgIndex = 1; }
    int HelperBagPage() const override { return lastHelperBgIndex; }
    void SaveHelperBagPage(int page) override { lastHelperBgIndex = page; }
    bool IsShowSignIn() const;
    bool IsSinglePanelShown() const;

    void Uix_OnOpenEmail();
    void Uix_OnOpenSet();
    void Uix_OnOpenSound();
    void Uix_OnOpenUserCtrl();
    void Uix_OnOpenSrcGift();
    void Uix_OnOpenAch();
    void Uix_OnOpenAlchemyBoxView();
    void Uix_OnOpenLadder();

    // ---- Second half: entrances, chapter jumps and the routines

    void Uix_OnOpenSkillTempleView();
    void Uix_OnClickConstellationBtn();
    void Uix_OnClickOpenPotencyView();
    void Uix_OnClickOfflieBtn();
    void Uix_OnClickPVPBtn();
    void Uix_OnOpenChapterSelectPanel();
    void Uix_OnTipsNotOpen();
    void Uix_CloseSinglePanel();
    void Uix_CloseChapterSelectPanel();
    void Uix_SwitchToTask();
    void OpenChapterSelectView(int startindex, int endindex, std::string shownameid);

    Routine TryDelayAutoEnterFight(Ref<SceneObject> eventui);
    void OnAutoEnterKey(bool isNew) { mAutoEnterIsNew = isNew; }
    // The card in the panel that stands alone.
    Ref<MainViewEventSinglePanel> SingleCard() const;
    Routine AutoFightTextAnim();
    Routine OnSelectChapterID(int chapterid);
    Routine OnJumpChapterEvent(UserGameEventData eData, int isTask);
    Routine OnDelaySwitchToTask();
    Routine AutoGetNextTask();
    Routine TryCompleteTask();
    Routine DelayOpenTaskDialogView(int taskId);
    Routine DelayOpenTaskDialogView();
    Routine DelayHideTaskLockObject();
    Routine OnRefreshEventByChapterUI(int chapterid);
    Routine OpenSevenDaysView();
    Routine TryAutoStartPVP3V3();
    Routine CheckAutoOpenPVP3V3();

    int lastHelperBgIndex = 1;

    Ref<MainViewMainPanel> MainPanel;
    Ref<MainViewLockScreenUI> ScreenLock;
    Ref<SceneObject> ObjTopBlack;
    Ref<SceneObject> EventSinglePanel;
    Ref<SceneObject> ObjTaskLock;
    Ref<SceneObject> ObjAutoFightLock;
    Ref<SceneObject> RTFImgOne;
    Ref<SceneObject> RTFImgTwo;
    Ref<SceneObject> RTFImgThree;
    Ref<SceneObject> RTFImgParent;
    Ref<SceneObject> ObjCameraRoot;

    int CurShowTaskID() const { return mCurShowTaskID; }
    int ForceChapterID() const { return mForceChapterID; }
    bool IsDelayAutoEnterFight() const { return mIsDelayAutoEnterFight; }

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnDestroy() override;

    void RegNotifications(bool reg);
    void StopAutoFightText();
    Ref<SceneObject> OtherEventPage(const Ref<SceneObject>& page) const;
    // Whether the event page has an event dealt on it.
    static bool HoldsACard(const Ref<SceneObject>& page);
    void RefreshCostShow();

    void OnUpdataRandomEvent(const NotifyParams& params);
    void OnUpdateCurTask();
    void OnLockMainViewDrag(const NotifyParams& params);
    void OnForceUpdateCurTask();
    void OnMainViewSwitchPanel();
    void OnRegMainViewCameraRoot(const NotifyParams& params);
    void OnUpdateUserMoney() { RefreshCostShow(); }
    void OnMainViewStartGuide(const NotifyParams& params);
    void OnMainViewAutoDragLeft();
    void OnEventChestOpened();
    void OnMainViewOpenTaskDialog();
    void OnToChangeRandomWeather(const NotifyParams& params);
    void OnMainUIBarViewOnClickBtn();
    void OnMainViewSelectChapterID(const NotifyParams& params);
    void OnMainViewEntranceClick(const NotifyParams& params);
    void OnGameEventChgPVPTeam(const NotifyParams& params);
    void OnUpdateLevel();
    void OnMainViewClickAIBtn(const NotifyParams& params);
    void OnMainViewStopAIFight();
    void OnOperationGuide(const NotifyParams& params);
    void OnJumpEvent(const NotifyParams& params);
    void OnEnterTowerEventUI();
    // The stand-alone card takes over for an event kind of a chapter; when it finds none, the carousel comes back.
    bool ShowSinglePanelEvent(GameEventKind kind, const std::string& chaptersys);
    void OnUpdate() override;

    bool mIsFirstOpen = true;
    bool mSevenDayIsFirstOpen = true;
    int mCurShowTaskID = 0;
    int mForceChapterID = 0;
    RoutineHandle mRoutine;
    RoutineHandle randomWeatherRoutine;
    int mLastOpenLv = -1;
    bool mIsDelayAutoEnterFight = false;
    // Whether the automatic fight has not entered that event yet.
    bool mAutoEnterIsNew = false;
};

}  // namespace QZ::Game
