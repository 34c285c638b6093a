/*
 * Drives the server's country trips as a logged-in client and checks replies, pushes and the saved
 * record. The fixture fills small tables whose outcomes are known, then creates a role with the
 * day's 20 trip points. A trip runs in a fixed order: prepare it, rescue the start, select a
 * successor, finish its three events by entering or skipping them, then rescue that stop, which
 * ends the trip and begins a cooldown. The saved State follows this path: 1 waits for a rescue, 2
 * for the choice of a successor, 0 for the events.
 */
#include "server/handlers/Trips.h"

#include <gtest/gtest.h>

#include "player/records/UserCountryTripsData.h"
#include "protocol/Battles.h"
#include "protocol/Events.h"
#include "protocol/RecordPushes.h"
#include "protocol/Trips.h"
#include "server/state/Rewards.h"
#include "staticdata/adventure/EventDropCenter.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::GameEventKind;
using Game::TripEventData;
using Game::UserCountryTripsData;
namespace TableDef = Game::TableDef;
namespace Calls = Game::Calls;

// Base of the trip tests. The constructor's order matters: table rows and parameters first, then
// the load notices and OnInit, and only then the role and its login, so that the role meets a
// server whose tables are already filled.
class TripsTest : public PlayerServer {
protected:
    TripsTest() {
        Row(TableDef::ITEM, "特殊物品_金币");
        Row(TableDef::ITEM, "hourglass");
        Row(TableDef::ITEM, "scout", {{Game::TABItem::Probability, "0.5"}});
        // The two counts are equal, so this award has no spread and the tests can ask for exactly
        // 50 gold from a rescue or a chest.
        Row(TableDef::DROP, "spoils",
            {{Game::TABDrop::Items, Game::DropTabData("items", "").Pack("Item:特殊物品_金币:100000:50:50", {})},
             {Game::TABDrop::MaxCount, 1}});
        Row(TableDef::NPC, "wolf");
        Row(TableDef::NPCMaker, "wolves",
            {{Game::TABNPCMaker::MaxCount, 2}, {Game::TABNPCMaker::NPCList, "1,wolf,100000,2,2"}});
        Row(TableDef::GAMEEVENT, "fight",
            {{Game::TABGameEvent::EventKind, static_cast<int>(GameEventKind::怪物)},
             {Game::TABGameEvent::EventMaker, "wolves"},
             {Game::TABGameEvent::Award, "spoils"}});
        // Differs from "fight" only in its EventKind, which alone decides that entering it pays at
        // once instead of starting a battle.
        Row(TableDef::GAMEEVENT, "chest",
            {{Game::TABGameEvent::EventKind, static_cast<int>(GameEventKind::宝箱)},
             {Game::TABGameEvent::EventMaker, "wolves"},
             {Game::TABGameEvent::Award, "spoils"}});
        // Three cards, of which the pick gives one.
        Row(TableDef::DROP, "three cards",
            {{Game::TABDrop::Items,
              Game::DropTabData("items", "")
                  .Pack("Item:特殊物品_金币:100000:30:30|Item:hourglass:100000:2:2|Item:scout:100000:1:1", {})},
             {Game::TABDrop::MaxCount, 3}});
        // The third kind: entering it only opens the cards, and the award waits for
        // OnSpecialEventSelect.
        Row(TableDef::GAMEEVENT, "cards",
            {{Game::TABGameEvent::EventKind, static_cast<int>(GameEventKind::三选一)},
             {Game::TABGameEvent::EventMaker, "wolves"},
             {Game::TABGameEvent::Award, "three cards"}});
        Row(TableDef::CHAPTER, "glade",
            {{Game::TABChapter::Chapter, 1001},
             {Game::TABChapter::AppendLv, "3|5"},
             {Game::TABChapter::Weight, 100000},
             {Game::TABChapter::EventPool, "fight:100000:|chest:100000:"}});
        // The start, whose rescue always takes, and its one successor, where the trip ends.
        Row(TableDef::CountryTrip, "次元_起点",
            {{Game::TABCountryTrip::Skey, "次元_起点"},
             {Game::TABCountryTrip::NextTrips, "次元_终点|次元_宝库|次元_牌桌"},
             {Game::TABCountryTrip::Awards, "trip awards"},
             {Game::TABCountryTrip::EventSys, "trip events"},
             {Game::TABCountryTrip::Probability, "1"}});
        // This stop and the two below name no NextTrips. With nowhere to go on to, the rescue of
        // such a stop is the last of its trip.
        Row(TableDef::CountryTrip, "次元_终点",
            {{Game::TABCountryTrip::Skey, "次元_终点"},
             {Game::TABCountryTrip::Awards, "trip awards"},
             {Game::TABCountryTrip::EventSys, "trip events"},
             {Game::TABCountryTrip::Probability, "1"}});
        // A stop whose events are chests.
        Row(TableDef::CountryTrip, "次元_宝库",
            {{Game::TABCountryTrip::Skey, "次元_宝库"},
             {Game::TABCountryTrip::Awards, "trip awards"},
             {Game::TABCountryTrip::EventSys, "trip chests"},
             {Game::TABCountryTrip::Probability, "1"}});
        // A stop whose events are cards.
        Row(TableDef::CountryTrip, "次元_牌桌",
            {{Game::TABCountryTrip::Skey, "次元_牌桌"},
             {Game::TABCountryTrip::Awards, "trip awards"},
             {Game::TABCountryTrip::EventSys, "trip cards"},
             {Game::TABCountryTrip::Probability, "1"}});
        // A stop's EventSys names one of these lists. Each holds a single event, so a stop's three
        // draws have only one possible outcome and the tests know the kind of event without
        // steering the randomness.
        Parameter("trip chests", "SYSNAME_PROBABILITY", "100:chest");
        Parameter("trip cards", "SYSNAME_PROBABILITY", "100:cards");
        Parameter("次元旅行_默认拯救次元", "STRING", "次元_起点");
        Parameter("trip awards", "INT_STRING", "99:spoils");
        Parameter("trip events", "SYSNAME_PROBABILITY", "100:fight");
        // The three costs differ, so a balance shows which action was charged: from 20 points a
        // rescue leaves 17, a skip then 15 and an entry then 14.
        Parameter("次元旅行_拯救次元消耗", "INT", "3");
        Parameter("次元旅行_挑战事件消耗", "INT", "1");
        Parameter("次元旅行_跳过事件消耗", "INT", "2");
        // Two rescues a day are just enough for one whole trip here, the start and one stop after
        // it.
        Parameter("次元旅行_每次限制拯救次数", "INT", "2");
        Parameter("次元旅行_旅行冷却分钟", "INT", "60");
        Parameter("次元旅行_重置冷却起始次数", "INT", "2");
        Parameter("次元旅行_重置购买时间", "ITEMCONVERTTOTIME", "1:hourglass:1:600");
        Parameter("次元旅行_援军", "STRINGLIST", "scout");
        Parameter("次元旅行_每日触手", "INT", "20");
        mServer.With([](LocalServer&) {
            // The chapter and event rows are complete by now. A row added to these tables further
            // down would come after the notices and OnInit.
            Game::Tables().NotifyTabLoadOK(TableDef::CHAPTER);
            Game::Tables().NotifyTabLoadOK(TableDef::GAMEEVENT);
            Game::EventDropCenter::Ins().OnInit();
            return 0;
        });
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
        // Gives the role its points for the day, from which the tests count. EXPECT is used
        // because GoogleTest's ASSERT macros return from the function and so cannot stand in a
        // constructor.
        EXPECT_EQ(Result(Call(Calls::OnCheckResetTripPoints{})), 1);
    }

