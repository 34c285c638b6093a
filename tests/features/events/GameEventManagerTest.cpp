// The event manager against a scripted server: entries and their refusals, the special events, the pushes, and the
// records that it makes from the sample tables.
#include "features/events/GameEventManager.h"

#include "app/EventRandom.h"
#include "app/settings/SettingManager.h"
#include "features/events/SweepEventTipView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/util/StringEx.h"
#include "platform/ui/Text.h"
#include "protocol/Events.h"
#include "tests/support/PlayerTest.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZComSlider.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Turns a row's string key into the integer under which records and requests carry it, so that a
// test can name rows as the tables do and still compare with EventID.
int Key(std::string_view skey) { return QZBase::StringEx::ToInt(skey); }

// The tests call the manager and read three traces of what it did: the last request at the server,
// the messages shown, and the two watched notifications in mEvents. The checks on mEvents compare
// the whole list in order, so a notification sent twice or too early fails as well.
class GameEventManagerTest : public PlayerTest {
protected:
    // 100 physical pays for the entries made here; the test that wants the refusal for lack of it
    // lowers the value itself.
    GameEventManagerTest() {
        User().Level = 30;
        User().CurPhysical = 100;
        Watch({NotifyKeys::OnResetEventBtnClickState, NotifyKeys::OnMainViewAutoDragLeft});
    }

    static GameEventManager& Events() { return *API().GameEventMgr; }

    // A record of the first chapter's first fight, as its card would hold it.
    static UserGameEventData Fight() { return Events().MakeEventData(Key("关卡_1_1"), Key("战斗_1_1")); }

    // Finish drives the routine to its end, and the frames after it let a view that the entry
    // opened come up, so checks right after Enter see the settled state. A test that needs an
    // entry still in flight starts the routine itself instead.
    void Enter(const UserGameEventData& record) {
        Finish(Events().TryDoClnEvent(record));
        RunFrames();
    }
    bool IsOpen(std::string_view view) { return API().ViewMgr->IsViewOpen(view); }
};

