/*
 * Runs the empires' trade caravans, from departure to claim, and the robberies on them. A role's
 * run, its daily counts and the help given live in the tables behind TradeRuns, while the
 * population's caravans are worked out anew from the clock, with just their robbery counts stored.
 * What a caravan carries is also computed at each use, so the card, the claim and the robber's
 * share all go through RunAward. A robbery has two halves: EnterBusiPVP checks, counts and starts
 * the battle, and SettleRobbery later finds the caravan again through RunOnTheRoad before it takes
 * anything.
 */
#include "server/handlers/Trades.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "player/records/CountryFightRecords.h"
#include "protocol/Battles.h"
#include "protocol/Empires.h"
#include "server/core/Database.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Battles.h"
#include "server/handlers/Empires.h"
#include "server/handlers/Population.h"
#include "server/state/Empires.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TabCell.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using QZBase::DateTime;

// Answers a claim or a purchase of time when the role has no run, or has one whose goods are
// already claimed.
constexpr int kNoRun = 10111;
// Answers a purchase of time for a run that has already arrived but is still unclaimed.
constexpr int kRunOver = 10112;
// A battle's end that is a win.
constexpr int kWon = 3;
// How often a member may escort or help rob in a day.
constexpr char kHelpsPerDay[] = "帝国_贸易_单日协助次数";
// The most caravans of the population that the map lists for an empire.
constexpr int kListed = 8;

// Each read 0 when missing, and 0 turns the feature off.
int Parameter(std::string_view name) { return Tables().GetParameter<int>(name); }

// Runs and counts, one row per role.
class TradeRuns {
public:
    explicit TradeRuns(LocalServer& server) : mDatabase(server.State<Database>()) {
        // uid is the primary key, so a role has one run at most and saving a new one replaces the
        // old. The rank and the award text have no column: TradeRun fills them in when the run is
        // read for use.
        mDatabase.Define(
            "CREATE TABLE IF NOT EXISTS empire_trades (uid INTEGER PRIMARY KEY REFERENCES roles(uid) ON DELETE "
            "CASCADE, lv INTEGER NOT NULL, from_c INTEGER NOT NULL, to_c INTEGER NOT NULL, left_u INTEGER NOT NULL, "
            "right_u INTEGER NOT NULL, st TEXT NOT NULL, ed TEXT NOT NULL, be_atk INTEGER NOT NULL, get_ok INTEGER "
            "NOT NULL)");
        // One row per role, overwritten from day to day; `day` tells whether the numbers in it
        // still count.
        mDatabase.Define(
            "CREATE TABLE IF NOT EXISTS empire_trade_counts (uid INTEGER PRIMARY KEY REFERENCES roles(uid) ON DELETE "
            "CASCADE, day TEXT NOT NULL, busi INTEGER NOT NULL, atk INTEGER NOT NULL, help_atk INTEGER NOT NULL, "
            "help_def INTEGER NOT NULL, buy_time INTEGER NOT NULL, buy_reset INTEGER NOT NULL)");
        // Unlike the two tables above, uid has no reference to roles here, since players of the
        // population get rows too.
        mDatabase.Define(
            "CREATE TABLE IF NOT EXISTS empire_helps (uid INTEGER PRIMARY KEY, day TEXT NOT NULL, atk INTEGER NOT "
            "NULL, "
            "def INTEGER NOT NULL)");
        // Keyed by owner and start, so that a member's next caravan, with another start, begins
        // again at 0 robberies.
        mDatabase.Define(
            "CREATE TABLE IF NOT EXISTS empire_robbed (uid INTEGER NOT NULL, st TEXT NOT NULL, n INTEGER NOT NULL, "
            "PRIMARY KEY (uid, st))");
    }

    // Help given today as an escort or a robber's helper, by anyone: roles and the players of the population.
    std::pair<int, int> Helps(int uid, const std::string& today) {
        SqlStatement statement = mDatabase.Prepare("SELECT * FROM empire_helps WHERE uid = @uid");
        statement.Bind("@uid", uid);
        // The day is checked on reading, so no daily reset is needed: yesterday's row reads as no
        // help given, and the next SaveHelps replaces it.
        if (!statement.Read() || CellToString(statement.Cell("day")) != today) return {0, 0};
        // The order matters to callers, who use the bare pair: first is help in robbing, second is
        // escorting. Each is held against the daily limit on its own.
        return {CellToInt(statement.Cell("atk")), CellToInt(statement.Cell("def"))};
    }
    void SaveHelps(int uid, const std::string& today, std::pair<int, int> helps) {
        // Replaces the whole row, so callers read the pair with Helps, raise one side and hand
        // both back; saving one side alone would lose the other.
        SqlStatement statement = mDatabase.Prepare(
            "INSERT OR REPLACE INTO empire_helps (uid, day, atk, def) VALUES (@uid, @day, @atk, @def)");
        statement.Bind("@uid", uid);
        statement.Bind("@day", today);
        statement.Bind("@atk", helps.first);
        statement.Bind("@def", helps.second);
        statement.Run();
    }
    // How often a caravan of the population, known by its owner and start, has been robbed.
    int Robbed(int uid, const std::string& start) {
        SqlStatement statement = mDatabase.Prepare("SELECT n FROM empire_robbed WHERE uid = @uid AND st = @st");
        statement.Bind("@uid", uid);
        statement.Bind("@st", start);
        return statement.Read() ? CellToInt(statement.Cell("n")) : 0;
    }
    // Stores `count` as the new total and doesn't add to the old one; SettleRobbery passes the
    // count it read plus one.
    void SaveRobbed(int uid, const std::string& start, int count) {
        SqlStatement statement =
            mDatabase.Prepare("INSERT OR REPLACE INTO empire_robbed (uid, st, n) VALUES (@uid, @st, @n)");
        statement.Bind("@uid", uid);
        statement.Bind("@st", start);
        statement.Bind("@n", count);
        statement.Run();
    }