    template <class Declared>
    Message Call(const Declared& call) {
        return mClient->CellCall(call);
    }
    // A reply without the field reads as 0, so 0 means that no error was named; the tests
    // therefore compare refusals with their exact codes.
    static int ErrNo(const Message& reply) { return reply.Find<int>("ErrNo").value_or(0); }
    // Reads the record anew at each use, so a test sees what the server stored and not merely what
    // it replied.
    UserCountryTripsData Trips() { return Saved(mUID).Trips; }
    int Points() { return Saved(mUID).TripPoints; }

    // Prepares, rescues the start and goes on to the stop, whose three events then wait.
    void ToEvents(const std::string& stop = "次元_终点") {
        // These steps build on each other: the start must be rescued before a successor can be
        // selected. The helper returns void because ASSERT needs that, and a failed ASSERT leaves
        // this helper only, not the test that called it.
        ASSERT_EQ(Result(Call(Calls::OnTryReadyToTrip{})), 1);
        ASSERT_EQ(Result(Call(Calls::OnTrySaveCountryTrip{.SelectHelper = Key("scout")})), 1);
        ASSERT_EQ(Result(Call(Calls::OnTrySelectCountryTrip{.SelectSkey = stop})), 1);
        // Takes away the pushes of the preparation, so that a test's next Settle shows what its
        // own calls caused.
        Settle(*mClient);
    }
    // Returns a copy of the saved event 1, 2 or 3; any other number gives the third. It
    // dereferences the trip and the event unchecked, so call it only while a trip is at a stop,
    // not after the last rescue.
    TripEventData Event(int n) {
        const Game::CurCountryTrip trip = *Trips().CurTrip;
        return *(n == 1 ? trip.Event1 : n == 2 ? trip.Event2 : trip.Event3);
    }
    // Enters the event and wins its battle as the client reports it; all that came after the report.
    std::vector<Message> Fight(const TripEventData& event) {
        EXPECT_EQ(Result(Call(Calls::OnClnEnterEvent{.EData = *event.Uged})), 1);
        // The battle's start message is needed to build the report that matches it. Without such a
        // push, at(0) throws and ends the test here.
        const Message start = Named(Settle(*mClient), "OnEventDungeon").at(0);
        EXPECT_EQ(Result(mClient->CellCall(std::string(Calls::OnDunOver::kFunction), SealedReport(start))), 1);
        return Settle(*mClient);
    }