// Each case scripts one reply, enters a new card and compares all the messages and notifications
// that came of it. The accepted entry sends neither notification; a refusal must end with the
// release.
TEST_F(GameEventManagerTest, EveryEntryThatIsNotAcceptedReleasesTheEventButtons) {
    struct Case {
        Server::Message Reply;
        std::vector<std::string> Messages;
        std::vector<std::string> Events;
    };
    // Error 11014 also drags the view left, past a card that is already done. Error 13000 gets a
    // general text with its number appended. Error 10021 depends on the counts in the reply: 3 of
    // 3 purchases used shows the daily limit, 0 of 0 shows no message, and neither leaves a
    // purchase to offer, so the reset box must stay closed.
    const std::vector<Case> cases = {
        {Ok(), {}, {}},
        {Fail(11014), {"事件已完成"}, {"OnMainViewAutoDragLeft", "OnResetEventBtnClickState"}},
        {Fail(11012), {"数据验证失败"}, {"OnResetEventBtnClickState"}},
        {Fail(11515), {"你们胜负已分，换人再战吧！"}, {"OnResetEventBtnClickState"}},
        {Fail(11501), {"未满足需求"}, {"OnResetEventBtnClickState"}},
        {Fail(13000), {"启动事件失败，请退出后重启游戏或检查网络:13000"}, {"OnResetEventBtnClickState"}},
        {Fail(10021, Calls::Values(Calls::EventCountReply{.HasBuyCount = 3, .MaxBuyCount = 3})),
         {"该事件今日已达最大次数！"},
         {"OnResetEventBtnClickState"}},
        {Fail(10021, Calls::Values(Calls::EventCountReply{.HasBuyCount = 0, .MaxBuyCount = 0})),
         {},
         {"OnResetEventBtnClickState"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply.Get<int>("ErrNo"));
        Script<Calls::OnClnEnterEvent>(c.Reply);
        // Notifications and messages pile up from case to case, so both are emptied before the
        // card is entered.
        mEvents.clear();
        TakeMessages();
        // A new record brings a new ClnIKey. With one record for all cases, the check on the last
        // request would also pass on the request of the case before.
        const UserGameEventData record = Fight();
        Enter(record);
        EXPECT_EQ(LastRequest<Calls::OnClnEnterEvent>()->EData.Value->ClnIKey, record.ClnIKey);
        EXPECT_EQ(TakeMessages(), c.Messages);
        EXPECT_EQ(mEvents, c.Events);
        EXPECT_FALSE(IsOpen(ViewList::EventResetTipView));
    }

    // An entry that gets no answer at all releases them too.
    mServer.With([](Server::LocalServer& server) {
        // With the sessions closed from the server's side there is no error number to act on, so
        // the release has to come from the call's own failure.
        for (Server::Session* session : server.Sessions()) session->Close();
        return 0;
    });
    mEvents.clear();
    Enter(Fight());
    EXPECT_THAT(mEvents, ElementsAre("OnResetEventBtnClickState"));
}

// A reply damaged on the way cannot be read, and the server may well have taken the entry and begun its battle: it is
// no answer, as one that never came, and not a refusal without a number, which the automatic fight would pass by.
TEST_F(GameEventManagerTest, AnEntryWhoseReplyCannotBeReadIsNoRefusal) {
    // The scripted reply is an acceptance, so whatever differs from a normal entry comes from the
    // damage alone.
    Script<Calls::OnClnEnterEvent>(Ok());
    // In the automatic fight, passing a card by shows as OnMainViewAutoDragLeft, as at the daily
    // limit below. The lone release expected at the end therefore proves that this card was not
    // passed by.
    API().SetMgr->SetIsAutoFight(true, "");
    ASSERT_EQ(mServer.Command("fault OnClnEnterEvent 1 damage"), "ok");
    TakeMessages();
    Enter(Fight());
    // The request did reach the server; it was the way back that failed.
    EXPECT_TRUE(LastRequest<Calls::OnClnEnterEvent>().has_value());
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_THAT(mEvents, ElementsAre("OnResetEventBtnClickState"));
}

// The call layer drops a call made while another of its function waits for its reply: the automatic fight's entry
// into the next card, made while that of a card whose reply was lost still waited, was never sent, its card's key was
// spent all the same, and the fight stood before the card with nothing more entered.
TEST_F(GameEventManagerTest, AnEntryMadeWhileAnotherWaitsForItsReplyGoesOnceThatOneHasEnded) {
    Script<Calls::OnClnEnterEvent>(Ok());
    ASSERT_EQ(mServer.Command("fault OnClnEnterEvent 1 drop"), "ok");
    // Two records of the same event differ in ClnIKey, which is how the last request tells the
    // second card from the first.
    const UserGameEventData lost = Fight();
    const UserGameEventData next = Fight();
    ASSERT_NE(lost.ClnIKey, next.ClnIKey);
    // Started without waiting for it: the dropped reply keeps this call open while the next entry
    // is made. Enter would have run it to its end first, and the two would never have met.
    API().StartRoutine(Events().TryDoClnEvent(lost));
    Enter(next);
    EXPECT_EQ(LastRequest<Calls::OnClnEnterEvent>()->EData.Value->ClnIKey, next.ClnIKey);
}

// The set-up of the test before, but with one record entered twice. The second entry must neither
// be sent once the first has ended nor tell the player anything.
TEST_F(GameEventManagerTest, ACardEnteredTwiceWhileItsEntryWaitsIsSentOnce) {
    Script<Calls::OnClnEnterEvent>(Ok());
    ASSERT_EQ(mServer.Command("fault OnClnEnterEvent 1 drop"), "ok");
    const UserGameEventData card = Fight();
    API().StartRoutine(Events().TryDoClnEvent(card));
    Enter(card);
    // The newline after the 1 makes the count exact, as a bare 1 would also match 10 or 12.
    EXPECT_THAT(mServer.Command("calls"), AllOf(HasSubstr("OnClnEnterEvent 1\n"), Not(HasSubstr("OnClnEnterEvent 2"))));
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

// The same reply is met twice, and the automatic fight's setting alone decides between the box and
// the skip. One purchase of three is used, so unlike the 10021 cases above there is something left
// to buy.
TEST_F(GameEventManagerTest, TheDailyLimitOffersThePurchaseOutsideAutoFightAndSkipsTheEventInIt) {
    Script<Calls::OnClnEnterEvent>(
        Fail(10021, Calls::Values(Calls::EventCountReply{.HasBuyCount = 1, .MaxBuyCount = 3})));
    const UserGameEventData boss = Events().MakeEventData(Key("关卡_1_4"), Key("首领战_朽木之王"));
    // Exactly the price worked out below, so the green cost text also covers the boundary: 30 held
    // against 30 asked is enough.
    User().CurDiamond = 30;
    Enter(boss);
    ASSERT_TRUE(IsOpen(ViewList::EventResetTipView));
    const auto box = API().ViewMgr->GetOpenViewByKey(ViewList::EventResetTipView)->Object().Get<EventResetTipView>();
    // The second purchase: 2^1.6 − 4 + 2 rounds to 1, times the row's 30, in diamonds, which the player holds; their
    // icon shows.
    EXPECT_EQ(box->costCountText->GetText(), "x30");
    EXPECT_EQ(box->costCountText->GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(box->awardItem->Object().IsActive());

    // Three purchases allowed less the one already made.
    EXPECT_EQ(box->ResetTimesText->GetText(), "剩余重置次数：2");
    Script<Calls::OnBuyEventCount>(Ok());
    box->Uix_OnOK();
    RunFrames();
    // The purchase names the event by its ID and not by the card, as the limit counts the event's
    // entries.
    EXPECT_EQ(LastRequest<Calls::OnBuyEventCount>()->EventID.Value, boss.EventID);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"数量已重置！"});

    API().SetMgr->SetIsAutoFight(true, "");
    // Drops what the first half sent, so that the list at the end belongs to the automatic fight
    // alone.
    mEvents.clear();
    Enter(boss);
    EXPECT_FALSE(IsOpen(ViewList::EventResetTipView));
    // The event is noted as complete for this automatic fight, and the view then moves on before
    // the buttons are released.
    EXPECT_THAT(API().SetMgr->HaveCompleteEvents(), ElementsAre(boss.EventID));
    EXPECT_THAT(mEvents, ElementsAre("OnMainViewAutoDragLeft", "OnResetEventBtnClickState"));
}

// The cost is checked before the call, so no reply is scripted. The buttons still have to be
// released, because the refusal happens after the tap.
TEST_F(GameEventManagerTest, AnEntryThatCannotBePaidIsNotSent) {
    User().CurPhysical = 1;
    Enter(Fight());
    EXPECT_FALSE(LastRequest<Calls::OnClnEnterEvent>().has_value());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"魔能不足"});
    EXPECT_THAT(mEvents, ElementsAre("OnResetEventBtnClickState"));
    EXPECT_FALSE(Events().CheckEventCostEnough(Key("战斗_1_1")));
}