    // The bare row, claimed or not. JoinLv and AwardItems are left unset, so a run from here suits
    // checks and saving, but whoever needs its rank or its cargo text should take it from
    // TradeRun.
    std::optional<CountryBusiData> Find(int uid) {
        SqlStatement statement = mDatabase.Prepare("SELECT * FROM empire_trades WHERE uid = @uid");
        statement.Bind("@uid", uid);
        if (!statement.Read()) return std::nullopt;
        CountryBusiData run{.UID = uid,
                            .LUser = CellToInt(statement.Cell("left_u")),
                            .RUser = CellToInt(statement.Cell("right_u")),
                            .BusiLv = CellToInt(statement.Cell("lv")),
                            .FromCountry = CellToInt(statement.Cell("from_c")),
                            .ToCountry = CellToInt(statement.Cell("to_c")),
                            .IsBusi = 1,
                            .BeAtkCount = CellToInt(statement.Cell("be_atk")),
                            .StDate = CellToString(statement.Cell("st")),
                            .EdDate = CellToString(statement.Cell("ed")),
                            .GetOk = CellToInt(statement.Cell("get_ok"))};
        return run;
    }

    // Writes the stored fields and silently leaves out JoinLv and AwardItems, so a change to those
    // doesn't survive. An earlier run of the same uid is overwritten without a check; StartBusi
    // makes that check before it saves.
    void Save(const CountryBusiData& run) {
        SqlStatement statement = mDatabase.Prepare(
            "INSERT OR REPLACE INTO empire_trades (uid, lv, from_c, to_c, left_u, right_u, st, ed, be_atk, get_ok) "
            "VALUES (@uid, @lv, @from, @to, @left, @right, @st, @ed, @atk, @ok)");
        statement.Bind("@uid", run.UID);
        statement.Bind("@lv", run.BusiLv);
        statement.Bind("@from", run.FromCountry);
        statement.Bind("@to", run.ToCountry);
        statement.Bind("@left", run.LUser);
        statement.Bind("@right", run.RUser);
        statement.Bind("@st", run.StDate);
        statement.Bind("@ed", run.EdDate);
        statement.Bind("@atk", run.BeAtkCount);
        statement.Bind("@ok", run.GetOk);
        statement.Run();
    }

    // Today's counts; another day's start again from 0.
    ConutryBusiCount Counts(int uid, const std::string& today) {
        SqlStatement statement = mDatabase.Prepare("SELECT * FROM empire_trade_counts WHERE uid = @uid");
        statement.Bind("@uid", uid);
        // DateStr is set to today in both returns, so that saving the counts after a change stamps
        // the row with the current day and drops an older day's numbers.
        if (!statement.Read() || CellToString(statement.Cell("day")) != today) return {.UID = uid, .DateStr = today};
        return {.UID = uid,
                .BusiCount = CellToInt(statement.Cell("busi")),
                .AtkCount = CellToInt(statement.Cell("atk")),
                .HelpAtkCount = CellToInt(statement.Cell("help_atk")),
                .HelpDefCount = CellToInt(statement.Cell("help_def")),
                .DateStr = today,
                .BuyTimeCount = CellToInt(statement.Cell("buy_time")),
                .BuyCountCount = CellToInt(statement.Cell("buy_reset"))};
    }

    // Replaces the whole row under counts.DateStr; start from what Counts returned, or the day's
    // other counts are lost.
    void Save(const ConutryBusiCount& counts) {
        SqlStatement statement = mDatabase.Prepare(
            "INSERT OR REPLACE INTO empire_trade_counts (uid, day, busi, atk, help_atk, help_def, buy_time, "
            "buy_reset) VALUES (@uid, @day, @busi, @atk, @ha, @hd, @bt, @br)");
        statement.Bind("@uid", counts.UID);
        statement.Bind("@day", counts.DateStr);
        statement.Bind("@busi", counts.BusiCount);
        statement.Bind("@atk", counts.AtkCount);
        statement.Bind("@ha", counts.HelpAtkCount);
        statement.Bind("@hd", counts.HelpDefCount);
        statement.Bind("@bt", counts.BuyTimeCount);
        statement.Bind("@br", counts.BuyCountCount);
        statement.Run();
    }

private:
    // Not owned: this is the server's shared Database state, which must outlive this object.
    Database& mDatabase;
};

// The key of all daily counts. They compare it as text, so a day ends when the server clock's date
// changes, and a change of this format would make the stored rows read as another day's.
std::string Today(LocalServer& server) { return server.Now().ToString("yyyy-MM-dd"); }

// Any level but 1 and 2 gets the third column, so the range is the callers' duty: StartBusi
// refuses levels outside 1 to 3, and the population's levels come from 1 + uid % 3.
TabColumn BusiColumn(int level) {
    return level == 1 ? TABCountry::BusiItems1 : level == 2 ? TABCountry::BusiItems2 : TABCountry::BusiItems3;
}

// What a run of that level from that empire yields, and how long it takes.
CountryBusiVO BusiOf(int empire, int level) {
    // The cell is parsed again on each call; nothing is kept between calls.
    CountryBusiVO busi;
    busi.Init(CellText(TableDef::GetTableString(TableDef::Country, empire, BusiColumn(level))));
    return busi;
}

