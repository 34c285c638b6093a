/*
 * Runs a horizontal carousel of four pages: buttons, home and two event pages that take turns.
 * OnBuildPanel puts them in place; afterwards a finished drag arrives in OnArrive, while jumps
 * made by code go through ScrollToContent, and both keep mCurShowRectTF, the bottom bar and the
 * swipe hint in step. OnInitAsChapter sets the chapter and deals it to both event pages. When the
 * player swipes on to the farther event page, the two change places and the one left behind is
 * dealt anew, so two cards serve any number of swipes. Music, weather sound and guide steps follow
 * the page in front.
 */
#include "features/adventure/MainViewMainPanel.h"

#include <algorithm>
#include <utility>

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "features/adventure/MainViewHomeCenterUI.h"
#include "features/adventure/cards/MainViewEventPageUI.h"
#include "features/events/GameEventManager.h"
#include "features/guide/NoviceGuideManager.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "player/records/UserGameEventData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/effects/SmallAnimations.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewMainPanel);

namespace {

constexpr std::string_view kSwipeSound = "事件音效_07滑动_滑动切换音效";
constexpr float kMusicDelay = 0.15f;
// The swipe hint's foot: over the bottom bar while the bar shows, else under an event card.
constexpr float kScrollTipOverBar = 184;
constexpr float kScrollTipUnderCard = 156;

// Both event pages share one dot, because they keep changing places.
enum Dot { kButtonsDot = 0, kHomeDot = 1, kEventDot = 2 };

int ChapterKey(std::string_view chaptersys) { return StringEx::ToInt(chaptersys); }

}  // namespace

// Picks the tune by chapter group. Groups 200 to 299 share one, and a group without a tune gives
// an empty string, which PageMusic replaces with the adventure music.
std::string MainViewMainPanel::EventMusic(int group) {
    switch (group) {
        case 300:
            return "背景音乐_章节场景_01区";
        case 310:
            return "背景音乐_章节场景_02区";
        // The third and fourth zones swap their tunes.
        case 320:
            return "背景音乐_章节场景_04区";
        case 330:
            return "背景音乐_章节场景_03区";
        case 340:
            return "背景音乐_章节场景_05区";
        default:
            return group >= 200 && group <= 299 ? "背景音乐_章节场景_秘境" : "";
    }
}

// Takes the piece between the first and second "y" of the weather's name as the sound's suffix:
// "Sky01" would give "环境音效_01". An empty name, "None" or a name without a "y" has no sound.
std::string MainViewMainPanel::WeatherSound(std::string_view weather) {
    if (weather.empty() || weather == "None") return "";
    const auto parts = Split(weather, "y");
    return parts.size() >= 2 ? "环境音效_" + std::string(parts[1]) : "";
}

Ref<MainViewEventPageUI> MainViewMainPanel::EventPage(const Ref<SceneObject>& page) {
    return page ? page->Get<MainViewEventPageUI>() : nullptr;
}

// Pages that are still null are skipped, so the broadcasts below may come before OnBuildPanel has
// run.
void MainViewMainPanel::ForEventPages(const std::function<void(MainViewEventPageUI&)>& action) const {
    for (const auto& page : {EventUI1, EventUI2}) {
        if (const auto card = EventPage(page)) action(*card);
    }
}

int MainViewMainPanel::ChapterGroupOf(std::string_view chaptersys) {
    // Integer division drops the last three digits: a Chapter value of 310002 belongs to group
    // 310.
    return TableDef::GetTableInt(TableDef::CHAPTER, ChapterKey(chaptersys), TABChapter::Chapter) / 1000;
}

void MainViewMainPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(PrefabBtnPage, PrefabHomeUI, PrefabEvent, Scroll, MainViewSetPageBoxUI, AFTextTip, RTFHandTip,
           textScrollTip);
    HANDLERS(Uix_OnSwitchChapter, Uix_OnSwitchToOldChapter, Uix_OnSwitchToNewChapter);
}

void MainViewMainPanel::OnWake() { SetScrollTipState(); }