// A puzzle card enters its event like any other; the server then opens the puzzle.
TEST_F(GameEventManagerTest, APuzzleCardEntersItsEvent) {
    Script<Calls::OnClnEnterEvent>(Ok());
    Enter(Events().MakeEventData(Key("解谜"), Key("解谜_冰上迷宫")));
    ASSERT_TRUE(LastRequest<Calls::OnClnEnterEvent>().has_value());
    EXPECT_EQ(LastRequest<Calls::OnClnEnterEvent>()->EData.Value->EventID, Key("解谜_冰上迷宫"));
}

// A tower floor of 0 is read as floor 1, while other values are kept as sent. A field left out of
// a push is not an error: the daily count is then empty, and the sweep data is present but allows
// no sweep.
TEST_F(GameEventManagerTest, PushesKeepTheirDefaults) {
    Push("OnEventInit", {{"FightTowerID", 0}, {"PuzzleID", 4}});
    EXPECT_EQ(Events().CurFightTowerID(), 1);
    EXPECT_EQ(Events().CurEventPuzzleID(), 4);
    EXPECT_FALSE(Events().UserEventDailyCount().has_value());
    ASSERT_TRUE(Events().UserEventSweepData().has_value());
    EXPECT_FALSE(Events().UserEventSweepData()->IsCanSweep(Key("战斗_1_1")));
    Push("OnFightTowerID", {{"FightTowerID", 5}});
    EXPECT_EQ(Events().CurFightTowerID(), 5);
    Push("OnUserEventCount", {{"UECount", UserGameEventDailyCount{.YMD = 20260101}}});
    EXPECT_EQ(Events().UserEventDailyCount()->YMD, 20260101);
    // A push without the count clears the one held rather than leaving the old one in place.
    Push("OnUserEventCount");
    EXPECT_FALSE(Events().UserEventDailyCount().has_value());
}