// The empire whose trade earns the relation bonus in RunAward, and the one the population's
// caravans head for. PopulationRuns takes 0 as having no partner.
int Partner(int empire) {
    return QZBase::StringEx::ToInt(TableDef::GetTableString(TableDef::Country, empire, TABCountry::InitBusi));
}
// StartBusi refuses this empire as a destination.
int Enemy(int empire) {
    return QZBase::StringEx::ToInt(TableDef::GetTableString(TableDef::Country, empire, TABCountry::InitEmeny));
}

// The award as the trade card counts it: the rank's and the partner's percents added, less a share for each robbery.
std::vector<DropResult> RunAward(const CountryBusiData& run, int joinLv) {
    // The percents are added up and not multiplied. With a partner bonus of 20, a rank bonus of 10
    // and two robberies at 15 each, the run pays 100 + 20 + 10 - 30 = 100 percent.
    int percent = 100;
    if (run.ToCountry == Partner(run.FromCountry)) percent += Parameter("帝国_贸易_关系奖励加成");
    const auto ranks = Tables().GetParameter<std::vector<int>>("帝国_职位_任务奖励加成");
    // Ranks count from 1 and the list from 0. A rank outside the list, or a missing list, simply
    // adds nothing.
    if (ranks && joinLv >= 1 && joinLv <= static_cast<int>(ranks->size())) percent += (*ranks)[joinLv - 1];
    // Held at 0, since enough robberies could otherwise push the percent below zero.
    percent = std::max(0, percent - run.BeAtkCount * Parameter("帝国_贸易_劫持衰减"));
    std::vector<DropResult> drops;
    for (const CommonDropVo& entry : BusiOf(run.FromCountry, run.BusiLv).GroupList) {
        if (entry.Kind != DropKind::Item) continue;
        // Takes the upper bound and rolls nothing, so the card's text and the goods granted agree
        // for the same run and rank. The division rounds down: 5 pieces at 130 percent give 650 /
        // 100 = 6.
        const int count = std::max(entry.Min, entry.Max) * percent / 100;
        // An entry that rounds down to 0 is left out, so no award carries an empty stack.
        if (count >= 1) drops.push_back({entry.Kind, QZBase::StringEx::ToInt(entry.SKey), count});
    }
    return drops;
}

// Joins the drops as "1:key:count" with "|" between them, for instance "1:a:3|1:b:5" for items
// whose keys are a and b. The key is the item's SKey and not its id. No drops give an empty text.
std::string AwardText(const std::vector<DropResult>& drops) {
    std::string text;
    for (const DropResult& drop : drops) {
        if (!text.empty()) text += "|";
        text +=
            "1:" + TableDef::GetTableString(TableDef::ITEM, drop.ID, TABItem::SKey) + ":" + std::to_string(drop.Count);
    }
    return text;
}

// A member of the role's empire, online or of the population, who may escort: not the role itself.
bool IsCompatriot(LocalServer& server, int uid, int escort, int empire) {
    // Callers skip an empty slot, which is 0, before they ask, and have made sure that `empire`
    // isn't 0.
    if (escort == uid) return false;
    // The uid's range decides where the empire is looked up, as the population's players are told
    // apart from roles by their uids alone.
    if (escort >= Population::kFirstUID && escort < Population::kFirstUID + Population::kCount)
        return PopulationEmpire(escort) == empire;
    return server.State<Roles>().Find(escort) && EmpireOf(server, escort) == empire;
}

FightUser CardOf(const OtherPlayer& player) {
    return {
        .UID = player.UID, .HeadStr = player.HeadIcon, .Nick = player.Nick, .Work = player.Work, .Power = player.Power};
}

// Owners up to this power are not robbed.
int ProtectionPower() {
    const int power = Parameter("帝国_贸易_劫镖最低战力");
    // A missing parameter reads 0, which as a limit would leave practically nobody protected, so
    // anything below 1 falls back to 500000. The limit itself is still protected: robbing takes a
    // power above it.
    return power < 1 ? 500000 : power;
}

