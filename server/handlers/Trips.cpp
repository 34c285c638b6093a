// The dimension trips. A role prepares a trip at the start stop, which waits at once to be rescued; a rescue, for trip
// points and within the day's count, takes at the stop's chance with the helper's added, and leads on to a choice among
// the stop's successors, where three events wait. Each is fought (an adventure event, `Events.cpp`) or skipped for
// trip points; the three done, the stop waits to be rescued. A rescue at a stop without successors ends the trip, and
// the next may start once the cooldown has passed, which a role with enough rescues may buy off.
#include "server/handlers/Trips.h"

#include <algorithm>
#include <array>
#include <chrono>

#include <fmt/format.h>

#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "protocol/RecordPushes.h"
#include "protocol/Trips.h"
#include "server/core/Console.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "staticdata/adventure/EventDropCenter.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "staticdata/monsters/NPCMakerStaticInfo.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TabCell.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {

using namespace Game;
using QZBase::DateTime;
using QZBase::StringEx::ToInt;

namespace {

// The refusal codes are read per call, so one number has several meanings: 10011 is kNotReady,
// kNoHelper, kNoSuchEvent or kNoCooldown depending on the call that returns it. A new code has to
// be unique only within its own call.
constexpr int kBadData = 10010;
constexpr int kNotReady = 10011;
constexpr int kCooling = 10012;
// Of a rescue.
constexpr int kNoHelper = 10011;
constexpr int kNoStop = 10013;
constexpr int kNoPoints = 10020;
constexpr int kDailyCap = 10022;
// Of a skip.
constexpr int kNoSuchEvent = 10011;
constexpr int kNotEvents = 10012;
constexpr int kEventDone = 10013;
constexpr int kSkipPoints = 10014;
// Of the cooldown's price.
constexpr int kNoCooldown = 10011;
constexpr int kTooFewSaves = 10012;
constexpr int kNoMaterial = 10014;
// Of the events of a stop.
constexpr int kNoLibrary = 10016;
constexpr int kNoEvent = 10017;
// Of an entry into an event.
constexpr int kEntered = 11014;
constexpr int kEntryPoints = 12026;

// The states of the current stop, kept in the role's record. A chosen stop goes from kEventsDue to
// kToRescue when its three events are done, and to kRescued when a rescue takes; choosing the next
// stop returns to kEventsDue. The start stop has no events and begins at kToRescue.
constexpr int kEventsDue = 0;
constexpr int kToRescue = 1;
constexpr int kRescued = 2;

constexpr char kStart[] = "次元旅行_默认拯救次元";
constexpr char kCooldown[] = "次元旅行_旅行冷却分钟";
constexpr char kDailyPoints[] = "次元旅行_每日触手";
constexpr char kHelpers[] = "次元旅行_援军";

int StopKey(const std::string& skey) { return ToInt(skey); }

// A trip whose stop key is empty counts as no trip, so callers may use CurTrip without a further
// check once this returns true.
bool Underway(const UserCountryTripsData& trips) { return trips.CurTrip && !trips.CurTrip->CurTripSkey.empty(); }

// An empty or unreadable time yields a default DateTime instead of a refusal.
DateTime StartsAt(const UserCountryTripsData& trips) {
    return DateTime::Parse(trips.CanStartTime).value_or(DateTime{});
}

// A parameter below 1 falls back to 10 rescues a day, so a zero in the table does not close
// rescues.
int SavesAllowed() {
    const int most = Tables().GetParameter<int>("次元旅行_每次限制拯救次数");
    return most < 1 ? 10 : most;
}

// The role's rescues of today: none when the record is of an earlier day or unreadable.
int SavesToday(const SaveTripTimeLimit& limit, DateTime now) {
    // Nothing clears the count when the day turns. An older record simply reads as 0, and the next
    // rescue overwrites it with the new date and a count of 1.
    const std::optional<DateTime> day = DateTime::Parse(limit.CurDateStr);
    return day && TableDef::IsSameDay(*day, now) ? limit.SaveCount : 0;
}

// The balance is checked before the subtraction, so a refused payment leaves the points as they
// were and the result cannot fall below zero.
void TakePoints(PlayerRecord& record, int points, int errNo) {
    Require(record.TripPoints >= points, errNo);
    record.TripPoints -= points;
}

// The first chapter of the story whose pool holds the event, which gives its monsters their levels; 0 for none.
int ChapterOf(int eventId) {
    // The lowest chapter number wins, whatever order the table is visited in: if chapters numbered
    // 5 and then 3 both hold the event, the second replaces the first. An id of 0 marks that none
    // has been found yet.
    int chapterId = 0;
    int number = 0;
    Tables().ForAllTable(TableDef::CHAPTER, [&](int id, const TabRow&) {
        const EPChapter* chapter = EventDropCenter::Ins().GetChapter(id);
        if (!chapter || std::ranges::find(chapter->AllEvent(), eventId, &EPEvent::EventID) == chapter->AllEvent().end())
            return;
        const int n = TableDef::GetTableInt(TableDef::CHAPTER, id, TABChapter::Chapter);
        if (chapterId == 0 || n < number) {
            chapterId = id;
            number = n;
        }
    });
    return chapterId;
}

// An adventure event of a trip, made and sealed here: the awards that its drop row rolls, the monsters of its makers at
// its chapter's levels.
UserGameEventData MakeTripEvent(int eventId) {
    // ClnIKey is drawn at random and is the handle by which FindEvent later matches a request to
    // this event. EventFlag must not be 0, since FinishTripEvent passes over events with that
    // flag.
    UserGameEventData event{
        .ChapterID = ChapterOf(eventId), .EventID = eventId, .EventFlag = 1, .ClnIKey = QZBase::QZRandom::NextInt()};
    const int power = TableDef::GetTableInt(TableDef::GAMEEVENT, eventId, TABGameEvent::Power);
    event.Power = std::max(power, 0);
    int index = 0;
    for (const DropResult& award :
         RollDrop(TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::Award))) {
        // The index advances only for awards that are kept, so dropped entries leave no gaps
        // between the award slots.
        if (award.ID != 0 && award.Count > 0)
            event.SetAward(index++, static_cast<int>(award.Kind), award.ID, award.Count);
    }
    const auto range =
        platform::Split(TableDef::GetTableString(TableDef::CHAPTER, event.ChapterID, TABChapter::AppendLv), "|");
    // AppendLv has the form low|high. Fewer than two parts give level 0 for both, and a high below
    // low is raised to it: "12|8" becomes 12 and 12, so every monster gets level 12.
    const int low = range.size() >= 2 ? platform::ParseInt(range[0]).value_or(0) : 0;
    const int high = range.size() >= 2 ? std::max(low, platform::ParseInt(range[1]).value_or(0)) : 0;
    const GameEventKind kind = GameEventStaticInfo::Get(eventId).EKind;
    int monster = 0;
    int window = 0;
    const std::string makers = TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::EventMaker);
    for (const std::string& key : platform::Split(makers, "|", platform::EmptyPieces::Drop)) {
        // A maker key without a table row is passed over, and the event is built from the
        // remaining makers.
        if (!Tables().HasTab(TableDef::NPCMaker, ToInt(key))) continue;
        for (const NPCMakerStaticInfo::Result& row : NPCMakerStaticInfo::Get(ToInt(key)).MakeNPCList()) {
            // A row with both player powers set describes a window of power and adds no monster.
            // Windows and monsters are counted separately, so each list is filled from 0 without
            // gaps even when the rows are mixed.
            if (row.MinPlayerPower != 0 && row.MaxPlayerPower != 0) {
                event.SetPlayerPower(window++, row.MinPlayerPower, row.MaxPlayerPower);
            } else {
                // The random draw is made only when high is above low, so it never gets an empty
                // or reversed range. Events of the kind 爬塔 take the low level without a draw.
                const int level =
                    kind == GameEventKind::爬塔 || high <= low ? low : QZBase::QZRandom::NextInt(low, high);
                event.SetMonster(monster++, row.NPCID, level, row.Count);
            }
        }
    }
    // This comes last, once the awards, windows and monsters are set; a field changed after it
    // would not be part of what was sealed.
    event.MakeCheckData(nullptr);
    return event;
}