// The open event is kept from its push, with its check key, for the later pick. How the end looks
// depends on OverKind: 1005 opens no result screen, though the card's key is still noted as the
// last win, and 12 opens the screen for a loss.
TEST_F(GameEventManagerTest, SpecialEventsOpenTheirScreenAndAnEndAbove999ShowsNothing) {
    const UserGameEventData chest = Events().MakeEventData(Key("关卡_1_1"), Key("宝箱_暮色森林"));
    AwardResultData awards;
    awards.Gold = 30;
    Push("OnOpenSpecialEvent", {{"EData", chest}, {"CheckKey", "k1"}, {"Awards", awards}});
    RunFrames();
    EXPECT_TRUE(IsOpen(ViewList::CommonGetAwardView));
    EXPECT_EQ(Events().CurSpecialEvent().CheckKey, "k1");
    // The seal must still match after the record has travelled through the push.
    EXPECT_TRUE(Events().CurSpecialEvent().EData->CheckData(Events().CurSpecialEvent().EData->CkData));
    EXPECT_THAT(mEvents, ElementsAre("OnResetEventBtnClickState"));

    Push("OnSpecialEventOver", {{"EData", chest}, {"OverKind", 1005}});
    RunFrames();
    EXPECT_EQ(Events().LastWinEventDataClnKey, chest.ClnIKey);
    EXPECT_FALSE(IsOpen(ViewList::DungeonResultView));
    Push("OnSpecialEventOver", {{"EData", chest}, {"OverKind", 12}});
    RunFrames();
    EXPECT_TRUE(IsOpen(ViewList::DungeonResultLostView));

    // A pick for another event than the open one is not sent.
    Script<Calls::OnSpecialEventSelect>(Ok());
    // Fight makes a new record, which is not the open event. An accepting reply stands ready, so
    // only the manager's own check can keep the request from going out.
    Finish(Events().OnSpecialEventSelect(Fight(), 0, {}));
    EXPECT_FALSE(LastRequest<Calls::OnSpecialEventSelect>().has_value());
}