void MainViewMainPanel::OnBuildPanel() {
    // Set first, because TakePage and ResetLayoutOrder both work on it.
    mRTFSContent = Scroll->Content;
    // The screen's own pages, built with it, are moved into the carousel rather than copied, since a copy costs as much
    // as building anew. Only the second event page is a copy, made beside the hidden first before that is moved in and
    // wakes, so that the two wake in their order.
    BtnUI = TakePage(std::exchange(PrefabBtnPage, nullptr), "Btns")->Get<MainViewBtnPageUI>();
    BtnUI->OnInit();
    HomeUI = TakePage(std::exchange(PrefabHomeUI, nullptr), "Home")->Get<MainViewHomeCenterUI>();
    HomeUI->BuildButtons();
    const Ref<SceneObject> second = PrefabEvent->Clone(PrefabEvent->Parent());
    // The exchange empties the prefab field: the template itself is now a live page and can no
    // longer be reached as something to clone.
    EventUI1 = TakePage(std::exchange(PrefabEvent, nullptr), "Event1");
    EventUI2 = TakePage(second, "Event2");
    for (const auto& page : {EventUI1, EventUI2}) {
        if (const auto card = EventPage(page)) card->SetParentObject(Ref<SceneObject>(Object()));
    }

    mIsShowAsChapter = true;
    // No page is current yet, so the scroll inside this call gets a null page and no dot is lit;
    // SetCurShowAsChapter can choose the first page later.
    ResetLayoutOrder({Ref<SceneObject>(BtnUI->Object()), Ref<SceneObject>(HomeUI->Object()), EventUI1, EventUI2});
    MainViewSetPageBoxUI->InitSetPageBox(Ref<SceneObject>(BtnUI->Object()), Ref<SceneObject>(HomeUI->Object()),
                                         EventUI1, EventUI2);
    Scroll->ReCalcChildList();
    Scroll->SetScrollPosH(0);
    // Set once all pages exist, because OnArrive uses the button and home pages without testing
    // them.
    Scroll->SetDragOverCallBack({this, &MainViewMainPanel::OnDragOver});
    Scroll->SetDragBeginCallBack({this, &MainViewMainPanel::OnAutoDragBegin});
}

// Moves the page under the carousel before activating it, so it becomes active in its final place.
// Returns the same object, not a copy.
Ref<SceneObject> MainViewMainPanel::TakePage(const Ref<SceneObject>& page, std::string name) const {
    page->SetParent(mRTFSContent);
    page->SetName(std::move(name));
    page->SetActive(true);
    return page;
}

// The order of the vector is the order on screen: page i stands at i times the page width and
// keeps its height. LeftEventPage reads these positions back, so this is also how the two event
// pages change places.
void MainViewMainPanel::ResetLayoutOrder(const std::vector<Ref<SceneObject>>& pages) {
    if (pages.empty()) return;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i]->SetActive(true);
        pages[i]->SetAnchoredPosition({static_cast<float>(i) * kPageWidth, pages[i]->AnchoredPosition().y});
        pages[i]->SetSiblingIndex(static_cast<int>(i));
    }
    mRTFSContent->SetSize({static_cast<float>(pages.size()) * kPageWidth, kPageHeight});
    Scroll->ReCalcChildList();
    // The current page may just have moved to another slot, so the view follows at once and
    // without animation; otherwise a different page would be in front.
    ScrollToContent(mCurShowRectTF, true);
    if (!BtnUI || !HomeUI) return;
    if (mCurShowRectTF == Ref<SceneObject>(BtnUI->Object())) {
        MainViewSetPageBoxUI->SetBtnActive(kButtonsDot, 2);
    } else if (mCurShowRectTF == Ref<SceneObject>(HomeUI->Object())) {
        MainViewSetPageBoxUI->SetBtnActive(kHomeDot, 2);
    } else if (IsEventPage(mCurShowRectTF)) {
        MainViewSetPageBoxUI->SetBtnActive(kEventDot, 2);
    }
}

// Decides by position, not by name, since the two swap. With EventUI1 at three page widths and
// EventUI2 at two, EventUI2 is the left one.
Ref<SceneObject> MainViewMainPanel::LeftEventPage() const {
    return EventUI1->AnchoredPosition().x > EventUI2->AnchoredPosition().x ? EventUI2 : EventUI1;
}