// One event drawn from the stop's library by weight.
TripEventData DrawEvent(const CountryTripStaticInfo& stop) {
    // ChapterEventSys is not the list itself but the name of the parameter that holds the stop's
    // events with their weights.
    const auto library =
        Tables().GetParameter<SqlTabParameterDataTypeStringProbabilityList::Value>(stop.ChapterEventSys);
    Require(library && !library->empty(), kNoLibrary);
    // Negative weights count as 0 both in this sum and in the walk below. The two must treat them
    // alike, or the roll would no longer fit the entries.
    int total = 0;
    for (const StringProbabilityVO& entry : *library) total += std::max(entry.Probability, 0);
    Require(total > 0, kNoLibrary);
    // Each weight is subtracted until the roll turns negative. With weights 30, 50 and 20 the
    // total is 100: a roll of 29 becomes -1 at the first entry and picks it, while 30 becomes 0
    // there, then -50, and picks the second. An entry of weight 0 cannot be picked.
    int roll = QZBase::QZRandom::NextInt(total);
    for (const StringProbabilityVO& entry : *library) {
        roll -= std::max(entry.Probability, 0);
        if (roll >= 0) continue;
        const int eventId = ToInt(entry.System);
        Require(Tables().HasTab(TableDef::GAMEEVENT, eventId), kNoEvent);
        return {.Uged = MakeTripEvent(eventId)};
    }
    // A roll below the total always ends inside the loop, so this line only closes the path that
    // the walk should not take.
    Require(false, kNoLibrary);
    return {};
}