    int mUID = 0;
    // Not owned: it points to the client that LogIn returned by reference.
    TestClient* mClient = nullptr;
};

// Follows the State from 1 (the start may be rescued) to 2 (a successor may be selected) and 0
// (events wait), and checks between the steps that a refused call changes no points.
TEST_F(TripsTest, APreparedTripRescuesItsStartWithAnOfferedHelperAndGoesOnToASuccessor) {
    EXPECT_EQ(Points(), 20);
    EXPECT_EQ(ErrNo(Call(Calls::OnTrySaveCountryTrip{.SelectHelper = 0})), 10010) << "no trip begun";
    EXPECT_EQ(ErrNo(Call(Calls::OnTrySelectCountryTrip{.SelectSkey = "次元_终点"})), 10010) << "no trip begun";

    const Message ready = Call(Calls::OnTryReadyToTrip{});
    ASSERT_EQ(Result(ready), 1);
    const auto prepared = Calls::ReplyOf<Calls::OnTryReadyToTrip>(ready).CountryTrips->value();
    // ASSERT, since the lines below dereference the trip.
    ASSERT_TRUE(prepared.CurTrip.has_value());
    EXPECT_EQ(prepared.CurTrip->CurTripSkey, "次元_起点");
    EXPECT_EQ(prepared.CurTrip->State, 1) << "the start waits at once to be rescued";
    EXPECT_THAT(prepared.CurTrip->HelperIkeyList, ElementsAre(Key("scout")));
    EXPECT_EQ(ErrNo(Call(Calls::OnTryReadyToTrip{})), 10011) << "a trip is under way";

    EXPECT_EQ(ErrNo(Call(Calls::OnTrySaveCountryTrip{.SelectHelper = Key("hourglass")})), 10011)
        << "a helper not offered";
    EXPECT_EQ(Points(), 20) << "nothing is spent on a refusal";

    const Message saved = Call(Calls::OnTrySaveCountryTrip{.SelectHelper = Key("scout")});
    ASSERT_EQ(Result(saved), 1);
    const auto rescue = Calls::ReplyOf<Calls::OnTrySaveCountryTrip>(saved);
    ASSERT_TRUE(rescue.ARD->has_value());
    EXPECT_EQ(rescue.ARD->value().Gold, 50);
    // State 2 and not the trip's end, because the start has successors to choose from.
    EXPECT_EQ(rescue.CountryTrips->value().CurTrip->State, 2);
    EXPECT_EQ(rescue.CountryTrips->value().AllSaveTimes, 1);
    // The day's rescue count comes as a push of its own beside the reply, and only once for the
    // rescue.
    const auto limit = Named(Settle(*mClient), "OnRefrashTripLimitData");
    ASSERT_EQ(limit.size(), 1u);
    EXPECT_EQ(Calls::Read<Calls::OnRefrashTripLimitData>(limit[0]).TripLimit->value().SaveCount, 1);
    // 20 points less the 3 of one rescue. The two refused rescues before it cost nothing.
    EXPECT_EQ(Points(), 17);
    EXPECT_EQ(Saved(mUID).Gold, 50);

    // The start is not in its own NextTrips, so it cannot be selected again.
    EXPECT_EQ(ErrNo(Call(Calls::OnTrySelectCountryTrip{.SelectSkey = "次元_起点"})), 10011) << "no successor";
    ASSERT_EQ(Result(Call(Calls::OnTrySelectCountryTrip{.SelectSkey = "次元_终点"})), 1);
    const Game::CurCountryTrip trip = *Trips().CurTrip;
    EXPECT_EQ(trip.CurTripSkey, "次元_终点");
    // The new stop cannot be rescued yet: its State stays 0 until its three events are done.
    EXPECT_EQ(trip.State, 0);
    for (const auto* event : {&trip.Event1, &trip.Event2, &trip.Event3}) {
        ASSERT_TRUE(event->has_value() && (*event)->Uged.has_value());
        EXPECT_EQ((*event)->Uged->EventID, Key("fight"));
        EXPECT_EQ((*event)->Uged->EventFlag, 1);
    }
}