Ref<SceneObject> MainViewMainPanel::AheadEventPage() const { return LeftEventPage() == EventUI1 ? EventUI2 : EventUI1; }

void MainViewMainPanel::RefrashHomUIBtns() {
    if (HomeUI) HomeUI->BuildButtons();
}

void MainViewMainPanel::PlayWeatherEffForHomeUI() {
    if (HomeUI) HomeUI->ControllWeatherWeather(true);
}

void MainViewMainPanel::SetScrollTipState() {
    // OnWake calls this, so the player or the tables may not be there yet; the hint is then left
    // as it is.
    if (!textScrollTip || !API().MyUser || !API().TabMgr) return;
    textScrollTip->Object().SetActive(API().MyUser->Level <= Tables().GetParameter<int>("02功能开关_冒险滑动提示"));
}

void MainViewMainPanel::SetLeftScrollTipShow() {
    int limit = MyUserData::GetFunctionLimitLevel("各功能开放等级_冒险左滑提示");
    // A table value below 1 is replaced by 10. The hint shows up to and including the limit level.
    if (limit < 1) limit = 10;
    if (API().MyUser->Level > limit) {
        if (AFTextTip) AFTextTip->Object().SetActive(false);
        if (RTFHandTip) RTFHandTip->SetActive(false);
        mHandAnim.Stop();
        return;
    }
    // A slide stopped halfway leaves the hand anywhere, so it goes back to its start first.
    if (RTFHandTip) RTFHandTip->SetAnchoredPosition({kHandStartX, RTFHandTip->AnchoredPosition().y});
    if (AFTextTip) {
        AFTextTip->Object().SetActive(true);
        AFTextTip->Play(21);
    }
    if (!RTFHandTip) return;
    RTFHandTip->SetActive(true);
    // The previous run has to end first, or two routines would move the same hand.
    mHandAnim.Stop();
    RTFHandTip->SetActive(false);
    mHandAnim = API().StartRoutine(SetHandTipAnim());
}

// On the application object: it ends by itself after its slides, or when the hint is hidden.
Routine MainViewMainPanel::SetHandTipAnim() {
    // A reference of its own, because the routine can outlast the panel; it is tested again after
    // the pauses before the hand is touched.
    const Ref<SceneObject> hand = RTFHandTip;
    for (int slide = 1; hand; ++slide) {
        hand->SetActive(true);
        const Vec3 from = hand->LocalPosition();
        co_await Tween::MoveLocal(*hand, {kHandEndX, from.y, from.z}, 1);
        co_await platform::Seconds{1};
        if (!hand) co_return;
        hand->SetActive(false);
        co_await platform::Seconds{0.5f};
        if (!hand) co_return;
        // Moved back while hidden, so the return is not seen.
        hand->SetAnchoredPosition({kHandStartX, hand->AnchoredPosition().y});
        if (slide == kHandSlides) break;
    }
}