// The stop's three events, in order.
std::array<std::optional<TripEventData>*, 3> Events(CurCountryTrip& trip) {
    // The pointers lead into the trip itself, so callers can replace or empty an event in place.
    // They are good only while that trip exists and is not moved.
    return {&trip.Event1, &trip.Event2, &trip.Event3};
}

// After an event is done: with all three done the stop waits to be rescued.
void AfterEvent(CurCountryTrip& trip) {
    // A missing event counts as not done, and so does a lapsed one, because lapsing leaves its
    // CompleteFlag at 0. The stop therefore cannot be rescued until such an event is drawn again
    // and done.
    const auto events = Events(trip);
    const bool allDone = std::ranges::all_of(
        events, [](const auto* event) { return event->has_value() && (*event)->CompleteFlag == 1; });
    if (allDone) trip.State = kToRescue;
}

// The event of the current stop that `clnKey` names, while its events are due.
TripEventData* FindEvent(UserCountryTripsData& trips, int clnKey) {
    // Outside kEventsDue nothing is found, even if the key matches an event still stored in the
    // trip. A lapsed event has no Uged and cannot match either. The result points into the role's
    // record, so changes made through it are changes to the record.
    if (!Underway(trips) || trips.CurTrip->State != kEventsDue) return nullptr;
    for (std::optional<TripEventData>* event : Events(*trips.CurTrip)) {
        if (event->has_value() && (*event)->Uged && (*event)->Uged->ClnIKey == clnKey) return &**event;
    }
    return nullptr;
}

Calls::TripsReply Reply(const PlayerRecord& record) { return {.CountryTrips = record.Trips}; }

// ---- The calls

Message GetTrips(Call& call, Player& player) {
    // Lapsing is done when the record is read, not by a timer, so it must come before the reply is
    // built or the client would be shown yesterday's events.
    LapseTripEvents(*player, call.Server.Now());
    return Ok(Reply(*player));
}