// The caravans of the population on the road: each member runs the level of its number to its empire's partner, on a
// cycle of twice the run's length that starts at a moment of its own, so that at any time about half of them are on
// the road. Those whom the newcomers' protection keeps from robbers stay at home, but for the first of the empire: it
// is always on the road, between a tenth and a fifth of its run (it turns back and sets out again), so that the map
// shows it near its empire; it is listed last, and so drawn over the others.
std::vector<CountryBusiLine> PopulationRuns(LocalServer& server, int empire) {
    std::vector<CountryBusiLine> lines;
    std::optional<CountryBusiLine> newcomer;
    // Whole seconds on a fixed scale, so that the same moment gives the same caravans on each call
    // without anything being stored.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(server.Now() - DateTime()).count();
    for (int uid = Population::kFirstUID; uid < Population::kFirstUID + Population::kCount; ++uid) {
        const int from = PopulationEmpire(uid);
        const int to = Partner(from);
        // A line belongs to an empire whether it starts or ends there, so the list holds both its
        // own caravans and those heading for it.
        if (from == 0 || to == 0 || (from != empire && to != empire)) continue;
        const int level = 1 + uid % 3;
        const int length = BusiOf(from, level).BusiTimeSec;
        if (length <= 0) continue;
        const OtherPlayer* player = server.State<Population>().Find(uid);
        if (!player) continue;
        const bool protectedOne = player->Power <= ProtectionPower();
        std::int64_t into = 0;
        if (protectedOne) {
            // The first protected member of this empire takes the one place; those after it, and
            // protected members of other empires, are passed over.
            if (newcomer || from != empire) continue;
            // At least 1, because a run shorter than 10 seconds would make this 0 and the
            // remainder below would divide by zero.
            const int tenth = std::max(length / 10, 1);
            // With a length of 3600 the tenth is 360, so `into` goes from 360 to 719 seconds and
            // then back to 360.
            into = tenth + (now + static_cast<std::int64_t>(uid) * 7919) % tenth;
        } else {
            // The uid shifts each member's place in the cycle, by 7919 seconds between neighbours;
            // the product is taken in 64 bits since an int would overflow for uids above about
            // 271000. With a length of 3600 the cycle is 7200: an `into` of 1000 is on the road
            // with 2600 seconds left, while 5000 is at home.
            into = (now + static_cast<std::int64_t>(uid) * 7919) % (2LL * length);
            if (into >= length) continue;
        }
        // `into` grows as fast as the clock, so the start stays put for the whole run. That makes
        // it fit to name the run, both as the key in empire_robbed and in a battle's FightID.
        const DateTime start = server.Now() - std::chrono::seconds(into);
        CountryBusiLine line{.BusiData = {.UID = uid,
                                          .BusiLv = level,
                                          .JoinLv = 1,
                                          .FromCountry = from,
                                          .ToCountry = to,
                                          .IsBusi = 1,
                                          .BeAtkCount = server.State<TradeRuns>().Robbed(uid, start.ToString()),
                                          .StDate = start.ToString(),
                                          .EdDate = (start + std::chrono::seconds(length)).ToString()},
                             .BusiUser = CardOf(*player)};
        // Needs the line's BeAtkCount, set just above, as earlier robberies lower the award. The
        // rank is 1, the same as JoinLv in the line, so that RobbedShare later reckons from the
        // same cargo.
        line.BusiData.AwardItems = AwardText(RunAward(line.BusiData, 1));
        if (protectedOne) {
            newcomer = std::move(line);
        } else {
            lines.push_back(std::move(line));
        }
    }
    // Must come after the loop to stay last in the list.
    if (newcomer) lines.push_back(std::move(*newcomer));
    return lines;
}

template <class T>
Calls::CardsReply CardsOf(const std::vector<T>& list) {
    // Count is the size of the whole list, and the cards are set under indices from 0 in list
    // order, so callers sort and cut before they call this.
    Calls::CardsReply reply{.Count = static_cast<int>(list.size())};
    for (std::size_t i = 0; i < list.size(); ++i) reply.List.Value.Set(static_cast<int>(i), list[i]);
    return reply;
}

// Sends a role its run and counts if it has a session, and does nothing otherwise. Both are read
// back from the database, so call it after the changes are saved.
void TellRun(LocalServer& server, int uid) {
    if (Session* session = server.SessionOf(uid)) {
        PushAfterReply(*session, Calls::RefUserBusiness{.Data = TradeRun(server, uid)});
        PushAfterReply(*session, Calls::RefCountUser{.Data = TradeCounts(server, uid)});
    }
}

Message StartBusi(const Calls::StartBusi& request, Call& call) {
    LocalServer& server = call.Server;
    const int uid = call.From.UID;
    const int empire = EmpireOf(server, uid);
    Require(empire != 0, Calls::StartBusi::kNoEmpire);
    Require(request.busilv >= 1 && request.busilv <= 3);
    // The destination comes from the client, so it must have a row in the country table and can't
    // be the role's own empire.
    Require(request.countryid != empire && Tables().HasTab(TableDef::Country, request.countryid));
    Require(request.countryid != Enemy(empire), Calls::StartBusi::kAtWar);
    // One escort can't fill both places, but both may stay empty: 0 and 0 pass, 7 and 0 pass, 7
    // and 7 are refused.
    Require(request.leftu.Value != request.rightu.Value || request.leftu.Value == 0, Calls::StartBusi::kEscortStranger);
    TradeRuns& runs = server.State<TradeRuns>();
    const std::string today = Today(server);
    for (const int escort : {request.leftu.Value, request.rightu.Value}) {
        if (escort == 0) continue;
        Require(IsCompatriot(server, uid, escort, empire), Calls::StartBusi::kEscortStranger);
        Require(runs.Helps(escort, today).second < Parameter(kHelpsPerDay), Calls::StartBusi::kEscortHelped);
    }
    const std::optional<CountryBusiData> before = runs.Find(uid);
    // An arrived run blocks a new one too, until CloseBusi has claimed it. The new run takes over
    // the role's only row, so goods not yet claimed would be lost here.
    Require(!before || before->GetOk == 1, Calls::StartBusi::kUnclaimed);
    ConutryBusiCount counts = runs.Counts(uid, today);
    Require(counts.BusiCount < Parameter("帝国_贸易_单日次数"), Calls::StartBusi::kDailyFull);
    // The length comes from the home empire's table and the level; the destination doesn't change
    // it.
    const int length = BusiOf(empire, request.busilv).BusiTimeSec;
    Require(length > 0);
    const CountryBusiData run{.UID = uid,
                              .LUser = request.leftu,
                              .RUser = request.rightu,
                              .BusiLv = request.busilv,
                              .FromCountry = empire,
                              .ToCountry = request.countryid,
                              .IsBusi = 1,
                              .StDate = server.Now().ToString(),
                              .EdDate = (server.Now() + std::chrono::seconds(length)).ToString()};
    // Nothing is written before this point, so a refused request costs neither a start nor an
    // escort's help.
    runs.Save(run);
    ++counts.BusiCount;
    runs.Save(counts);
    for (const int escort : {request.leftu.Value, request.rightu.Value}) {
        if (escort == 0) continue;
        // Each escort spends one of its day's escorts at the start of the run, whether or not the
        // caravan is ever robbed.
        auto helps = runs.Helps(escort, today);
        ++helps.second;
        runs.SaveHelps(escort, today, helps);
    }
    // Read back through TradeRun instead of sending `run`, which lacks the rank and the award
    // text.
    return Ok(Calls::StartBusi::Reply{.Busi = TradeRun(server, uid), .Count = counts});
}