// Takes the three events through a skip, a fight and a skip, for 17, 15, 14 and at last 12 points,
// and tries each finished event again. The State must turn from 0 to 1 with the third event, not
// before.
TEST_F(TripsTest, EachEventIsFoughtOrSkippedOnceAndTheStopIsThenRescued) {
    ToEvents();
    EXPECT_EQ(Points(), 17);

    ASSERT_EQ(Result(Call(Calls::OnTrySkipTripEvent{.TripEvent = Event(1)})), 1);
    const auto skipped = Named(Settle(*mClient), "OnCompleteTripEvent");
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(Calls::Read<Calls::OnCompleteTripEvent>(skipped[0]).CountryTrips->value().CurTrip->Event1->CompleteFlag,
              1);
    EXPECT_EQ(Points(), 15);
    // Repeating a skip has its own code, 10013, unlike the 10011 of an event that does not match.
    // An entry gives 11014 in both cases.
    EXPECT_EQ(ErrNo(Call(Calls::OnTrySkipTripEvent{.TripEvent = Event(1)})), 10013) << "skipped twice";
    EXPECT_EQ(ErrNo(Call(Calls::OnClnEnterEvent{.EData = *Event(1).Uged})), 11014) << "entered once skipped";

    // A fight: the trip's record follows the battle's end.
    const std::vector<Message> after = Fight(Event(2));
    // Names keeps the order of arrival, so comparing the two iterators compares when the pushes
    // came. Were OnDungeonOver absent, its iterator would be the end and the comparison would fail
    // too.
    const std::vector<std::string> names = Names(after);
    const auto over = std::ranges::find(names, "OnDungeonOver");
    const auto told = std::ranges::find(names, "OnCompleteTripEvent");
    ASSERT_NE(told, names.end());
    EXPECT_LT(over, told);
    EXPECT_EQ(Event(2).CompleteFlag, 1);
    EXPECT_EQ(Event(2).EnterNum, 1);
    EXPECT_EQ(Points(), 14);
    EXPECT_EQ(ErrNo(Call(Calls::OnClnEnterEvent{.EData = *Event(2).Uged})), 11014) << "fought twice";

    // An event that the client made up, or altered, is none of the stop's.
    Game::UserGameEventData forged = *Event(3).Uged;
    // One changed key is enough: the server compares the event sent to it with the one it stored,
    // so the other, still correct fields do not help.
    forged.ClnIKey += 1;
    EXPECT_EQ(ErrNo(Call(Calls::OnClnEnterEvent{.EData = forged})), 11014);
    TripEventData forgedSkip = Event(3);
    forgedSkip.Uged->ClnIKey += 1;
    EXPECT_EQ(ErrNo(Call(Calls::OnTrySkipTripEvent{.TripEvent = forgedSkip})), 10011);

    EXPECT_EQ(ErrNo(Call(Calls::OnTrySaveCountryTrip{.SelectHelper = 0})), 10010) << "an event still waits";
    ASSERT_EQ(Result(Call(Calls::OnTrySkipTripEvent{.TripEvent = Event(3)})), 1);
    // Skipping the last open event is what makes the stop ready for its rescue.
    EXPECT_EQ(Trips().CurTrip->State, 1);
}