Message ReadyToTrip(Call& call, Player& player) {
    UserCountryTripsData& trips = player->Trips;
    // One trip at a time: a second start would replace CurTrip and lose the progress of the first.
    Require(!Underway(trips), kNotReady);
    Require(call.Server.Now() >= StartsAt(trips), kCooling);
    const std::string start = Tables().GetParameter<std::string>(kStart).value_or("");
    Require(!start.empty() && Tables().HasTab(TableDef::CountryTrip, StopKey(start)), kBadData);
    const CountryTripStaticInfo& stop = CountryTripStaticInfo::Get(StopKey(start));
    // No events are drawn for the start stop, so its first rescue needs nothing but trip points
    // and a place in the day's count.
    CurCountryTrip trip{.CurTripSkey = start, .State = kToRescue, .Probability = stop.Probability};
    const auto helpers = Tables().GetParameter<std::vector<std::string>>(kHelpers).value_or(std::vector<std::string>());
    // The helpers are fixed for the whole trip here, and SaveTrip accepts only those in this list.
    // Names without an item row are left out.
    for (const std::string& helper : helpers) {
        if (Tables().HasTab(TableDef::ITEM, ToInt(helper))) trip.HelperIkeyList.push_back(ToInt(helper));
    }
    trips.CurTrip = trip;
    const std::optional<RoleAttributes> attributes = call.Server.State<Players>().Attributes(player.UID());
    // The power is noted once, at the start; a role without attributes gets 0.
    trips.CurPower = attributes ? attributes->Power : 0;
    return Ok(Reply(*player));
}

Message SelectTrip(const Calls::OnTrySelectCountryTrip& request, Call& call, Player& player) {
    UserCountryTripsData& trips = player->Trips;
    // Only a rescued stop can be left, so neither the events nor the rescue of a stop can be
    // passed over by choosing the next one.
    Require(Underway(trips) && trips.CurTrip->State == kRescued, kBadData);
    CurCountryTrip& trip = *trips.CurTrip;
    const std::string& chosen = *request.SelectSkey;
    // The choice comes from the client and is checked against the successors of the current stop
    // before the key is used to look up the new one.
    Require(CountryTripStaticInfo::Get(StopKey(trip.CurTripSkey)).IsNext(chosen), kNotReady);
    Require(Tables().HasTab(TableDef::CountryTrip, StopKey(chosen)), kNotReady);
    const CountryTripStaticInfo& stop = CountryTripStaticInfo::Get(StopKey(chosen));
    trip.CurTripSkey = chosen;
    trip.State = kEventsDue;
    // Failed tries are counted per stop, so the count starts again here.
    trip.SaveNum = 0;
    trip.Probability = stop.Probability;
    for (std::optional<TripEventData>* event : Events(trip)) *event = DrawEvent(stop);
    // One time serves all three events; LapseTripEvents compares it with the clock to tell whether
    // they are of an earlier day.
    player->TripEventsDrawn = call.Server.Now().ToString();
    return Ok(Reply(*player));
}