Message CloseBusi(const Calls::CloseBusi& request, Call& call) {
    LocalServer& server = call.Server;
    const int uid = call.From.UID;
    TradeRuns& runs = server.State<TradeRuns>();
    std::optional<CountryBusiData> run = runs.Find(uid);
    Require(run && run->GetOk == 0, kNoRun);
    // The client names the run it means to claim; a request that doesn't match the stored
    // destination and level is refused.
    Require(run->ToCountry == request.countryid && run->BusiLv == request.busilv);
    const std::optional<DateTime> end = DateTime::Parse(run->EdDate);
    Require(end && server.Now() >= *end, Calls::CloseBusi::kNotArrived);
    // The row is kept after the claim. This mark makes a second claim fail the check above, lets
    // StartBusi accept a new run and takes the caravan off the road for RunOnTheRoad.
    run->GetOk = 1;
    runs.Save(*run);
    const std::optional<EmpireMember> member = server.State<EmpireMembers>().Find(uid);
    Player player(server, uid);
    // The rank counts as it is now, not as it was at the start, so a promotion on the way raises
    // the award. A role that is no longer a member is reckoned at rank 1.
    const AwardResultData awards = Grant(server, player, RunAward(*run, member ? member->JoinLv : 1));
    player.Save();
    PushAfterReply(call.From, Calls::OnCountryBusiOver{.Awards = awards, .BeAtkCount = run->BeAtkCount});
    TellRun(server, uid);
    return Ok();
}

// The rest of the run's time: the price per started span of "帝国_贸易_通商购买时间", in its item or currency.
Message BuyBusiTime(const Calls::OnBuyBusiTime&, Call& call, Player& player) {
    LocalServer& server = call.Server;
    TradeRuns& runs = server.State<TradeRuns>();
    std::optional<CountryBusiData> run = runs.Find(call.From.UID);
    Require(run && run->GetOk == 0, kNoRun);
    const std::optional<DateTime> end = DateTime::Parse(run->EdDate);
    Require(end.has_value(), Errors::kData);
    // Rounded up, so a last fraction of a second still counts as 1 second left and can be bought;
    // 0 or less means the caravan has arrived.
    const auto left = std::chrono::ceil<std::chrono::seconds>(*end - server.Now()).count();
    Require(left > 0, kRunOver);
    const auto price =
        STPItemToTime::AnalyzeData(CellText(Tables().GetParameter<std::string>("帝国_贸易_通商购买时间").value_or("")));
    Require(price.CostCount > 0 && price.TimeSec > 0, Errors::kData);
    // A started span costs a full one. With 601 seconds left, spans of 300 seconds and a price of
    // 5, that is (601 + 299) / 300 = 3 spans, so 15.
    const int cost = static_cast<int>((left + price.TimeSec - 1) / price.TimeSec) * price.CostCount;
    // The kind of the price picks the purse: 1000 is gold, 1001 diamonds, and for any other kind
    // SysName is read as the id of the item to take.
    if (price.Kind == 1000) {
        Pay(*player, CurrencyType::Gold, cost);
    } else if (price.Kind == 1001) {
        Pay(*player, CurrencyType::Diamonds, cost);
    } else {
        TakeItems(*player, QZBase::StringEx::ToInt(price.SysName), cost, 10020);
    }
    // The end moves to now instead of the goods being granted here: the role still claims them
    // with CloseBusi. From now on RunOnTheRoad no longer finds the caravan, so it can't be robbed
    // either.
    run->EdDate = server.Now().ToString();
    runs.Save(*run);
    ConutryBusiCount counts = runs.Counts(call.From.UID, Today(server));
    // Counts the purchases of the day; this handler sets no limit on them.
    ++counts.BuyTimeCount;
    runs.Save(counts);
    TellRun(server, call.From.UID);
    return Ok();
}

Message BuyBusiReset(const Calls::OnBuyBusiReset&, Call& call, Player& player) {
    TradeRuns& runs = call.Server.State<TradeRuns>();
    ConutryBusiCount counts = runs.Counts(call.From.UID, Today(call.Server));
    // Resets are counted per day like the rest, so the limit applies anew each day. With the
    // parameter missing the limit is 0 and no reset is sold.
    Require(counts.BuyCountCount < Parameter("帝国_贸易_最大重置次数"), 10111);
    const int diamonds = Parameter("帝国_贸易_重置次数消耗");
    // A missing price reads 0 and is refused here, as it would otherwise give resets away.
    Require(diamonds > 0, Errors::kData);
    Pay(*player, CurrencyType::Diamonds, diamonds);
    // Gives back the day's starts alone. Robberies, bought time and the resets themselves keep
    // their counts, and the latter goes up by one.
    counts.BusiCount = 0;
    ++counts.BuyCountCount;
    runs.Save(counts);
    TellRun(call.Server, call.From.UID);
    return Ok();
}