void MainViewMainPanel::OnInitAsChapter(std::string chaptersys, bool focerefevent) {
    if (ShowAsOldChapter) {
        // Old-chapter mode swaps in the memory level of the group before: a chapter of group 5
        // looks up "章节回忆关卡_4". If that parameter or its chapter is missing, the given chapter
        // stays.
        const int memory = ChapterGroupOf(chaptersys) - 1;
        const auto older = Tables().GetParameter<std::string>("章节回忆关卡_" + std::to_string(memory));
        if (older && Tables().HasTab(TableDef::CHAPTER, ChapterKey(*older))) chaptersys = *older;
    }
    // Worked out again, since the chapter may just have been replaced.
    const int group = ChapterGroupOf(chaptersys);
    const std::string previous = std::exchange(mCurShowChapterSys, chaptersys);
    const int key = ChapterKey(mCurShowChapterSys);
    // The second number is the neighbour to switch to: for group 4 it is 5 in old-chapter mode and
    // 3 otherwise.
    HomeUI->SetChapterGroup(group, ShowAsOldChapter ? group + 1 : group - 1);
    // The home page above is refreshed even for the same chapter, as its task may have moved on;
    // the event cards are dealt again only for a new chapter or on demand.
    if (previous == mCurShowChapterSys && !focerefevent) return;
    // An event may not come twice in a row among one stage's cards, but what the stage left behind drew last must not
    // bar the new one: the camp's only event, the chest, is one of the path's too, and the page in front stood empty.
    if (previous != mCurShowChapterSys) API().GameEventMgr->ForgetLastDrawnEvents();
    // Each card's own catch flag is handed back to it, so the new deal does not change it.
    const auto catched = [](const Ref<SceneObject>& page) {
        const auto card = EventPage(page);
        return card && card->IsShowAsCatch();
    };
    // The page that a slide from the home page lands on is dealt first: a chapter whose only event may not come
    // twice in a row (a chest, the three cards) gives it to the page that the task's 前往 leads to, not the one ahead.
    const Ref<SceneObject> left = LeftEventPage();
    const Ref<SceneObject> ahead = AheadEventPage();
    SetEventPageChapter(left, key, catched(left), false);
    SetEventPageChapter(ahead, key, catched(ahead), true);
}

void MainViewMainPanel::SetEventPageChapter(const Ref<SceneObject>& page, int chapterid, bool iscatch,
                                            bool delay) const {
    if (const auto card = EventPage(page)) card->SetChapterID(chapterid, iscatch, delay);
}

// Without a current task, or with one that names no chapter, this logs and keeps the chapter
// shown. An unchanged chapter keeps its events, because no refresh is forced.
void MainViewMainPanel::OnRefreshAsTaskChapter() {
    const int task = API().TaskMgr->GetCurTaskID();
    if (task == 0) return GameLog("未获得当前任务");
    const std::string chapter = TableDef::GetTableString(TableDef::GAMETASK, task, TABGameTask::Chapter);
    if (chapter.empty())
        return GameLogError("表配置错误:任务没有指定关卡:{}{}", task,
                            TableDef::GetTableString(TableDef::GAMETASK, task, TABGameTask::SKey));
    OnInitAsChapter(chapter, false);
}

// Refreshes the home page's task without dealing events. The stored chapter is already the older
// one in old-chapter mode, so no memory level is looked up again.
void MainViewMainPanel::CheckRefreshTask() {
    const int group = ChapterGroupOf(mCurShowChapterSys);
    HomeUI->SetChapterGroup(group, ShowAsOldChapter ? group + 1 : group - 1);
}

// `showaschapter` wins over `showset`; with neither, the target is the event page next to home.
// The button page is always jumped to at once, whatever `now` says.
void MainViewMainPanel::SetCurShowAsChapter(bool showaschapter, bool now, bool showset) {
    mIsShowAsChapter = showaschapter;
    Ref<SceneObject> target;
    int dot = kEventDot;
    if (showaschapter) {
        target = Ref<SceneObject>(HomeUI->Object());
        dot = kHomeDot;
    } else if (showset) {
        target = Ref<SceneObject>(BtnUI->Object());
        dot = kButtonsDot;
        now = true;
    } else {
        target = LeftEventPage();
    }
    ScrollToContent(target, now);
    MainViewSetPageBoxUI->SetBtnActive(dot, 2);
}

void MainViewMainPanel::ScrollToContent(const Ref<SceneObject>& page, bool now) {
    const bool homeOrButtons =
        page && BtnUI && HomeUI &&
        (page == Ref<SceneObject>(BtnUI->Object()) || page == Ref<SceneObject>(HomeUI->Object()));
    if (homeOrButtons) {
        IsShowMainUIBarBottom = true;
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewShowBottom);
    } else if (IsEventPage(page)) {
        IsShowMainUIBarBottom = false;
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewHideBottom);
    } else {
        // Reached with a null page, as during OnBuildPanel: the flag is set but no notification
        // goes out.
        IsShowMainUIBarBottom = true;
    }
    // Has to follow the branches above, since the hint's height depends on the flag they set.
    PlaceScrollTip();
    Scroll->ScrollToContent(page, now);
    // Recorded as soon as the scroll is requested, so a drag that ends on this page counts in
    // OnArrive as staying on it.
    mCurShowRectTF = page;
}