// CheckData compares the record with the seal that it carries in CkData, so a field changed after
// sealing would make this fail.
TEST_F(GameEventManagerTest, ARecordOfTheSampleTablesIsSealedAndHoldsItsMonsters) {
    const UserGameEventData record = Fight();
    EXPECT_TRUE(record.CheckData(record.CkData));
    EXPECT_EQ(record.RandomString.size(), 16u);
    EXPECT_GE(record.Power, 570);
    std::vector<int> levels;
    record.GetAllMonster([&](int, int npcid, int level, int) {
        EXPECT_NE(npcid, 0);
        levels.push_back(level);
    });
    // Without this, a record with no monsters would pass the loop below unchecked.
    ASSERT_FALSE(levels.empty());
    // The chapter's range 0|1 leaves out its upper end.
    for (int level : levels) EXPECT_EQ(level, 0);

    // Every chapter of the sample tables offers an event.
    for (const char* chapter : {"序章", "关卡_1_1", "关卡_3_4", "日常_切磋", "主事件_300秘境_第300章_01区"}) {
        EXPECT_TRUE(Events().MakeNewEventData(Key(chapter)).has_value()) << chapter;
    }

    // The tower gives the current floor, at the monsters' own levels.
    Push("OnFightTowerID", {{"FightTowerID", 3}});
    // The key asks for floor 1, but the record holds floor 3, the one just pushed: the current
    // floor replaces the one in the key. Chapter 0 yields no record at all.
    const auto tower = Events().MakeEventDataByChapterAndEvent(Key("主事件_110爬塔_第110章"), "爬塔_1");
    ASSERT_TRUE(tower.has_value());
    EXPECT_EQ(tower->EventID, Key("爬塔_3"));
    EXPECT_FALSE(Events().MakeEventDataByChapterAndEvent(0, "爬塔_1").has_value());
}

// Deals twelve cards three times from the same seeds, with 3, 40 and 0 foreign draws after each
// card. The cards stay equal only if they draw from EventRandom alone; one draw from either other
// generator would shift with the class.
TEST_F(GameEventManagerTest, OneSeedDealsOneAdventureWhicheverClassFightsBetweenTheCards) {
    // Each battle between two cards draws from the shared source and the application's generator as often as its
    // fighters' skills ask: a warrior's fights draw other numbers than an archer's.
    const auto deal = [&](UserWork work, int drawsABattle) {
        User().Work = work;
        // All three generators start afresh for each deal, so the number of draws between the
        // cards is what differs between the sources.
        QZBase::QZRandom::Seed(5);
        API().MyRandom = QZBase::RandomStream(5);
        EventRandom() = QZBase::RandomStream(6);
        // The last drawn events outlive a deal, and left in place they could steer the first cards
        // of the next one.
        Events().ForgetLastDrawnEvents();
        std::vector<std::string> cards;
        for (int card = 0; card < 12; ++card) {
            const auto record = Events().MakeNewEventData(Key("关卡_1_1"));
            // A short list is returned instead of failing here; the size check on the first deal
            // catches it, so that two empty deals cannot pass as equal.
            if (!record) return cards;
            // The text covers the key and the random string too, so these must come from the event
            // generator as well as the choice of event, awards and monsters.
            std::string seen = fmt::format("{} {} {} {} {}", record->ChapterID, record->EventID, record->ClnIKey,
                                           record->Power, record->RandomString);
            record->GetAllAward(
                [&](int, int kind, int id, int count) { seen += fmt::format(" a{}:{}:{}", kind, id, count); });
            record->GetAllMonster(
                [&](int, int id, int level, int count) { seen += fmt::format(" m{}:{}:{}", id, level, count); });
            cards.push_back(seen);
            for (int draw = 0; draw < drawsABattle; ++draw) {
                QZBase::QZRandom::NextInt(100);
                API().NextRandomInt(100);
            }
        }
        return cards;
    };
    const std::vector<std::string> archer = deal(UserWork::学士, 3);
    EXPECT_EQ(archer.size(), 12u);
    EXPECT_EQ(deal(UserWork::战士, 40), archer);
    EXPECT_EQ(deal(UserWork::刺客, 0), archer);
}