// Entering a chest is the whole event: no battle and no report follow, yet the same
// OnCompleteTripEvent push closes it.
TEST_F(TripsTest, AChestOfAStopGivesWhatItHoldsAtItsEntryAndIsDone) {
    ASSERT_EQ(Result(Call(Calls::OnTryReadyToTrip{})), 1);
    ASSERT_EQ(Result(Call(Calls::OnTrySaveCountryTrip{.SelectHelper = 0})), 1);
    ASSERT_EQ(Result(Call(Calls::OnTrySelectCountryTrip{.SelectSkey = "次元_宝库"})), 1);
    Settle(*mClient);
    // Read after the start's rescue, which has already paid 50 gold, so that the later difference
    // is the chest's alone.
    const int gold = Saved(mUID).Gold;
    ASSERT_EQ(Result(Call(Calls::OnClnEnterEvent{.EData = *Event(1).Uged})), 1);
    const std::vector<std::string> names = Names(Settle(*mClient));
    const auto over = std::ranges::find(names, "OnSpecialEventOver");
    const auto told = std::ranges::find(names, "OnCompleteTripEvent");
    ASSERT_NE(told, names.end());
    EXPECT_LT(over, told);
    EXPECT_EQ(Event(1).CompleteFlag, 1);
    EXPECT_EQ(Saved(mUID).Gold, gold + 50);
    EXPECT_EQ(ErrNo(Call(Calls::OnClnEnterEvent{.EData = *Event(1).Uged})), 11014) << "opened twice";
}

// The cards are drawn before the event is entered and stay in the server's record. Entering it
// costs the point and brings a CheckKey; the pick needs this key and a card number from 0 to 2,
// and pays the stored card whatever the client sends along.
TEST_F(TripsTest, ACardOfAStopGivesThePickedCardOfItsOwnDrawOnce) {
    ToEvents("次元_牌桌");
    const Game::UserGameEventData drawn = *Event(1).Uged;
    std::vector<Game::DropResult> cards;
    // Collects the draw in its order, so that cards[i] is the card that Sel i picks. The first
    // argument is not needed for this.
    drawn.GetAllAward([&cards](int, int kind, int id, int count) {
        cards.push_back({static_cast<Game::DropKind>(kind), id, count});
    });
    ASSERT_EQ(cards.size(), 3u);
    ASSERT_EQ(Result(Call(Calls::OnClnEnterEvent{.EData = drawn})), 1);
    const auto opened = Named(Settle(*mClient), "OnOpenSpecialEvent");
    ASSERT_EQ(opened.size(), 1u);
    const std::string key = opened[0].Get<std::string>("CheckKey");
    EXPECT_EQ(Points(), 16) << "the entry's trip point";

    // A card that the client wrote itself gives nothing of its own: the pick is of the server's draw.
    Game::UserGameEventData altered = drawn;
    // The client's copy now claims 999 hourglasses. Even where the drawn card is the hourglass
    // itself, its count of 2 tells it from the altered one.
    altered.SetAward(1, static_cast<int>(Game::DropKind::Item), Key("hourglass"), 999);
    const auto pick = [&](const Game::UserGameEventData& event, int sel, const std::string& checkKey) {
        return Call(Calls::OnSpecialEventSelect{.EData = event, .Sel = sel, .CheckKey = checkKey});
    };
    const PlayerRecord before = Saved(mUID);
    // The numbers just outside the valid 0 to 2. They are refused for the card, with 10010, while
    // a wrong key gives 11010.
    for (const int forged : {-1, 3}) EXPECT_EQ(ErrNo(pick(drawn, forged, key)), 10010) << "no card " << forged;
    EXPECT_EQ(ErrNo(pick(drawn, 1, "forged")), 11010);
    EXPECT_THAT(Names(Settle(*mClient)), testing::Not(testing::Contains("OnCompleteTripEvent")));
    EXPECT_EQ(Saved(mUID).Gold, before.Gold);
    // Refused picks leave the event open, so the right key still works below.
    EXPECT_EQ(Event(1).CompleteFlag, 0);

    const Message picked = pick(altered, 1, key);
    ASSERT_EQ(Result(picked), 1);
    const auto shown = Calls::ReplyOf<Calls::OnSpecialEventSelect>(picked);
    // The reply shows all three cards, although only the picked one is paid.
    EXPECT_TRUE(shown.Awards1->has_value() && shown.Awards2->has_value() && shown.Awards3->has_value());
    const PlayerRecord after = Saved(mUID);
    // Gold is a field of the record and not a counted item, so its gain is measured apart from the
    // others.
    const auto gained = [&](int id) {
        return id == Key("特殊物品_金币") ? after.Gold - before.Gold : CountItems(after, id) - CountItems(before, id);
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gained(cards[i].ID), i == 1 ? cards[i].Count : 0) << "card " << i;
    const std::vector<std::string> names = Names(Settle(*mClient));
    const auto over = std::ranges::find(names, "OnSpecialEventOver");
    const auto told = std::ranges::find(names, "OnCompleteTripEvent");
    ASSERT_NE(told, names.end());
    EXPECT_LT(over, told);
    EXPECT_EQ(Event(1).CompleteFlag, 1);
    // The same code as for a wrong key: after the pick the old key no longer opens anything.
    EXPECT_EQ(ErrNo(pick(drawn, 0, key)), 11010) << "picked twice";
    EXPECT_EQ(ErrNo(Call(Calls::OnClnEnterEvent{.EData = drawn})), 11014) << "entered once picked";
}