// The members of the role's empire of the population, the strongest first, who may escort it.
Message GetDefGroupPlayer(const Calls::GetDefGroupPlayer&, Call& call) {
    const int empire = EmpireOf(call.Server, call.From.UID);
    Require(empire != 0, Calls::StartBusi::kNoEmpire);
    std::vector<FightUser> cards;
    for (int uid = Population::kFirstUID; uid < Population::kFirstUID + Population::kCount; ++uid) {
        if (PopulationEmpire(uid) != empire) continue;
        // `second` is the escort side; a member who has used up its escorts can still show up in
        // GetAtkGroupPlayer.
        if (call.Server.State<TradeRuns>().Helps(uid, Today(call.Server)).second >= Parameter(kHelpsPerDay)) continue;
        if (const OtherPlayer* player = call.Server.State<Population>().Find(uid)) cards.push_back(CardOf(*player));
    }
    std::ranges::sort(cards, std::ranges::greater(), &FightUser::Power);
    // Cut after sorting, so the ten kept are the strongest; before it, they would be the ten
    // lowest uids.
    if (cards.size() > 10) cards.resize(10);
    return Ok(CardsOf(cards));
}

// The caravans on an empire's lines that the caller may rob: those of its own empire, heading there, are left out,
// and of the others the map shows those whose owners' power lies nearest to the caller's, so that a robbery is a
// fight and not a rout; the protected newcomer stays last.
Message GetBusiAtkList(const Calls::GetBusiAtkList& request, Call& call) {
    Require(Tables().HasTab(TableDef::Country, request.Countryid));
    std::vector<CountryBusiLine> lines = PopulationRuns(call.Server, request.Countryid);
    const int own = EmpireOf(call.Server, call.From.UID);
    // A caller without an empire has no compatriots to spare, so nothing is removed for it.
    std::erase_if(lines, [own](const CountryBusiLine& line) { return own != 0 && line.BusiData.FromCountry == own; });
    // Moves the caravans that may be robbed to the front and returns the range of protected ones
    // behind them, so that the sort and the cut below leave the latter alone.
    const auto newcomer = std::ranges::stable_partition(
        lines, [](const CountryBusiLine& line) { return line.BusiUser.Power > ProtectionPower(); });
    const std::optional<RoleAttributes> mine = call.Server.State<Players>().Attributes(call.From.UID);
    const std::int64_t power = mine ? mine->Power : 0;
    std::stable_sort(lines.begin(), newcomer.begin(), [power](const CountryBusiLine& a, const CountryBusiLine& b) {
        return std::abs(a.BusiUser.Power - power) < std::abs(b.BusiUser.Power - power);
    });
    const std::ptrdiff_t robbable = newcomer.begin() - lines.begin();
    // One of the kListed places is kept for the newcomer: of 12 robbable caravans the 7 nearest in
    // power stay, and with the newcomer the map shows 8. Without a newcomer it shows 7.
    if (robbable > kListed - 1) lines.erase(lines.begin() + (kListed - 1), newcomer.begin());
    return Ok(CardsOf(lines));
}

// The caravan of `uid` on the road: a role's own run, or one of the population's; none once it has arrived.
std::optional<CountryBusiLine> RunOnTheRoad(LocalServer& server, int uid) {
    // Members of the population have no stored run, so the caravans of their empire are worked out
    // and searched. One who is at home at the moment, or protected and not the newcomer, isn't
    // among them.
    if (server.State<Population>().Find(uid)) {
        for (const CountryBusiLine& line : PopulationRuns(server, PopulationEmpire(uid))) {
            if (line.BusiData.UID == uid) return line;
        }
        return std::nullopt;
    }
    if (!server.State<Roles>().Find(uid)) return std::nullopt;
    const CountryBusiData run = TradeRun(server, uid);
    const std::optional<DateTime> end = DateTime::Parse(run.EdDate);
    // TradeRun gives a role without a run GetOk 1, so this turns away that case as well as a
    // claimed run, an end that can't be read and a caravan that has arrived.
    if (run.GetOk != 0 || !end || server.Now() >= *end) return std::nullopt;
    const std::optional<Role> role = server.State<Roles>().Find(uid);
    const std::optional<RoleAttributes> attributes = server.State<Players>().Attributes(uid);
    return CountryBusiLine{
        .BusiData = run,
        .BusiUser = {.UID = uid, .Nick = role->Nick, .Work = role->Kind, .Power = attributes ? attributes->Power : 0}};
}

// A run's escorts: a role's own choice, or for one of the population the two players of its empire whose power lies
// nearest to its owner's, who ride with their peer.
std::pair<int, int> EscortsOf(LocalServer& server, const CountryBusiLine& line) {
    const Population& population = server.State<Population>();
    const OtherPlayer* owner = population.Find(line.BusiData.UID);
    // The owner isn't one of the population, so the escorts are those stored with the run, 0 for
    // an empty place.
    if (!owner) return {line.BusiData.LUser, line.BusiData.RUser};
    std::vector<const OtherPlayer*> peers;
    for (int uid = Population::kFirstUID; uid < Population::kFirstUID + Population::kCount; ++uid) {
        if (uid != owner->UID && PopulationEmpire(uid) == line.BusiData.FromCountry)
            peers.push_back(population.Find(uid));
    }
    // Stable, so peers equally near stay in order of uid. As long as powers don't change,
    // GetGroupData shows the same escorts that EnterBusiPVP then puts into the battle.
    std::ranges::stable_sort(peers, {},
                             [owner](const OtherPlayer* peer) { return std::abs(peer->Power - owner->Power); });
    std::vector<int> escorts;
    for (std::size_t i = 0; i < std::min<std::size_t>(peers.size(), 2); ++i) escorts.push_back(peers[i]->UID);
    // Fills up with 0, the mark of an empty place, when the empire has fewer than two other
    // players.
    escorts.resize(2, 0);
    return {escorts[0], escorts[1]};
}