void MainViewMainPanel::PlaceScrollTip() const {
    if (!textScrollTip) return;
    SceneObject& tip = textScrollTip->Object();
    tip.SetAnchoredPosition(
        {tip.AnchoredPosition().x, IsShowMainUIBarBottom ? kScrollTipOverBar : kScrollTipUnderCard});
}

void MainViewMainPanel::ScrollToSettingPanel() {
    // Before any page has been recorded, the scroll position tells which one is in front.
    const Ref<SceneObject> shown = mCurShowRectTF ? mCurShowRectTF : Scroll->TryGetCurPosContent();
    const Ref<SceneObject> buttons(BtnUI->Object());
    if (shown == buttons) return;
    ScrollToContent(buttons, true);
    MainViewSetPageBoxUI->SetBtnActive(kButtonsDot, 2);
}

void MainViewMainPanel::AutoDragLeft() { Scroll->OnDragOverByKind(1); }
void MainViewMainPanel::AutoDragRight() { Scroll->OnDragOverByKind(2); }

void MainViewMainPanel::OnDragOver() {
    OnArrive();
    // Noted after every finished drag, including those where OnArrive returns early.
    LastScrollOverTime = DateTime::Now();
}

void MainViewMainPanel::OnArrive() {
    AudioManager& audio = *API().AudioMgr;
    const Ref<SceneObject> page = Scroll->TryGetCurPosContent();
    if (!page) return;
    const Ref<SceneObject> buttons(BtnUI->Object());
    const Ref<SceneObject> home(HomeUI->Object());
    // The drag fell back to the page it began on: only the sounds are played, and no card is dealt
    // and no guide step triggered.
    if (page == mCurShowRectTF) {
        audio.PlayEffect(kSwipeSound);
        if (IsEventPage(page)) PlayCurWeatherAudio(page);
        return;
    }
    if (page == home || page == buttons) {
        SetSwitchBackgroudMusic(false, 0);
        IsShowMainUIBarBottom = true;
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewShowBottom);
    } else if (IsEventPage(page)) {
        SetSwitchBackgroudMusic(true, ShownChapterGroup());
        IsShowMainUIBarBottom = false;
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewHideBottom);
    }
    PlaceScrollTip();
    // Must be set before ResetLayoutOrder, which scrolls to this page; with the old value the view
    // would jump back to the page just left.
    mCurShowRectTF = page;
    const int key = ChapterKey(mCurShowChapterSys);
    audio.PlayEffect(kSwipeSound);

    if (page == home) {
        mIsShowAsChapter = true;
        // Opened again here because arriving on another page may have closed it, depending on the
        // setting below.
        API().ViewMgr->Open(ViewList::MainUIBarView, ViewParams::NotCloseOher());
        HomeUI->ControllWeatherWeather(true);
    } else {
        if (SettingManager::GetBool(SettingManager::CloseOpenEventMainUIBar))
            API().ViewMgr->Close(ViewList::MainUIBarView);
        HomeUI->ControllWeatherWeather(false);
        mIsShowAsChapter = false;
        // Read before ResetLayoutOrder overwrites them; they tell whether the page arrived at was
        // the farther of the two.
        const float x1 = EventUI1->AnchoredPosition().x;
        const float x2 = EventUI2->AnchoredPosition().x;
        if (page == EventUI1) {
            // The page in front takes the third slot and the other the fourth, so there is a card
            // to swipe on to. Say EventUI1 stands third and the player swipes to EventUI2, which
            // is fourth: EventUI2 becomes third, and EventUI1 moves behind it and is dealt a new
            // event. Coming from home to the third page changes neither order nor cards.
            ResetLayoutOrder({buttons, home, EventUI1, EventUI2});
            if (x1 > x2) {
                if (const auto card = EventPage(EventUI2)) card->UnLockData();
                SetEventPageChapter(EventUI2, key, true, true);
            }
            PlayCurWeatherAudio(EventUI1);
        } else if (page == EventUI2) {
            ResetLayoutOrder({buttons, home, EventUI2, EventUI1});
            if (x1 < x2) {
                if (const auto card = EventPage(EventUI1)) card->UnLockData();
                SetEventPageChapter(EventUI1, key, true, false);
            }
            PlayCurWeatherAudio(EventUI2);
        } else {
            audio.StopWeather();
        }
    }

    // Triggered after the pages are reordered, so a guide step meets them in their new places.
    NoviceGuideManager& guide = *API().GuideMgr;
    if (IsEventPage(page)) {
        guide.OnTriggerNoviceGuide(NoviceGuideTrigger::自定义, std::string(GuideMoment::SwipedToEvent), Vec3(0));
    } else if (page == buttons) {
        guide.OnTriggerNoviceGuide(NoviceGuideTrigger::自定义, std::string(GuideMoment::SwipedToButtons), Vec3(0));
    } else if (page == home) {
        guide.OnTriggerNoviceGuide(NoviceGuideTrigger::自定义, std::string(GuideMoment::SwipedHome), Vec3(0));
    }
    if (IsEventPage(page)) {
        // Counts arrivals on event pages only; visits to the other pages in between do not reset
        // it. Equipment and pet bags are tested separately, so both messages can appear.
        if (++mScrollTime >= kBagCheckEvery) {
            mScrollTime = 0;
            if (!API().MyUser->IsCanDropNewEquip()) API().SysMessage_Red("装备背包已满，清理一下吧！");
            if (!API().MyUser->IsCanDropNewPet()) API().SysMessage_Red("战援背包已满，清理一下吧！");
        }
    }
}