Message SaveTrip(const Calls::OnTrySaveCountryTrip& request, Call& call, Player& player) {
    UserCountryTripsData& trips = player->Trips;
    Require(Underway(trips) && trips.CurTrip->State == kToRescue, kBadData);
    CurCountryTrip& trip = *trips.CurTrip;
    const int stopKey = StopKey(trip.CurTripSkey);
    Require(Tables().HasTab(TableDef::CountryTrip, stopKey), kNoStop);
    const int helper = *request.SelectHelper;
    Require(helper == 0 || std::ranges::find(trip.HelperIkeyList, helper) != trip.HelperIkeyList.end(), kNoHelper);
    const DateTime now = call.Server.Now();
    const int today = SavesToday(player->TripLimit, now);
    // This refusal and the next carry the role's trips back with the code, and both come before
    // anything is spent.
    if (today >= SavesAllowed()) return Fail(kDailyCap, Calls::Values(Reply(*player)));
    const int price = CountryTripStaticInfo::Price("次元旅行_拯救次元消耗");
    if (player->TripPoints < price) return Fail(kNoPoints, Calls::Values(Reply(*player)));
    player->TripPoints -= price;
    // Points and count are spent before the chance is rolled, so a failed try costs as much as a
    // successful one and also uses up one of the day's rescues.
    player->TripLimit = {.CurDateStr = now.ToString(), .SaveCount = today + 1};
    PushAfterReply(call.From, Calls::OnRefrashTripLimitData{.TripLimit = player->TripLimit});

    // The helper's chance is added, not multiplied: a stop at 0.25 with a helper of 0.25 has 0.5,
    // and a roll of 0.5 or more fails.
    const float chance = trip.Probability + (helper != 0 ? CountryTripStaticInfo::HelperChance(helper) : 0.0f);
    // A failed roll is still an Ok reply, only without awards. The state stays kToRescue, so the
    // role may try again at once.
    if (QZBase::QZRandom::NextFloat() >= chance) {
        ++trip.SaveNum;
        return Ok(Calls::OnTrySaveCountryTrip::Reply{.CountryTrips = trips});
    }
    const CountryTripStaticInfo& stop = CountryTripStaticInfo::Get(stopKey);
    // The drop is chosen by the number of rescues before this one, so the role's first rescue asks
    // for the drop of 0. Raising AllSaveTimes earlier would shift every award by one.
    const std::string drop = stop.AwardDrop(trips.AllSaveTimes);
    const AwardResultData awards = Grant(call.Server, player, RollDrop(drop));
    ++trips.AllSaveTimes;
    trip.HaveSaveIkeyList.push_back(stopKey);
    trip.SaveNum = 0;
    trip.State = kRescued;
    if (stop.NextTripsList.empty()) {
        // The last stop of its road: the trip is over, and the next waits out the cooldown.
        trips.CurTrip.reset();
        // The variable trip refers into CurTrip, which has just been emptied, so nothing from here
        // on may use it. A negative cooldown counts as 0; a cooldown of 30 for a rescue at 12:00
        // gives 12:30.
        trips.CanStartTime =
            (now + std::chrono::minutes(std::max(Tables().GetParameter<int>(kCooldown), 0))).ToString();
    }
    return Ok(Calls::OnTrySaveCountryTrip::Reply{.ARD = awards, .CountryTrips = trips});
}

Message SkipEvent(const Calls::OnTrySkipTripEvent& request, Call& call, Player& player) {
    // Only the ClnIKey of the sent event is used; whether it is done is read from the server's
    // record.
    const std::optional<TripEventData>& sent = *request.TripEvent;
    Require(sent && sent->Uged, kBadData);
    UserCountryTripsData& trips = player->Trips;
    Require(Underway(trips), kBadData);
    // Lapsing first means that an event of an earlier day that was not entered is no longer found
    // below, and no points are taken for skipping it.
    LapseTripEvents(*player, call.Server.Now());
    Require(trips.CurTrip->State == kEventsDue, kNotEvents);
    TripEventData* event = FindEvent(trips, sent->Uged->ClnIKey);
    Require(event != nullptr, kNoSuchEvent);
    Require(event->CompleteFlag == 0, kEventDone);
    // The payment follows all the checks on the event, so a refused skip costs nothing.
    TakePoints(*player, CountryTripStaticInfo::Price("次元旅行_跳过事件消耗"), kSkipPoints);
    event->CompleteFlag = 1;
    AfterEvent(*trips.CurTrip);
    // The reply itself is empty; the push carries the changed trips, including the move to
    // kToRescue if this was the last event.
    PushAfterReply(call.From, Calls::OnCompleteTripEvent{.CountryTrips = trips});
    return Ok();
}

// Draws again the stop's events that have not been entered, such as those that lapsed.
Message ReGetEvent(Call& call, Player& player) {
    UserCountryTripsData& trips = player->Trips;
    Require(Underway(trips) && trips.CurTrip->State == kEventsDue, kBadData);
    const CountryTripStaticInfo& stop = CountryTripStaticInfo::Get(StopKey(trips.CurTrip->CurTripSkey));
    int drawn = 0;
    for (std::optional<TripEventData>* event : Events(*trips.CurTrip)) {
        // Done or entered events are kept, since the role has already paid for an entry or
        // finished them. The others are replaced whether they have lapsed or not.
        if (event->has_value() && ((*event)->CompleteFlag == 1 || (*event)->EnterNum > 0)) continue;
        *event = DrawEvent(stop);
        ++drawn;
    }
    // With all three events entered or done there is nothing to draw, and the call is refused
    // before the draw time is touched.
    Require(drawn > 0, kNotReady);
    player->TripEventsDrawn = call.Server.Now().ToString();
    return Ok(Reply(*player));
}