std::optional<FightUser> CardOf(LocalServer& server, int uid) {
    if (const OtherPlayer* player = server.State<Population>().Find(uid)) return CardOf(*player);
    // An empty place has no card, and the reply's side stays empty.
    if (uid == 0) return std::nullopt;
    const std::optional<Role> role = server.State<Roles>().Find(uid);
    if (!role) return std::nullopt;
    const std::optional<RoleAttributes> attributes = server.State<Players>().Attributes(uid);
    return FightUser{.UID = uid, .Nick = role->Nick, .Work = role->Kind, .Power = attributes ? attributes->Power : 0};
}

Message GetGroupData(const Calls::GetGroupData& request, Call& call) {
    const std::optional<CountryBusiLine> line = RunOnTheRoad(call.Server, request.enemyuid);
    // The caller's own caravan gets the same answer as one that has arrived or never set out.
    Require(line && request.enemyuid != call.From.UID, Calls::GetGroupData::kFinished);
    const auto [left, right] = EscortsOf(call.Server, *line);
    Calls::GetGroupData::Reply reply{.Center = line->BusiUser};
    reply.Left.Value = CardOf(call.Server, left);
    reply.Right.Value = CardOf(call.Server, right);
    return Ok(reply);
}

// The members of the role's empire of the population who still have help to give today, the strongest first.
Message GetAtkGroupPlayer(const Calls::GetAtkGroupPlayer&, Call& call) {
    const int empire = EmpireOf(call.Server, call.From.UID);
    Require(empire != 0, Calls::OnEnterBusiPVP::kNoEmpire);
    const std::string today = Today(call.Server);
    std::vector<FightUser> cards;
    for (int uid = Population::kFirstUID; uid < Population::kFirstUID + Population::kCount; ++uid) {
        if (PopulationEmpire(uid) != empire) continue;
        // `first` is the help in robbing, which is counted apart from the escorting that
        // GetDefGroupPlayer looks at.
        if (call.Server.State<TradeRuns>().Helps(uid, today).first >= Parameter(kHelpsPerDay)) continue;
        if (const OtherPlayer* player = call.Server.State<Population>().Find(uid)) cards.push_back(CardOf(*player));
    }
    std::ranges::sort(cards, std::ranges::greater(), &FightUser::Power);
    if (cards.size() > 10) cards.resize(10);
    return Ok(CardsOf(cards));
}

// What a won robbery takes: "帝国_贸易_劫持衰减" percent of what the caravan carries, at least one of each.
std::vector<DropResult> RobbedShare(const CountryBusiData& run) {
    const int percent = Parameter("帝国_贸易_劫持衰减");
    std::vector<DropResult> share;
    // Needs run.JoinLv, so pass a run from RunOnTheRoad and not one straight from TradeRuns::Find.
    // Earlier robberies have already lowered the cargo: at 20 percent and no other bonus, 100
    // pieces yield 20 the first time and 20 percent of 80, so 16, the second.
    for (const DropResult& drop : RunAward(run, run.JoinLv)) {
        const int count = drop.Count * percent / 100;
        // Rounds down and leaves out what comes to 0: at 20 percent, 4 pieces give 80 / 100 = 0.
        if (count >= 1) share.push_back({drop.Kind, drop.ID, count});
    }
    return share;
}

// A robbery of a caravan on the road with up to two helpers of the role's own empire, fought as a battle of three
// against three. The entry counts as the day's robbery and each helper's help; the battle's report settles it.
Message EnterBusiPVP(const Calls::OnEnterBusiPVP& request, Call& call, Player&) {
    using Call = Calls::OnEnterBusiPVP;
    LocalServer& server = call.Server;
    const int uid = call.From.UID;
    const int enemy = request.EnemyUID;
    Require(enemy != 0, Call::kNoEnemy);
    Require(enemy != uid, Call::kSelf);
    const int empire = EmpireOf(server, uid);
    Require(empire != 0, Call::kNoEmpire);
    const std::string today = Today(server);
    TradeRuns& runs = server.State<TradeRuns>();
    const int helpers[] = {request.LeftUID, request.RightUID};
    // The same helper can't take both places, while two empty places are fine.
    Require(helpers[0] == 0 || helpers[0] != helpers[1], Call::kHelperStranger);
    for (int i = 0; i < 2; ++i) {
        if (helpers[i] == 0) continue;
        // The right helper's error code is the left one's plus 1, here and below, so the codes in
        // the protocol must stay next to each other.
        Require(IsCompatriot(server, uid, helpers[i], empire), Call::kHelperStranger + i);
        Require(runs.Helps(helpers[i], today).first < Parameter(kHelpsPerDay), Call::kHelperUsed + i);
    }
    const std::optional<CountryBusiLine> line = RunOnTheRoad(server, enemy);
    Require(line.has_value(), Call::kArrived);
    // The caravan's home decides, not where it's heading: one on its way to the robber's own
    // empire may be robbed.
    Require(line->BusiData.FromCountry != empire, Call::kCompatriot);
    // Repeats the protection that the list shows, since the uid comes from the client and needn't
    // be one from the list.
    Require(line->BusiUser.Power > ProtectionPower(), Call::kProtected);
    ConutryBusiCount counts = runs.Counts(uid, today);
    Require(counts.AtkCount < Parameter("帝国_贸易_单日掠夺次数"), Call::kDailyFull);
    Require(line->BusiData.BeAtkCount < Parameter("帝国_贸易_单次被劫上限"), Call::kRobbedFull);

    // Spent on entering, so a lost battle costs the robbery and the helpers' help as well. All
    // checks stand above, so a refused entry costs nothing.
    ++counts.AtkCount;
    runs.Save(counts);
    for (const int helper : helpers) {
        if (helper == 0) continue;
        auto helps = runs.Helps(helper, today);
        ++helps.first;
        runs.SaveHelps(helper, today, helps);
    }
    const auto [left, right] = EscortsOf(server, *line);
    // The battle carries these values to SettleRobbery. FightID joins owner and start, as the
    // owner alone wouldn't tell this run from its next one. AwardItems is the share as it stands
    // on entry; the settlement reckons it again.
    const CountryFightBUSI fight{.ChallengeUID = uid,
                                 .Teammate1UID = helpers[0],
                                 .Teammate2UID = helpers[1],
                                 .OpponentUID = enemy,
                                 .OpponentTeammate1UID = left,
                                 .OpponentTeammate2UID = right,
                                 .AwardItems = AwardText(RobbedShare(line->BusiData)),
                                 .FightID = std::to_string(enemy) + "@" + line->BusiData.StDate};
    std::vector<int> fighters;
    for (const int other : {enemy, left, right, helpers[0], helpers[1]}) {
        // Empty places are left out, so the list holds real players only, and the robber isn't in
        // it but passed as the caller.
        if (other != 0) fighters.push_back(other);
    }
    server.State<Battles>().Start(call.From, BattleMode::TradeRun, {{"DunData", fight}}, fighters, std::nullopt, {},
                                  true);
    TellRun(server, uid);
    return Ok();
}