TEST_F(GameEventManagerTest, TheSweepBoxOffersWhatIsLeftOfTheDayAndNeedsATicketASweep) {
    const DateTime now = API().GetSvrTime();
    // Packs the server's date into one number, so that 1 January 2026 becomes 20260101, the form
    // that YMD has in the counts.
    const int today = now.Year() * 10000 + now.Month() * 100 + now.Day();
    const auto playedToday = [&](std::string_view event, int times, int ymd) {
        UserGameEventDailyCount counts{.Dic = QZBase::MemoryStreamIntDic(), .YMD = ymd};
        counts.Dic->Set(Key(event), times);
        Push("OnUserEventCount", {{"UECount", counts}});
    };
    const auto left = [](std::string_view event, std::string& tip) {
        return SweepEventTipView::RemainingSweeps(Events().MakeEventData(Key("关卡_1_1"), Key(event)), tip);
    };
    std::string tip;
    // The limit is three a day: 2 played leaves 1, and 4 played leaves 0 rather than −1, with a
    // tip that gives the reason.
    playedToday("日常_金币", 2, today);
    EXPECT_EQ(left("日常_金币", tip), 1);
    EXPECT_TRUE(tip.empty());
    playedToday("日常_金币", 4, today);
    EXPECT_EQ(left("日常_金币", tip), 0);
    EXPECT_EQ(tip, "本秘境今日挑战次数(3)已用完，重置后可再扫荡");
    // Counts of another day do not apply, so all three are left again. The number need not be a
    // real date, as on the first of a month; it just has to differ from today's.
    playedToday("日常_金币", 4, today - 1);
    EXPECT_EQ(left("日常_金币", tip), 3);
    EXPECT_EQ(left("奇遇_三张牌", tip), SweepEventTipView::kUnlimitedSweeps);

    User().ItemBag.SetMaxCount(10);
    User().ItemBag.AddItemToBag(std::make_shared<BagItem>(BagItem{Key(SweepEventTipViewItemBox::kTicket), 5}));
    API().ViewMgr->Open(ViewList::SweepEventTipView,
                        ViewParams::NotCloseOher(Events().MakeEventData(Key("关卡_1_4"), Key("首领战_朽木之王"))));
    RunFrames();
    const auto box = API().ViewMgr->GetOpenViewByKey(ViewList::SweepEventTipView)->Object().Get<SweepEventTipView>();
    ASSERT_TRUE(box && box->MainPanel);
    // The box starts at five sweeps, which the five tickets cover. The slider itself goes further,
    // so the ticket check happens on the click: six is refused with a message and no request.
    EXPECT_EQ(box->MainPanel->SelectedCount(), 5);
    EXPECT_FALSE(box->resetBtnObj->IsActive());
    box->MainPanel->Slider->SetValue(6);
    TakeMessages();
    box->MainPanel->Uix_OnClickSweepEvent();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"扫荡券数量不足"});
    EXPECT_FALSE(LastRequest<Calls::OnClnSweepingEvent>().has_value());

    box->MainPanel->Slider->SetValue(2);
    AwardResultData won;
    won.Gold = 40;
    Script<Calls::OnClnSweepingEvent>(Ok(Calls::OnClnSweepingEvent::Reply{.Awards = won}));
    box->MainPanel->Uix_OnClickSweepEvent();
    RunFrames(3);
    // The count sent is the slider's value at the click, and a successful sweep replaces the box
    // with the result screen.
    EXPECT_EQ(LastRequest<Calls::OnClnSweepingEvent>()->SweepCount.Value, 2);
    EXPECT_TRUE(IsOpen(ViewList::DungeonResultView));
    EXPECT_FALSE(IsOpen(ViewList::SweepEventTipView));
}

// The callback hears true the first time a key is seen and false for a repeat. Setting the
// automatic fight off forgets the keys, so the same one counts as new again.
TEST_F(GameEventManagerTest, AutoFightEntersARecordOnce) {
    std::vector<bool> answers;
    const auto note = [&](bool fresh) { answers.push_back(fresh); };
    Finish(Events().TryAutoFightEnter("a", note));
    Finish(Events().TryAutoFightEnter("a", note));
    API().SetMgr->SetIsAutoFight(false, "");
    Finish(Events().TryAutoFightEnter("a", note));
    EXPECT_THAT(answers, ElementsAre(true, false, true));
}

}  // namespace
}  // namespace QZ::Game