// Reads the chapter from EventUI1. A card without one reports 0, and the panel's own chapter is
// used instead.
int MainViewMainPanel::ShownChapterGroup() const {
    const auto card = EventPage(EventUI1);
    const int chapter = card ? card->ChapterID() : 0;
    return chapter == 0 ? ChapterGroupOf(mCurShowChapterSys)
                        : ChapterGroupOf(TableDef::GetTableString(TableDef::CHAPTER, chapter, TABChapter::SKey));
}

// A zone without a tune used to leave the music as it was, which after a result screen had stopped it was silence
// until the next battle or dialog.
std::string MainViewMainPanel::PageMusic(bool isEvent, int group) {
    std::string name = isEvent ? EventMusic(group) : std::string();
    return name.empty() ? std::string(kAdventureMusic) : name;
}

// Starts the tune at once, unlike SetSwitchBackgroudMusic, which waits a moment.
void MainViewMainPanel::PlayPageMusic(bool isEvent) const {
    API().AudioMgr->PlayBackGround(PageMusic(isEvent, isEvent ? ShownChapterGroup() : 0));
}

void MainViewMainPanel::SetSwitchBackgroudMusic(bool isEvent, int group) {
    // Drops a change that is still waiting: two swipes within 0.15 seconds start only the last
    // page's tune.
    mMusic.Stop();
    mMusic = StartRoutine(SwitchMusic(PageMusic(isEvent, group)));
}

// Takes the name by value, because the caller's string is gone by the time the wait ends.
Routine MainViewMainPanel::SwitchMusic(std::string name) {
    co_await platform::Seconds{kMusicDelay};
    API().AudioMgr->PlayBackGround(name);
}

void MainViewMainPanel::PlayCurWeatherAudio(const Ref<SceneObject>& eventPage) const {
    const auto card = EventPage(eventPage);
    const std::string sound = card ? WeatherSound(card->WeatherName()) : "";
    // A page without a card, or a weather without a sound, silences what the previous page was
    // playing.
    if (sound.empty()) return API().AudioMgr->StopWeather();
    API().AudioMgr->PlayWeather(sound);
}

Routine MainViewMainPanel::OnRefreshEventByChapterUI(int chapterid) {
    const std::string sys = TableDef::GetTableString(TableDef::CHAPTER, chapterid, TABChapter::SKey);
    // The same chapter does nothing, so the cards keep their events.
    if (sys != mCurShowChapterSys) OnInitAsChapter(sys, false);
    co_return;
}