// A won robbery takes its share from the caravan, if it is still the one on the road, and counts against it.
KeyValues SettleRobbery(Call& call, const ServerBattle& battle, int overKind) {
    LocalServer& server = call.Server;
    const std::optional<CountryFightBUSI> fight = battle.SetupValue("DunData").Get<CountryFightBUSI>();
    AwardResultData awards;
    // Looked up again because the caravan may have arrived, been bought to its end or been
    // followed by another run while the battle went on.
    const std::optional<CountryBusiLine> line =
        fight ? RunOnTheRoad(server, fight->OpponentUID) : std::optional<CountryBusiLine>();
    // The owner may be on the road again with a new run; its start differs, so that one isn't
    // charged for this battle.
    const bool same = line && fight->FightID == std::to_string(fight->OpponentUID) + "@" + line->BusiData.StDate;
    // The last digit alone tells the outcome, so 3 and 13 both count as a win.
    if (overKind % 10 == kWon && same) {
        TradeRuns& runs = server.State<TradeRuns>();
        if (server.State<Population>().Find(fight->OpponentUID)) {
            // A caravan of the population has no row in empire_trades, so its count goes to
            // empire_robbed under its start, where PopulationRuns reads it back.
            runs.SaveRobbed(fight->OpponentUID, line->BusiData.StDate, line->BusiData.BeAtkCount + 1);
        } else if (std::optional<CountryBusiData> run = runs.Find(fight->OpponentUID)) {
            // The stored run is read and raised, not the copy in `line`. The owner, if it has a
            // session, then sees its award shrink.
            ++run->BeAtkCount;
            runs.Save(*run);
            TellRun(server, fight->OpponentUID);
        }
        Player player(server, battle.UID);
        // `line` was read before the count went up, so the share is taken from the cargo as it was
        // before this robbery: for a first robbery at 20 percent, a fifth of the full load and not
        // of the lowered one.
        awards = Grant(server, player, RobbedShare(line->BusiData));
        player.Save();
    }
    // The report is answered in any case; for a loss or a caravan that is gone the awards are just
    // empty.
    return Calls::Values(Calls::OnCountryBUSIDungeonOver{.OverKind = overKind, .Awards = awards});
}

// Connects the handlers above to their calls; a new one is reached only once it's added here.
// Those that take a Player go through OnPlayerCell, the others through OnCountryCall.
// SettleRobbery isn't a call of its own but is handed to Battles, to run when such a battle ends.
const Feature kTrades([](LocalServer& server) {
    // Fetched first so that the tables are defined before a handler needs them.
    server.State<TradeRuns>();
    OnCountryCall<Calls::StartBusi>(server, StartBusi);
    OnCountryCall<Calls::CloseBusi>(server, CloseBusi);
    OnCountryCall<Calls::GetDefGroupPlayer>(server, GetDefGroupPlayer);
    OnCountryCall<Calls::GetBusiAtkList>(server, GetBusiAtkList);
    OnCountryCall<Calls::GetGroupData>(server, GetGroupData);
    OnCountryCall<Calls::GetAtkGroupPlayer>(server, GetAtkGroupPlayer);
    OnPlayerCell<Calls::OnEnterBusiPVP>(server, EnterBusiPVP);
    server.State<Battles>().OnTradeRunOver(SettleRobbery);
    OnPlayerCell<Calls::OnBuyBusiTime>(server, BuyBusiTime);
    OnPlayerCell<Calls::OnBuyBusiReset>(server, BuyBusiReset);
});

}  // namespace

// A role's run as clients see it, with the current rank and the award that follows from it, so
// both can change while the caravan is on its way. It is also the form that RunOnTheRoad and
// RobbedShare build on.
CountryBusiData TradeRun(LocalServer& server, int uid) {
    std::optional<CountryBusiData> run = server.State<TradeRuns>().Find(uid);
    // No run looks like a claimed one, so callers that test GetOk need no case of their own for
    // it.
    if (!run) return {.UID = uid, .GetOk = 1};
    const std::optional<EmpireMember> member = server.State<EmpireMembers>().Find(uid);
    run->JoinLv = member ? member->JoinLv : 1;
    run->AwardItems = AwardText(RunAward(*run, run->JoinLv));
    return *run;
}

// Gives zeros under today's date when nothing has been counted today, and writes nothing.
ConutryBusiCount TradeCounts(LocalServer& server, int uid) {
    return server.State<TradeRuns>().Counts(uid, Today(server));
}

}  // namespace QZ::Server