// Buys off the rest of the cooldown: so much of the item for every span begun.
Message ResetCooldown(Call& call, Player& player) {
    UserCountryTripsData& trips = player->Trips;
    const DateTime now = call.Server.Now();
    const DateTime starts = StartsAt(trips);
    Require(!Underway(trips) && now < starts, kNoCooldown);
    // The number of rescues a role needs, over all its trips, before it may buy. A negative
    // parameter falls back to 6, while 0 lets every role buy.
    int from = Tables().GetParameter<int>("次元旅行_重置冷却起始次数");
    if (from < 0) from = 6;
    Require(trips.AllSaveTimes >= from, kTooFewSaves);
    const auto price =
        STPItemToTime::AnalyzeData(CellText(Tables().GetParameter<std::string>("次元旅行_重置购买时间").value_or("")));
    Require(price.CostCount > 0 && price.TimeSec > 0 && !price.SysName.empty(), kBadData);
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(starts - now).count();
    // Rounds up to whole spans. With 3700 seconds left, a span of 600 and a cost of 5, (3700 +
    // 599) / 600 gives 7 spans and a cost of 35.
    const int cost = static_cast<int>((left + price.TimeSec - 1) / price.TimeSec) * price.CostCount;
    // Kinds 1000 and 1001 are paid in currency; for any other kind SysName is read as the id of
    // the item to take.
    if (price.Kind == 1000) {
        Pay(*player, CurrencyType::Gold, cost);
    } else if (price.Kind == 1001) {
        Pay(*player, CurrencyType::Diamonds, cost);
    } else {
        TakeItems(*player, ToInt(price.SysName), cost, kNoMaterial);
    }
    // ReadyToTrip accepts a time equal to now, so a trip can start at once.
    trips.CanStartTime = now.ToString();
    return Ok(Reply(*player));
}

// The day's trip points, once a server day: the role keeps more when it has more.
Message ResetTripPoints(Call& call, Player& player) {
    const DateTime now = call.Server.Now();
    const std::optional<DateTime> given = DateTime::Parse(player->TripPointsGiven);
    if (given && TableDef::IsSameDay(*given, now)) return Ok();
    // The points are filled up, not added: with a daily 50, a role with 30 goes to 50 and one with
    // 70 stays at 70. The day is marked as given in both cases.
    player->TripPoints = std::max(player->TripPoints, std::max(Tables().GetParameter<int>(kDailyPoints), 0));
    player->TripPointsGiven = now.ToString();
    return Ok();
}

std::string TripCommand(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    // The role is looked up before Player is built for it, so a mistyped uid ends in an error
    // message.
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    const std::string what = arguments.AtEnd() ? std::string() : arguments.Word();
    Player player(server, uid);
    UserCountryTripsData& trips = player->Trips;
    if (what == "points") {
        player->TripPoints = std::max(arguments.Int(), 0);
    } else if (what == "end") {
        // Ending a trip by command sets the same cooldown as a rescue at a last stop, but grants
        // no award and leaves AllSaveTimes alone.
        if (!Underway(trips)) throw CommandError("no trip is under way");
        trips.CurTrip.reset();
        trips.CanStartTime =
            (server.Now() + std::chrono::minutes(std::max(Tables().GetParameter<int>(kCooldown), 0))).ToString();
    } else if (!what.empty()) {
        throw CommandError(fmt::format("no such change {}", what));
    }
    // Errors are thrown before this point, so a refused command saves nothing. The text below is
    // built afterwards and shows the state after the change; without a further word the command
    // only reports.
    player.Save();
    if (!Underway(trips))
        return fmt::format("no trip, {} rescues, {} points, may start {}", trips.AllSaveTimes, player->TripPoints,
                           trips.CanStartTime.empty() ? "now" : trips.CanStartTime);
    const CurCountryTrip& trip = *trips.CurTrip;
    int done = 0;
    for (const auto* event : {&trip.Event1, &trip.Event2, &trip.Event3}) done += *event && (*event)->CompleteFlag == 1;
    return fmt::format("at {} in state {}, {} of 3 events done, {} tries, {} rescues, {} points", trip.CurTripSkey,
                       trip.State, done, trip.SaveNum, trips.AllSaveTimes, player->TripPoints);
}