// Puts the three events in different states before the day turns: the first is skipped, the second
// entered with its battle unreported, the third untouched. Only the third may lapse and be drawn
// again.
TEST_F(TripsTest, EventsNotEnteredLapseAtTheDaysTurnAndAreDrawnAgain) {
    EXPECT_EQ(ErrNo(Call(Calls::OnTryReGetEvent{})), 10010) << "no trip";
    ToEvents();
    ASSERT_EQ(Result(Call(Calls::OnTrySkipTripEvent{.TripEvent = Event(1)})), 1);
    ASSERT_EQ(Result(Call(Calls::OnClnEnterEvent{.EData = *Event(2).Uged})), 1);
    Settle(*mClient);
    // Copies from before the clock moves. Event() reads the current record and could not give the
    // lapsed event back later.
    const TripEventData skipped = Event(1);
    const TripEventData entered = Event(2);
    const TripEventData waiting = Event(3);
    const auto fetched = [&] {
        const Message reply = Call(Calls::OnTryGetUserTripsData{});
        return Calls::ReplyOf<Calls::OnTryGetUserTripsData>(reply).CountryTrips->value().CurTrip.value();
    };
    EXPECT_TRUE(fetched().Event3->Uged.has_value()) << "the same day";

    Command("clock +1d");
    const Game::CurCountryTrip lapsed = fetched();
    EXPECT_FALSE(lapsed.Event3->Uged.has_value());
    // The place of the event stays, emptied and not counted as done, so lapsing does not bring the
    // stop nearer to its rescue.
    EXPECT_EQ(lapsed.Event3->CompleteFlag, 0);
    EXPECT_EQ(lapsed.Event1->Uged->ClnIKey, skipped.Uged->ClnIKey) << "a done event stays";
    EXPECT_EQ(lapsed.Event2->Uged->ClnIKey, entered.Uged->ClnIKey) << "an entered one stays";
    // Read after the day's turn, so the checks below compare only what the refusals and the new
    // draw do to the points.
    const int points = Points();
    EXPECT_EQ(ErrNo(Call(Calls::OnClnEnterEvent{.EData = *waiting.Uged})), 11014) << "a lapsed event";
    EXPECT_EQ(ErrNo(Call(Calls::OnTrySkipTripEvent{.TripEvent = waiting})), 10011);
    EXPECT_EQ(Points(), points);

    const Message again = Call(Calls::OnTryReGetEvent{});
    ASSERT_EQ(Result(again), 1);
    const Game::CurCountryTrip drawn =
        Calls::ReplyOf<Calls::OnTryReGetEvent>(again).CountryTrips->value().CurTrip.value();
    ASSERT_TRUE(drawn.Event3->Uged.has_value());
    // The new draw is the same kind of event under a new key, so a copy of the lapsed one cannot
    // stand for it.
    EXPECT_NE(drawn.Event3->Uged->ClnIKey, waiting.Uged->ClnIKey);
    EXPECT_EQ(drawn.Event3->Uged->EventFlag, 1);
    EXPECT_EQ(drawn.Event2->Uged->ClnIKey, entered.Uged->ClnIKey);
    EXPECT_EQ(Points(), points) << "drawing again is free";
    ASSERT_EQ(Result(Call(Calls::OnTrySkipTripEvent{.TripEvent = Event(3)})), 1);
    // An event that was entered but never finished can still be skipped, so an abandoned battle
    // does not block the stop.
    ASSERT_EQ(Result(Call(Calls::OnTrySkipTripEvent{.TripEvent = Event(2)})), 1);
    EXPECT_EQ(ErrNo(Call(Calls::OnTryReGetEvent{})), 10010) << "the stop waits to be rescued";
}

