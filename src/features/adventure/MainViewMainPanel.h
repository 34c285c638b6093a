// The adventure page's carousel: the function buttons, the chapter's home page and two event pages side by side.
// Swiping on from one event page to the next shows a new event each time, because the two pages leapfrog: the one
// just left is moved ahead and refilled.
#pragma once

#include <functional>
#include <string>

#include "app/Game.h"
#include "features/adventure/MainViewScrollRect.h"
#include "foundation/util/DateTime.h"
#include "platform/routines/Routine.h"
#include "ui/widgets/QZUIPanel.h"

namespace platform {
class Text;
}

namespace QZ::Game {

class MainViewBtnPageUI;
class MainViewEventPageUI;
class MainViewHomeCenterUI;
class AlpahFlash;
class NotifyParams;
struct UserGameEventData;

class MainViewMainPanel : public QZUIPanel {
public:
    static constexpr float kPageWidth = 1080;
    static constexpr float kPageHeight = 1920;
    static constexpr int kBagCheckEvery = 7;
    static constexpr float kHandStartX = 780;
    static constexpr float kHandEndX = 410;
    static constexpr int kHandSlides = 13;

    // The music of a chapter group's event pages; empty when the group has none, which changes nothing.
    static std::string EventMusic(int group);
    // What a page plays: an event page its zone's tune, or the adventure's where its zone has none, as the other pages.
    static std::string PageMusic(bool isEvent, int group);
    // Plays at once the music of the event pages or of the others, as after a result screen stopped it.
    void PlayPageMusic(bool isEvent) const;
    // The weather sound of a weather name, or empty when it stops the weather sound.
    static std::string WeatherSound(std::string_view weather);
    // The group of a chapter named by its text key.
    static int ChapterGroupOf(std::string_view chaptersys);
    // The event card of a carousel page, none for the other pages.
    static Ref<MainViewEventPageUI> EventPage(const Ref<SceneObject>& page);
    void ForEventPages(const std::function<void(MainViewEventPageUI&)>& action) const;

    void OnBuildPanel();
    void RefrashHomUIBtns();
    void PlayWeatherEffForHomeUI();
    void SetScrollTipState();
    void PlaceScrollTip() const;
    void SetLeftScrollTipShow();
    void OnInitAsChapter(std::string chaptersys, bool focerefevent);
    void OnRefreshAsTaskChapter();
    void CheckRefreshTask();
    void SetCurShowAsChapter(bool showaschapter, bool now, bool showset);
    void AutoSwitchChapterOrEvent() { SetCurShowAsChapter(!mIsShowAsChapter, false, false); }
    void ScrollToContent(const Ref<SceneObject>& page, bool now);
    void ScrollToSettingPanel();
    void AutoDragLeft();
    void AutoDragRight();
    Routine OnRefreshEventByChapterUI(int chapterid);
    // "IsTask" of a jump: 1 a task's event, 0 another screen's, 2 one that the server dealt.
    static constexpr int kDealtEvent = 2;
    Routine OnRefreshJumpEvent(UserGameEventData eData, int isTask);
    // The event page nearest to the scroll position; none while the home or the buttons page is.
    Ref<SceneObject> TryGetCurShowEventUI() const;
    bool IsScrolling() const { return Scroll && Scroll->IsAutoScrolling(); }
    void SetAIBtnState(bool isAutoLock);
    void SetAIBtnStateByAIState();
    void OnUpdateUserMoney();
    void OnGameEventChgPVPTeam(const NotifyParams& params);
    void ShowOrHideEventCamera(bool show);
    Routine OnToChangeRandomWeather(std::string weathername);
    void SetGuideAnim(int /*guideikey*/) {}
    void Uix_OnSwitchChapter();
    void Uix_OnSwitchToOldChapter();
    void Uix_OnSwitchToNewChapter();

    bool IsEventPage(const Ref<SceneObject>& page) const { return page && (page == EventUI1 || page == EventUI2); }
    const std::string& CurShowChapterSys() const { return mCurShowChapterSys; }
    const Ref<SceneObject>& CurShowRectTF() const { return mCurShowRectTF; }
    int ScrollTime() const { return mScrollTime; }
    // The event page standing in slot 2, and the one in slot 3 ahead of it.
    Ref<SceneObject> LeftEventPage() const;
    Ref<SceneObject> AheadEventPage() const;

    void Declare(Fields& fields) override;

    Ref<SceneObject> PrefabBtnPage;
    Ref<SceneObject> PrefabHomeUI;
    Ref<SceneObject> PrefabEvent;
    Ref<MainViewScrollRect> Scroll;
    Ref<MainViewSetPageBox> MainViewSetPageBoxUI;
    Ref<MainViewBtnPageUI> BtnUI;
    Ref<MainViewHomeCenterUI> HomeUI;
    Ref<SceneObject> EventUI1;
    Ref<SceneObject> EventUI2;
    bool IsShowMainUIBarBottom = true;
    Ref<AlpahFlash> AFTextTip;
    Ref<SceneObject> RTFHandTip;
    Ref<Text> textScrollTip;
    DateTime LastScrollOverTime;
    bool ShowAsOldChapter = false;

protected:
    void OnWake() override;

private:
    // Moves a page of the screen's template into the carousel.
    Ref<SceneObject> TakePage(const Ref<SceneObject>& page, std::string name) const;
    void ResetLayoutOrder(const std::vector<Ref<SceneObject>>& pages);
    void OnDragOver();
    void OnArrive();
    void OnAutoDragBegin(const Ref<SceneObject>&) {}
    void SetSwitchBackgroudMusic(bool isEvent, int group);
    // The group of the chapter that the event pages show.
    int ShownChapterGroup() const;
    Routine SwitchMusic(std::string name);
    void PlayCurWeatherAudio(const Ref<SceneObject>& eventPage) const;
    Routine SetHandTipAnim();
    // The chapter a page shows again; `delay` holds the second page back a little.
    void SetEventPageChapter(const Ref<SceneObject>& page, int chapterid, bool iscatch, bool delay) const;

    Ref<SceneObject> mRTFSContent;
    Ref<SceneObject> mCurShowRectTF;
    bool mIsShowAsChapter = true;
    std::string mCurShowChapterSys;
    int mScrollTime = kBagCheckEvery - 1;
    RoutineHandle mMusic;
    RoutineHandle mHandAnim;
};

}  // namespace QZ::Game