// The handlers above are reached through these bindings alone. The command keeps a reference to
// the server, which must therefore outlive it.
const Feature kTrips([](LocalServer& server) {
    server.State<Players>();
    OnPlayerCell<Calls::OnTryGetUserTripsData>(server, GetTrips);
    OnPlayerCell<Calls::OnTryReadyToTrip>(server, ReadyToTrip);
    OnPlayerCell<Calls::OnTrySelectCountryTrip>(server, SelectTrip);
    OnPlayerCell<Calls::OnTrySaveCountryTrip>(server, SaveTrip);
    OnPlayerCell<Calls::OnTrySkipTripEvent>(server, SkipEvent);
    OnPlayerCell<Calls::OnTryReGetEvent>(server, ReGetEvent);
    OnPlayerCell<Calls::OnTryResetTripCD>(server, ResetCooldown);
    OnPlayerCell<Calls::OnCheckResetTripPoints>(server, ResetTripPoints);
    server.Command("trip UID [points N|end]",
                   "shows a role's dimension trip, sets its trip points, or ends its trip so that the cooldown runs",
                   [&server](Arguments& arguments) { return TripCommand(server, arguments); });
});

}  // namespace

bool LapseTripEvents(PlayerRecord& record, DateTime now) {
    UserCountryTripsData& trips = record.Trips;
    // Without a readable draw time nothing lapses.
    const std::optional<DateTime> drawn = DateTime::Parse(record.TripEventsDrawn);
    if (!Underway(trips) || trips.CurTrip->State != kEventsDue || !drawn || TableDef::IsSameDay(*drawn, now))
        return false;
    bool lapsed = false;
    for (std::optional<TripEventData>* event : Events(*trips.CurTrip)) {
        // Only Uged is cleared; the TripEventData around it stays, so the slot still shows as an
        // event that is not done. An entered event is kept past the day, and the role can still
        // finish it.
        if (!event->has_value() || (*event)->CompleteFlag == 1 || (*event)->EnterNum > 0 || !(*event)->Uged) continue;
        (*event)->Uged.reset();
        lapsed = true;
    }
    return lapsed;
}

UserGameEventData EnterTripEvent(PlayerRecord& record, const UserGameEventData& sent, DateTime now) {
    // Must run before the lookup, or an event drawn on an earlier day could still be entered.
    LapseTripEvents(record, now);
    TripEventData* event = FindEvent(record.Trips, sent.ClnIKey);
    Require(event != nullptr && event->CompleteFlag == 0 && event->Uged.has_value(), kEntered);
    // Only the first entry is paid for; later ones, such as after a lost fight, are free. EnterNum
    // is raised after the payment, so an entry refused for lack of points leaves the event
    // unentered and able to lapse.
    if (event->EnterNum == 0) TakePoints(record, CountryTripStaticInfo::Price("次元旅行_挑战事件消耗"), kEntryPoints);
    ++event->EnterNum;
    // The caller gets the server's event rather than the sent one, so awards and monsters are
    // those made by MakeTripEvent.
    return *event->Uged;
}

std::optional<Calls::OnCompleteTripEvent> FinishTripEvent(PlayerRecord& record, const UserGameEventData& event) {
    // Events without the flag that MakeTripEvent sets do not belong to a trip and are passed over
    // before any lookup.
    if (event.EventFlag == 0) return std::nullopt;
    TripEventData* found = FindEvent(record.Trips, event.ClnIKey);
    // An event that is already done, or whose stop has left kEventsDue, gives no push, so
    // finishing twice changes nothing.
    if (!found || found->CompleteFlag != 0) return std::nullopt;
    found->CompleteFlag = 1;
    AfterEvent(*record.Trips.CurTrip);
    return Calls::OnCompleteTripEvent{.CountryTrips = record.Trips};
}

}  // namespace QZ::Server