// Points run from 17 to 11 over three skips at 2 each. The second rescue then clears the trip and
// sets the time from which the next may start.
TEST_F(TripsTest, TheLastRescueEndsTheTripAndTheCooldownIsBoughtOffForItsPrice) {
    ToEvents();
    // Event(n) is read anew in each round, so each skip sends the event as it is stored at that
    // moment.
    for (int n = 1; n <= 3; ++n) ASSERT_EQ(Result(Call(Calls::OnTrySkipTripEvent{.TripEvent = Event(n)})), 1);
    EXPECT_EQ(Points(), 11);
    ASSERT_EQ(Result(Call(Calls::OnTrySaveCountryTrip{.SelectHelper = 0})), 1);
    const UserCountryTripsData ended = Trips();
    EXPECT_FALSE(ended.CurTrip.has_value());
    EXPECT_EQ(ended.AllSaveTimes, 2);
    EXPECT_FALSE(ended.CanStartTime.empty());
    EXPECT_EQ(ErrNo(Call(Calls::OnTryReadyToTrip{})), 10012) << "cooling down";

    // An hour left costs six hourglasses, which the role does not have yet.
    EXPECT_EQ(ErrNo(Call(Calls::OnTryResetTripCD{})), 10014);
    // 60 minutes are 3600 seconds, and one hourglass for each 600 makes six. Granting seven leaves
    // one over, which shows the exact price.
    Command(fmt::format("grant {} item hourglass 7", mUID));
    ASSERT_EQ(Result(Call(Calls::OnTryResetTripCD{})), 1);
    EXPECT_EQ(ErrNo(Call(Calls::OnTryResetTripCD{})), 10011) << "no cooldown left";
    ASSERT_EQ(Result(Call(Calls::OnTryReadyToTrip{})), 1);
    // The one left also shows that the refused second reset took nothing.
    EXPECT_EQ(CountItems(Saved(mUID), Key("hourglass")), 1);
}

// The rescue's State is right throughout, so each refusal here comes from the points or the day's
// cap and not from the trip.
TEST_F(TripsTest, RescuesStopAtTheDaysCapAndWithoutPointsAndPointsComeOnceADay) {
    ASSERT_EQ(Result(Call(Calls::OnTryReadyToTrip{})), 1);
    PlayerRecord record = Saved(mUID);
    // One point below the price of 3.
    record.TripPoints = 2;
    Save(mUID, record);
    const Message poor = Call(Calls::OnTrySaveCountryTrip{.SelectHelper = 0});
    EXPECT_EQ(ErrNo(poor), 10020);
    EXPECT_TRUE(poor.Get<UserCountryTripsData>("CountryTrips").has_value()) << "the refusal carries the trip";
    EXPECT_EQ(ErrNo(Call(Calls::OnTrySkipTripEvent{.TripEvent = TripEventData{}})), 10010);

    // The call succeeds even when the day's points were already given; it then simply adds none.
    EXPECT_EQ(Result(Call(Calls::OnCheckResetTripPoints{})), 1);
    EXPECT_EQ(Points(), 2) << "the day's points were given";
    Command("clock +1d");
    EXPECT_EQ(Result(Call(Calls::OnCheckResetTripPoints{})), 1);
    // The points are set to 20 and not added to the 2 left over, which would make 22.
    EXPECT_EQ(Points(), 20);

    // Loaded again before it is changed: saving the older copy would put the 2 points back.
    record = Saved(mUID);
    // The count holds for the day it is stamped with. Two rescues dated today meet the cap of 2,
    // so the next is refused although 20 points are there.
    record.TripLimit = {.CurDateStr = mServer.With([](LocalServer& server) { return server.Now().ToString(); }),
                        .SaveCount = 2};
    Save(mUID, record);
    EXPECT_EQ(ErrNo(Call(Calls::OnTrySaveCountryTrip{.SelectHelper = 0})), 10022);
    EXPECT_EQ(Points(), 20);
    record.TripLimit.CurDateStr = "not a day";
    Save(mUID, record);
    EXPECT_EQ(Result(Call(Calls::OnTrySaveCountryTrip{.SelectHelper = 0})), 1) << "an unreadable day counts none";
}

}  // namespace
}  // namespace QZ::Server