Routine MainViewMainPanel::OnRefreshJumpEvent(UserGameEventData eData, int isTask) {
    // A task's event goes to the page that a slide from the home page lands on; one that the server deals goes to the
    // page that the slide brings in next, which is the other card when a card is in front.
    Ref<SceneObject> page = isTask == 1 ? LeftEventPage() : AheadEventPage();
    // A dealt event replaces the choice made above: with EventUI1 in front it goes to EventUI2 and
    // the reverse, and with home or buttons in front to the left event page.
    if (isTask == kDealtEvent) {
        const Ref<SceneObject> front = TryGetCurShowEventUI();
        page = !front ? LeftEventPage() : front == EventUI1 ? EventUI2 : EventUI1;
    }
    if (const auto card = EventPage(page)) card->SetChapterID(eData.ChapterID, false, false, eData);
    co_return;
}

// Null while the home or button page is in front; callers use that to tell whether a card is being
// shown.
Ref<SceneObject> MainViewMainPanel::TryGetCurShowEventUI() const {
    const auto page = Scroll->TryGetCurPosContent();
    return IsEventPage(page) ? page : Ref<SceneObject>{};
}

void MainViewMainPanel::SetAIBtnState(bool isAutoLock) {
    SettingManager& settings = *API().SetMgr;
    // The new state, the opposite of the stored one. The views below are touched only when
    // automatic fighting is being turned on.
    const bool on = !settings.IsAutoFight();
    if (on) {
        API().ViewMgr->Close(ViewList::OpenAITipView);
        if (isAutoLock) API().ViewMgr->Open(ViewList::LockScreenView, ViewParams::NotCloseOher());
    }
    settings.SetIsAutoFight(on, "");
    // Turning automatic fighting on also turns on automatic skills; turning it off leaves that
    // setting alone.
    if (on) SettingManager::SetBool(SettingManager::IsAutoReleaseSkill, true);
    // Comes after the settings are stored, so the cards' buttons can show the new state.
    SetAIBtnStateByAIState();
}

void MainViewMainPanel::SetAIBtnStateByAIState() {
    ForEventPages([](MainViewEventPageUI& card) { card.SetAIBtnState(); });
}

void MainViewMainPanel::OnUpdateUserMoney() {
    ForEventPages([](MainViewEventPageUI& card) { card.OnUpdateUserMoney(); });
}

void MainViewMainPanel::OnGameEventChgPVPTeam(const NotifyParams& params) {
    ForEventPages([&](MainViewEventPageUI& card) { card.OnGameEventChgPVPTeam(params); });
}

void MainViewMainPanel::ShowOrHideEventCamera(bool show) {
    ForEventPages([&](MainViewEventPageUI& card) { card.SetShow3DCamera(show); });
}

Routine MainViewMainPanel::OnToChangeRandomWeather(std::string weathername) {
    co_await platform::Seconds{0.05f};
    if (API().AudioMgr->JudgeWeatherIsPlaying() || weathername.empty()) co_return;
    // The front card is looked up after the wait, since the player may have swiped meanwhile. The
    // sound starts only if that card still has the announced weather and no weather sound is
    // playing.
    const auto page = TryGetCurShowEventUI();
    const auto card = EventPage(page);
    if (!card || card->WeatherName() != weathername || weathername == "None") co_return;
    const std::string sound = WeatherSound(weathername);
    if (!sound.empty()) API().AudioMgr->PlayWeather(sound);
}

// Flips the mode and runs the task's chapter through OnInitAsChapter again, which picks the older
// or the current one. If the chapter comes out the same, the event cards stay.
void MainViewMainPanel::Uix_OnSwitchChapter() {
    ShowAsOldChapter = !ShowAsOldChapter;
    OnRefreshAsTaskChapter();
}

void MainViewMainPanel::Uix_OnSwitchToOldChapter() {
    ShowAsOldChapter = true;
    OnRefreshAsTaskChapter();
}

void MainViewMainPanel::Uix_OnSwitchToNewChapter() {
    ShowAsOldChapter = false;
    OnRefreshAsTaskChapter();
}

}  // namespace QZ::Game
