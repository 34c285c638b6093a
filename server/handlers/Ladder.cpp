// The ladder service. Every role stands in the rank group of its power, with a score that only its checked battles
// change, twelve attempts a day, purchases of more at the price of the parameters, and a rank award for each day on
// which it fought. The population stands in the groups too: its players are the opponents, and each of them answers a
// role's challenge with one of its own, which the role may avenge. A real role that is challenged gets the record of
// the challenge likewise.
#include "protocol/Ladder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/records/ValueBag.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "protocol/Battles.h"
#include "server/core/Database.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Battles.h"
#include "server/handlers/Population.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TabCell.h"

namespace QZ::Server {
namespace {

using namespace Game;
using Game::CellToInt;
using Game::CellToLong;
using Game::CellToString;
using Game::SqlStatement;
using QZBase::StringEx::ToInt;

// Answers a wrong ladder key and also a rank group outside 1 to 5.
constexpr int kBadKey = 10501;
constexpr int kOpponents = 5;
constexpr int kRefreshSeconds = 60;
constexpr int kRevenges = 3;
constexpr int kLossesAllowed = 3;
// The opponent moves by the same amount the other way: a win gives the role 15 and takes 15 from
// the opponent, a loss takes 8 and gives 8.
constexpr int kWinScore = 15;
constexpr int kLossScore = 8;
constexpr int kWinMedals = 6;
constexpr int kLossMedals = 2;
constexpr int kWinCorn = 10;
constexpr int kLossCorn = 4;
// The kind of battle ending that counts as a win. SettleLadder treats every other kind as a loss.
constexpr int kWin = 3;
constexpr char kMedal[] = "通用物品_社交_挑战勋章";
constexpr char kCorn[] = "通用物品_体力_玉米";
// Indexed by rank group less one, so the order must follow groups 1 to 5.
constexpr const char* kAwardParameters[] = {"天梯赛铜牌奖励", "天梯赛银牌奖励", "天梯赛金牌奖励", "天梯赛钻石奖励",
                                            "天梯赛传奇奖励"};

// Packs the day into one number: month 3 and day 9 add 309 to the year times ten thousand. Later
// days give larger numbers, so they can be compared, but the difference of two is not a count of
// days.
int Today(LocalServer& server) {
    const QZBase::DateTime now = server.Now();
    return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

// One opponent of a role's list: whom, and how the role's challenges of it went.
struct Opponent {
    int UID = 0;
    int State = LadderOpponentData::None;
    // Rises with each lost challenge up to kLossesAllowed, and is handed to IsCanAttack as
    // ChallengeCount to decide whether this opponent may still be fought.
    int Losses = 0;
};

// One row of ladder_roles in memory. The defaults are what a role has before its first row is
// written. It is a plain copy, so a change lasts only once LadderBoard::Save has run.
struct Standing {
    int UID = 0;
    int Score = DEFLadder::LadderBaseScore;
    int Power = 0;
    int Attempts = DEFLadder::DailyChallengeCount;
    int Bought = 0;
    // The day, as Today counts it, that Attempts and Bought belong to. When it differs from the
    // present day, StandingOf resets both.
    int Day = 0;
    // The day of the latest settled battle that has not yet become an award, 0 for none.
    int FoughtDay = 0;
    // The award of a past day that waits: its day (0 for none), group and rank.
    int AwardDay = 0;
    int AwardGroup = 0;
    int AwardRank = 0;
    std::vector<Opponent> Opponents;
    // When the opponents were last drawn. The initial 0 lies so far back that no waiting time is
    // left.
    std::int64_t RefreshedTicks = 0;
    int Challenges = 0;  // all that the role has fought, which picks the population's answers
};

// Writes the list into a single text column as number, state and losses, for example
// 12:0:0|15:1:2. OpponentsOf reads the same form back, so the two must change together. An empty
// list gives an empty text.
std::string OpponentsText(const std::vector<Opponent>& opponents) {
    std::vector<std::string> parts;
    for (const Opponent& o : opponents) parts.push_back(fmt::format("{}:{}:{}", o.UID, o.State, o.Losses));
    return fmt::format("{}", fmt::join(parts, "|"));
}

std::vector<Opponent> OpponentsOf(const std::string& text) {
    std::vector<Opponent> opponents;
    for (const std::string& part : platform::Split(text, "|", platform::EmptyPieces::Drop)) {
        const auto fields = platform::Split(part, ":", platform::EmptyPieces::Keep);
        const auto number = [](std::string_view field) { return platform::ParseInt(field).value_or(0); };
        // A piece without exactly three fields is dropped, and a field that is no number becomes
        // 0, so a damaged text shortens the list instead of failing the load.
        if (fields.size() == 3) opponents.push_back({number(fields[0]), number(fields[1]), number(fields[2])});
    }
    return opponents;
}

// The scores of the population start spread around the base score by their number, the same at every start.
int PopulationStartScore(int uid) { return DEFLadder::LadderBaseScore - 150 + (uid * 37) % 300; }

// Holds no copies of its own: each read and each write goes to the database, so a Standing that a
// caller keeps may be older than the row. Callers therefore load, change and save in short steps.
class LadderBoard {
public:
    explicit LadderBoard(LocalServer& server) : mDatabase(server.State<Database>()) {
        // The order of these columns matters, because Save inserts its values by position without
        // naming the columns. A table that already exists is left as it stands, so a column added
        // here does not reach it.
        mDatabase.Define(
            "CREATE TABLE IF NOT EXISTS ladder_roles (uid INTEGER PRIMARY KEY REFERENCES roles(uid) ON DELETE "
            "CASCADE, score INTEGER NOT NULL, power INTEGER NOT NULL, attempts INTEGER NOT NULL, bought INTEGER NOT "
            "NULL, day INTEGER NOT NULL, fought_day INTEGER NOT NULL, award_day INTEGER NOT NULL, award_group INTEGER "
            "NOT NULL, award_rank INTEGER NOT NULL, opponents TEXT NOT NULL, refreshed INTEGER NOT NULL, challenges "
            "INTEGER NOT NULL)");
        // The population is no role, so its scores name no role.
        mDatabase.Define("CREATE TABLE IF NOT EXISTS ladder_scores (uid INTEGER PRIMARY KEY, score INTEGER NOT NULL)");
        // Here uid is the role whose list the record is in, and challenger is the other side. The
        // growing seq gives the order of age, and rkey is what a revenge names to find its record.
        mDatabase.Define(
            "CREATE TABLE IF NOT EXISTS ladder_records (seq INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL "
            "REFERENCES roles(uid) ON DELETE CASCADE, challenger INTEGER NOT NULL, state INTEGER NOT NULL, revenges "
            "INTEGER NOT NULL, rkey INTEGER NOT NULL)");
    }

    // An empty result means that the role has no row yet. StandingOf then starts from the
    // defaults, and ScoreOf answers with the base score without creating a row.
    std::optional<Standing> Find(int uid) {
        SqlStatement s = mDatabase.Prepare("SELECT * FROM ladder_roles WHERE uid = @uid");
        s.Bind("@uid", uid);
        if (!s.Read()) return std::nullopt;
        const auto cell = [&s](const char* name) { return CellToInt(s.Cell(name)); };
        return Standing{.UID = uid,
                        .Score = cell("score"),
                        .Power = cell("power"),
                        .Attempts = cell("attempts"),
                        .Bought = cell("bought"),
                        .Day = cell("day"),
                        .FoughtDay = cell("fought_day"),
                        .AwardDay = cell("award_day"),
                        .AwardGroup = cell("award_group"),
                        .AwardRank = cell("award_rank"),
                        .Opponents = OpponentsOf(CellToString(s.Cell("opponents"))),
                        .RefreshedTicks = CellToLong(s.Cell("refreshed")),
                        .Challenges = cell("challenges")};
    }

    // Replaces the whole row, not just the changed fields. A Standing loaded before another
    // function saved the same role would bring the old values back, so load it again after calls
    // such as SetScore.
    void Save(const Standing& standing) {
        SqlStatement s = mDatabase.Prepare(
            "INSERT OR REPLACE INTO ladder_roles VALUES (@uid, @score, @power, @attempts, @bought, @day, @fought, "
            "@aday, @agroup, @arank, @opponents, @refreshed, @challenges)");
        s.Bind("@uid", standing.UID);
        s.Bind("@score", standing.Score);
        s.Bind("@power", standing.Power);
        s.Bind("@attempts", standing.Attempts);
        s.Bind("@bought", standing.Bought);
        s.Bind("@day", standing.Day);
        s.Bind("@fought", standing.FoughtDay);
        s.Bind("@aday", standing.AwardDay);
        s.Bind("@agroup", standing.AwardGroup);
        s.Bind("@arank", standing.AwardRank);
        s.Bind("@opponents", OpponentsText(standing.Opponents));
        s.Bind("@refreshed", standing.RefreshedTicks);
        s.Bind("@challenges", standing.Challenges);
        s.Run();
    }

    int PopulationScore(int uid) {
        SqlStatement s = mDatabase.Prepare("SELECT score FROM ladder_scores WHERE uid = @uid");
        s.Bind("@uid", uid);
        // A row exists only after the first change of score. Until then the score is computed from
        // the number: for 10, 370 modulo 300 is 70, which is 80 below the base score.
        return s.Read() ? CellToInt(s.Cell("score")) : PopulationStartScore(uid);
    }
    void SetPopulationScore(int uid, int score) {
        SqlStatement s = mDatabase.Prepare("INSERT OR REPLACE INTO ladder_scores VALUES (@uid, @score)");
        s.Bind("@uid", uid);
        s.Bind("@score", score);
        s.Run();
    }

    // Every role on the ladder, with its score and power.
    std::vector<Standing> Roles() {
        std::vector<Standing> roles;
        SqlStatement s = mDatabase.Prepare("SELECT uid FROM ladder_roles");
        std::vector<int> uids;
        while (s.Read()) uids.push_back(CellToInt(s.Cell("uid")));
        // The numbers are collected before any row is loaded, so the outer query has been read to
        // its end when Find runs its own. They come from the same table, which is why the result
        // is used without a check.
        for (int uid : uids) roles.push_back(*Find(uid));
        return roles;
    }

    // Returns the 20 newest records, newest first. Revenge looks its record up through this list
    // too, so an older one can no longer be avenged. Power, work, nick and icon are not stored
    // here; GetRecordList fills them in.
    std::vector<LadderRecordData> Records(int uid) {
        SqlStatement s = mDatabase.Prepare(
            "SELECT challenger, state, revenges, rkey FROM ladder_records WHERE uid = @uid ORDER BY seq DESC LIMIT 20");
        s.Bind("@uid", uid);
        std::vector<LadderRecordData> records;
        while (s.Read()) {
            records.push_back({.UID = CellToInt(s.Cell("challenger")),
                               .State = CellToInt(s.Cell("state")),
                               .RevengeCount = CellToInt(s.Cell("revenges")),
                               .RandomKey = CellToInt(s.Cell("rkey"))});
        }
        return records;
    }
    void AddRecord(int uid, int challenger, int state, int rkey) {
        SqlStatement s = mDatabase.Prepare(
            "INSERT INTO ladder_records (uid, challenger, state, revenges, rkey) VALUES (@uid, @who, @state, @rev, "
            "@rkey)");
        s.Bind("@uid", uid);
        s.Bind("@who", challenger);
        s.Bind("@state", state);
        // A new record allows three revenges, and OnEnterLadder takes one off for each revenge
        // begun.
        s.Bind("@rev", kRevenges);
        s.Bind("@rkey", rkey);
        s.Run();
    }
    // Spends one revenge of the record, and gives it its outcome once there is one.
    void SetRecord(int uid, int rkey, int state, int revenges) {
        // Both values are written as given and nothing is subtracted here, so the caller passes
        // the number of revenges that shall remain.
        SqlStatement s = mDatabase.Prepare(
            "UPDATE ladder_records SET state = @state, revenges = @rev WHERE uid = @uid AND rkey = @rkey");
        s.Bind("@uid", uid);
        s.Bind("@rkey", rkey);
        s.Bind("@state", state);
        s.Bind("@rev", revenges);
        s.Run();
    }

private:
    Database& mDatabase;
};

// The population is asked first, then the attributes of real roles. A number that has neither
// counts as power 0.
int PowerOf(LocalServer& server, int uid) {
    if (const OtherPlayer* player = server.State<Population>().Find(uid)) return player->Power;
    const std::optional<RoleAttributes> attributes = server.State<Players>().Attributes(uid);
    return attributes ? attributes->Power : 0;
}

// A role's standing as it is today: a new day gives back the attempts, and the rank of a past day of battles waits
// as its award, fixed as the day ended.
Standing StandingOf(LocalServer& server, int uid);

// The common form of a role and a player of the population, so that both can be sorted and ranked
// in one list.
struct Entry {
    int UID = 0;
    int Score = 0;
    int Power = 0;
};

// The players of a group, the best first; those of equal score by their number.
std::vector<Entry> GroupOf(LocalServer& server, int group) {
    LadderBoard& board = server.State<LadderBoard>();
    std::vector<Entry> entries;
    for (const OtherPlayer* player : server.State<Population>().Near(1, Population::kCount)) {
        if (DEFLadder::CalcLadderRankGroup(player->Power) == group)
            entries.push_back({player->UID, board.PopulationScore(player->UID), player->Power});
    }
    // Roles are grouped by the power in their row, which is as fresh as their last StandingOf. A
    // caller that wants its own role in the right group must have saved it first.
    for (const Standing& role : board.Roles()) {
        if (DEFLadder::CalcLadderRankGroup(role.Power) == group) entries.push_back({role.UID, role.Score, role.Power});
    }
    // The number breaks ties, so the order, and with it each rank, is the same every time for the
    // same scores.
    std::ranges::sort(
        entries, [](const Entry& a, const Entry& b) { return a.Score != b.Score ? a.Score > b.Score : a.UID < b.UID; });
    return entries;
}

// Ranks count from 1. The result 0 means that the player is not in the group, and RankAwardOf
// gives nothing for it.
int RankIn(const std::vector<Entry>& group, int uid) {
    const auto found = std::ranges::find(group, uid, &Entry::UID);
    return found == group.end() ? 0 : static_cast<int>(found - group.begin()) + 1;
}

// Not a plain read: it creates the row of a new role, refreshes the power, turns the day over and
// saves. Handlers call it before GroupOf, so that the group is built from the role's present
// power.
Standing StandingOf(LocalServer& server, int uid) {
    LadderBoard& board = server.State<LadderBoard>();
    Standing standing = board.Find(uid).value_or(Standing{.UID = uid});
    standing.Power = PowerOf(server, uid);
    const int today = Today(server);
    // One award waits at a time. While one does, FoughtDay is kept, and a later call can turn it
    // into an award once the first has been collected.
    if (standing.FoughtDay != 0 && standing.FoughtDay < today && standing.AwardDay == 0) {
        const int group = DEFLadder::CalcLadderRankGroup(standing.Power);
        // GroupOf reads the roles from the database, so the new power has to be stored before the
        // rank is taken. Otherwise a role whose power has changed its group would be missing from
        // the new one and get rank 0.
        board.Save(standing);
        standing.AwardDay = standing.FoughtDay;
        standing.AwardGroup = group;
        standing.AwardRank = RankIn(GroupOf(server, group), uid);
        // Clearing the day keeps the next call from making a second award of the same battles.
        standing.FoughtDay = 0;
    }
    if (standing.Day != today) {
        standing.Day = today;
        // The attempts are set, not added: three left from yesterday do not increase today's
        // number. The count of purchases starts again too, and with it the price.
        standing.Attempts = DEFLadder::DailyChallengeCount;
        standing.Bought = 0;
    }
    board.Save(standing);
    return standing;
}

struct Card {
    std::string Nick;
    int Work = 0;
    std::string HeadIcon;
};

// A real role has no icon here, so that field stays empty. A number that belongs to nobody gives
// an empty card, and the lists can still be built.
Card CardOf(LocalServer& server, int uid) {
    if (const OtherPlayer* player = server.State<Population>().Find(uid))
        return {player->Nick, player->Work, player->HeadIcon};
    const std::optional<Role> role = server.State<Roles>().Find(uid);
    return role ? Card{role->Nick, role->Kind, {}} : Card{};
}

int ScoreOf(LocalServer& server, int uid) {
    if (server.State<Population>().Find(uid)) return server.State<LadderBoard>().PopulationScore(uid);
    const std::optional<Standing> standing = server.State<LadderBoard>().Find(uid);
    return standing ? standing->Score : DEFLadder::LadderBaseScore;
}

// For a real role this loads and saves a Standing of its own, which may also turn the day over. A
// copy that the caller already holds is out of date afterwards.
void SetScore(LocalServer& server, int uid, int score) {
    LadderBoard& board = server.State<LadderBoard>();
    if (server.State<Population>().Find(uid)) return board.SetPopulationScore(uid, score);
    Standing standing = StandingOf(server, uid);
    standing.Score = score;
    board.Save(standing);
}

// The role's rank among its group, the nearest score first, the draw turning with each refresh.
std::vector<Opponent> DrawOpponents(LocalServer& server, const Standing& standing, unsigned draw) {
    const std::vector<Entry> group = GroupOf(server, DEFLadder::CalcLadderRankGroup(standing.Power));
    std::vector<Entry> others;
    for (const Entry& entry : group) {
        if (entry.UID != standing.UID) others.push_back(entry);
    }
    // Distance counts in both directions: for a score of 1000, 1010 comes before 985. Equal
    // distances are ordered by number, so the same draw on the same scores gives the same list.
    std::ranges::sort(others, [&](const Entry& a, const Entry& b) {
        const int da = std::abs(a.Score - standing.Score), db = std::abs(b.Score - standing.Score);
        return da != db ? da < db : a.UID < b.UID;
    });
    // A group that the population hardly reaches is filled up with those of it nearest in power.
    if (others.size() < kOpponents * 2) {
        std::vector<const OtherPlayer*> nearest = server.State<Population>().Near(1, Population::kCount);
        std::ranges::sort(nearest, [&](const OtherPlayer* a, const OtherPlayer* b) {
            // Widened before subtracting, so that two powers far apart cannot overflow an int.
            const auto da = std::abs(static_cast<std::int64_t>(a->Power) - standing.Power);
            const auto db = std::abs(static_cast<std::int64_t>(b->Power) - standing.Power);
            return da != db ? da < db : a->UID < b->UID;
        });
        for (const OtherPlayer* player : nearest) {
            if (others.size() >= kOpponents * 2) break;
            if (std::ranges::find(others, player->UID, &Entry::UID) == others.end())
                others.push_back(
                    {player->UID, server.State<LadderBoard>().PopulationScore(player->UID), player->Power});
        }
    }
    // The draw is made among the first 20 candidates at most. With no candidates the loops below
    // do not run, so the remainder by pool is never taken with zero.
    const std::size_t pool = std::min<std::size_t>(others.size(), kOpponents * 4);
    std::vector<Opponent> opponents;
    for (std::size_t i = 0; i < pool && opponents.size() < kOpponents; ++i) {
        // The draw moves the starting place and steps of three spread the picks. With a pool of
        // 20, draw 1 takes places 7, 10, 13, 16 and 19, while draw 2 takes 14, 17, 0, 3 and 6.
        const std::size_t at = (draw * 7 + i * 3) % pool;
        if (std::ranges::find(opponents, others[at].UID, &Opponent::UID) == opponents.end())
            opponents.push_back({others[at].UID});
    }
    // Steps of three come back to the same places when the pool is a multiple of three: a pool of
    // 12 offers only four of them. The missing opponents are then taken from the front of the
    // list.
    for (std::size_t i = 0; i < pool && opponents.size() < kOpponents; ++i) {
        if (std::ranges::find(opponents, others[i].UID, &Opponent::UID) == opponents.end())
            opponents.push_back({others[i].UID});
    }
    return opponents;
}

int SecondsUntilRefresh(LocalServer& server, const Standing& standing) {
    const auto elapsed =
        static_cast<std::int64_t>(QZBase::TotalSeconds(server.Now() - QZBase::DateTime(standing.RefreshedTicks)));
    // 25 seconds after a draw, 35 are left. The clamp gives 0 once the minute has passed, and at
    // most 60 when the clock has gone back behind the last draw.
    return static_cast<int>(std::clamp<std::int64_t>(kRefreshSeconds - elapsed, 0, kRefreshSeconds));
}

// Only the number, state and losses come from the stored list. Name, power and score are looked up
// for each reply, so an old list still shows present values.
Calls::OpponentListReply OpponentReply(LocalServer& server, const Standing& standing) {
    QZBase::MemoryStreamIntDic list;
    int index = 0;
    for (const Opponent& o : standing.Opponents) {
        const Card card = CardOf(server, o.UID);
        list.Set(index++, LadderOpponentData{.UID = o.UID,
                                             .Power = PowerOf(server, o.UID),
                                             .Score = ScoreOf(server, o.UID),
                                             .Work = card.Work,
                                             .State = o.State,
                                             .ChallengeCount = o.Losses,
                                             .Nick = card.Nick,
                                             .HeadIcon = card.HeadIcon});
    }
    return {.List = list, .GetCD = SecondsUntilRefresh(server, standing)};
}

template <class Declared, class Handler>
void OnLadderCall(LocalServer& server, Handler handler) {
    OnRole<Declared>(server, [handler](const Declared& request, Call& call) {
        // The request must name the role of its own session and carry the key that was pushed on
        // entry. A key of 0 means that none was given out, so it is refused even when both sides
        // hold 0.
        Require(request.UID == call.From.UID && call.From.LadderKey != 0 && request.NKey == call.From.LadderKey,
                kBadKey);
        return handler(request, call);
    });
}

Message OnLadderData(const Calls::OnLadderData&, Call& call) {
    const Standing standing = StandingOf(call.Server, call.From.UID);
    const int group = DEFLadder::CalcLadderRankGroup(standing.Power);
    return Ok(
        Calls::LadderDataReply{.LData = LadderUserData{.MyRank = RankIn(GroupOf(call.Server, group), call.From.UID),
                                                       .MyRankGroup = group,
                                                       .MyScore = standing.Score,
                                                       .MyLadderPower = standing.Power,
                                                       .ChallengeCount = standing.Attempts,
                                                       .DateStr = std::to_string(standing.Day),
                                                       .BuyChallengeCount = standing.Bought}});
}

Message GetOpponentList(const Calls::GetOpponentList&, Call& call) {
    Standing standing = StandingOf(call.Server, call.From.UID);
    // Draws only when there is no list yet. Later calls return the stored one, with the wins and
    // losses on it, until RefOpponentList replaces it. The first draw also starts the waiting
    // time.
    if (standing.Opponents.empty()) {
        standing.Opponents = DrawOpponents(call.Server, standing, static_cast<unsigned>(standing.Challenges));
        standing.RefreshedTicks = call.Server.Now().Ticks();
        call.Server.State<LadderBoard>().Save(standing);
    }
    return Ok(OpponentReply(call.Server, standing));
}

Message RefOpponentList(const Calls::RefOpponentList&, Call& call) {
    Standing standing = StandingOf(call.Server, call.From.UID);
    Require(SecondsUntilRefresh(call.Server, standing) == 0, Calls::RefOpponentList::kTooSoon);
    // The draw follows the clock, so a later refresh can start at another place. The new list
    // begins with clean states and losses, even for an opponent who was on the old one.
    standing.Opponents =
        DrawOpponents(call.Server, standing, static_cast<unsigned>(call.Server.Now().Ticks() / 10'000'000));
    standing.RefreshedTicks = call.Server.Now().Ticks();
    call.Server.State<LadderBoard>().Save(standing);
    return Ok(OpponentReply(call.Server, standing));
}

Message GetRankList(const Calls::GetRankList& request, Call& call) {
    Require(request.Group >= 1 && request.Group <= 5, kBadKey);
    // Called for its effect, not its result: it stores the role's row with its present power, so
    // that the role appears in the group read next.
    StandingOf(call.Server, call.From.UID);
    const std::vector<Entry> group = GroupOf(call.Server, request.Group);
    QZBase::MemoryStreamIntDic list;
    // At most the first 50 are sent. The keys of the list count from 0 and the ranks from 1.
    for (std::size_t i = 0; i < std::min<std::size_t>(group.size(), 50); ++i) {
        const Card card = CardOf(call.Server, group[i].UID);
        list.Set(static_cast<int>(i), LadderRankData{.UID = group[i].UID,
                                                     .Rank = static_cast<int>(i) + 1,
                                                     .Power = group[i].Power,
                                                     .Score = group[i].Score,
                                                     .Work = card.Work,
                                                     .Nick = card.Nick,
                                                     .HeadIcon = card.HeadIcon});
    }
    return Ok(Calls::GetRankList::Reply{.List = list.ToBytes()});
}

Message GetRecordList(const Calls::GetRecordList&, Call& call) {
    QZBase::MemoryStreamIntDic list;
    int index = 0;
    // Each record is a copy, completed here with what the table does not hold. Power and name are
    // therefore those of now, not of the time of the battle.
    for (LadderRecordData record : call.Server.State<LadderBoard>().Records(call.From.UID)) {
        const Card card = CardOf(call.Server, record.UID);
        record.Power = PowerOf(call.Server, record.UID);
        record.Work = card.Work;
        record.Nick = card.Nick;
        record.HeadIcon = card.HeadIcon;
        list.Set(index++, record);
    }
    return Ok(Calls::RecordListReply{.List = list});
}

// Takes the first band that includes the rank, both ends counted. With bands 1 to 1 and 2 to 10,
// rank 5 gets the second and rank 11 nothing. An unknown group, rank 0 or a missing parameter
// gives an empty list.
std::vector<DropResult> RankAwardOf(int group, int rank) {
    if (group < 1 || group > 5 || rank < 1) return {};
    const auto bands = Tables().GetParameter<std::vector<LadderAward>>(kAwardParameters[group - 1]);
    if (!bands) return {};
    for (const LadderAward& band : *bands) {
        if (rank >= band.RankMin && rank <= band.RankMax) return band.MakeDropList();
    }
    return {};
}

Message OnIfHasRankAward(const Calls::OnIfHasRankAward&, Call& call) {
    const Standing standing = StandingOf(call.Server, call.From.UID);
    if (standing.AwardDay == 0) return Ok(Calls::RankAwardReply{.Rank = 0, .Datas = DropResult::ListToBytes({})});
    // The award is only shown here and goes on waiting. It is worked out from the group stored
    // with it, since the role's power may have put it in another group by now.
    return Ok(
        Calls::RankAwardReply{.Rank = standing.AwardRank,
                              .Datas = DropResult::ListToBytes(RankAwardOf(standing.AwardGroup, standing.AwardRank))});
}

Message OnGetLadderRankAward(Call& call, Player& player) {
    Standing standing = StandingOf(call.Server, call.From.UID);
    Require(standing.AwardDay != 0, Calls::OnGetLadderRankAward::kNoRankAward);
    const std::vector<DropResult> award = RankAwardOf(standing.AwardGroup, standing.AwardRank);
    Require(!award.empty(), Calls::OnGetLadderRankAward::kNoRankAward);
    // The award is marked as taken and saved before anything is granted, so a second call finds
    // none. Group and rank keep their old values, which mean nothing while AwardDay is 0.
    standing.AwardDay = 0;
    call.Server.State<LadderBoard>().Save(standing);
    return Ok(Calls::OnGetLadderRankAward::Reply{.Awards = Grant(call.Server, player, award)});
}

Message OnBuyLadderCount(Call& call, Player& player) {
    Standing standing = StandingOf(call.Server, call.From.UID);
    // More can be bought only when none are left, so setting the full number below never throws an
    // unused attempt away.
    Require(standing.Attempts == 0, Calls::OnBuyLadderCount::kAttemptsLeft);
    Require(standing.Bought < Tables().GetParameter<int>("天梯赛_购买次数上限"), Calls::OnBuyLadderCount::kDayLimit);
    // The price depends on the purchases already made today, so it must be worked out before
    // Bought is raised. The limit above works likewise: with 2 allowed, a role that has bought 0
    // or 1 times passes.
    const int price = DEFLadder::BuyPrice(Tables().GetParameter<int>("天梯赛_购买天梯次数消耗"),
                                          Tables().GetParameter<int>("天梯赛_购买次数消耗递增幅度"), standing.Bought);
    Pay(*player, CurrencyType::Diamonds, price);
    standing.Attempts = DEFLadder::DailyChallengeCount;
    ++standing.Bought;
    call.Server.State<LadderBoard>().Save(standing);
    return Ok(Calls::OnBuyLadderCount::Reply{.Count = standing.Attempts, .Buyount = standing.Bought});
}

Message OnEnterLadder(const Calls::OnEnterLadder& request, Call& call) {
    LadderBoard& board = call.Server.State<LadderBoard>();
    const int uid = call.From.UID;
    Require(request.OUID != uid, Calls::OnEnterLadder::kSelf);
    Require(call.Server.State<Population>().Find(request.OUID) || call.Server.State<Roles>().Find(request.OUID),
            Calls::OnEnterLadder::kNoSuchOpponent);
    Standing standing = StandingOf(call.Server, uid);
    if (request.Type == Calls::OnEnterLadder::kChallenge) {
        const auto opponent = std::ranges::find(standing.Opponents, request.OUID.Value, &Opponent::UID);
        Require(opponent != standing.Opponents.end(), Calls::OnEnterLadder::kNotChallengeable);
        // Built only to ask IsCanAttack, so that the rule for a challengeable opponent stays in
        // one place. Just the state and the losses are filled in.
        const LadderOpponentData shown{.State = opponent->State, .ChallengeCount = opponent->Losses};
        Require(shown.IsCanAttack(), Calls::OnEnterLadder::kNotChallengeable);
        Require(standing.Attempts > 0, Calls::OnEnterLadder::kNoAttempts);
        // The attempt is spent on entry, not at the end of the battle, and SettleLadder does not
        // give it back.
        --standing.Attempts;
    } else {
        Require(request.Type == Calls::OnEnterLadder::kRevenge, Calls::OnEnterLadder::kNotChallengeable);
        const std::vector<LadderRecordData> records = board.Records(uid);
        // The key and the opponent must both fit the record, so a key cannot be used against
        // someone else. Any type other than challenge or revenge has already been refused.
        const auto record = std::ranges::find_if(
            records, [&](const LadderRecordData& r) { return r.RandomKey == request.RKey && r.UID == request.OUID; });
        Require(record != records.end() && record->IsCanAttack(), Calls::OnEnterLadder::kNotChallengeable);
        // A revenge uses up one of the record's revenges instead of a daily attempt. The state
        // stays until SettleLadder knows the outcome.
        board.SetRecord(uid, record->RandomKey, record->State, record->RevengeCount - 1);
    }
    board.Save(standing);
    // The battle carries the opponent, the type and the record's key along. SettleLadder reads
    // them back under the same names, LData and RKey, so both places must agree.
    call.Server.State<Battles>().Start(
        call.From, BattleMode::Ladder,
        {{"LData", LadderDungeonData{.ChallengeUID = uid, .OpponentUID = request.OUID, .Type = request.Type}},
         {"RKey", request.RKey.Value}},
        {request.OUID});
    return Ok();
}

// A checked report moves both scores, gives the medals and the corn, and leaves the opponent its record; a player
// of the population then answers with a challenge of its own.
KeyValues SettleLadder(Call& call, const ServerBattle& battle, int overKind) {
    LocalServer& server = call.Server;
    LadderBoard& board = server.State<LadderBoard>();
    const auto setup = battle.SetupValue("LData").Get<LadderDungeonData>().value_or(LadderDungeonData());
    const bool won = overKind == kWin;
    const int uid = battle.UID, ouid = setup.OpponentUID;
    // Both old scores are read before either is changed, because the result sent at the end
    // reports them.
    const int myOld = ScoreOf(server, uid), otherOld = ScoreOf(server, ouid);
    const int change = won ? kWinScore : -kLossScore;
    // Scores stop at 0: a role with 5 that loses ends at 0, not at -3, while its opponent still
    // gains 8.
    SetScore(server, uid, std::max(myOld + change, 0));
    SetScore(server, ouid, std::max(otherOld - change, 0));

    // Loaded only now, after SetScore has stored the new score. A copy taken earlier would put the
    // old score back when it is saved below. Loading also turns a past day of battles into an
    // award before FoughtDay is overwritten.
    Standing standing = StandingOf(server, uid);
    standing.FoughtDay = Today(server);
    ++standing.Challenges;
    if (setup.Type == Calls::OnEnterLadder::kChallenge) {
        // If the list was refreshed while the battle ran and the opponent is no longer on it,
        // nothing is marked.
        for (Opponent& o : standing.Opponents) {
            if (o.UID != ouid) continue;
            if (won) {
                o.State = LadderOpponentData::Record_Win;
            } else {
                o.State = LadderOpponentData::Record_Lost;
                o.Losses = std::min(o.Losses + 1, kLossesAllowed);
            }
        }
    } else {
        const int rkey = battle.SetupValue("RKey").Get<int>();
        // Only the outcome is new: the revenge was already taken off on entry, so the count is
        // written back as it is.
        for (const LadderRecordData& record : board.Records(uid)) {
            if (record.RandomKey == rkey)
                board.SetRecord(uid, rkey,
                                won ? LadderRecordData::Record_Revenge_Win : LadderRecordData::Record_Revenge_Lost,
                                record.RevengeCount);
        }
    }
    board.Save(standing);
    // The remainder plus one lies between 1 and 1,000,000, so a key is never 0.
    const auto key = [&] {
        return static_cast<int>((server.Now().Ticks() / 1000 + standing.Challenges) % 1'000'000) + 1;
    };
    // A real role that was challenged finds the record of it.
    if (server.State<Roles>().Find(ouid) && board.Find(ouid))
        board.AddRecord(ouid, uid, won ? LadderRecordData::Record_Lost : LadderRecordData::Record_Win, key());
    // The population answers: one of the role's opponents, the stronger of the two winning.
    std::vector<int> population;
    for (const Opponent& o : standing.Opponents) {
        // Leaves out the opponent just fought, and real roles as well, since those are not made to
        // answer. If nobody remains, no answer is recorded.
        if (o.UID != ouid && server.State<Population>().Find(o.UID)) population.push_back(o.UID);
    }
    if (!population.empty()) {
        // The list holds at most five, and 13 shares no factor with any such size, so while it
        // keeps its length successive battles reach everyone on it before one comes again. After 7
        // challenges with four left, 91 modulo 4 picks the last.
        const int challenger = population[static_cast<std::size_t>(standing.Challenges * 13) % population.size()];
        // The record is written from the role's side: a stronger challenger means that the role
        // lost, and equal power counts as its win. No battle is fought and no score moves, but the
        // role may take revenge.
        board.AddRecord(
            uid, challenger,
            PowerOf(server, challenger) > standing.Power ? LadderRecordData::Record_Lost : LadderRecordData::Record_Win,
            key() + 1);
    }

    // No Player is handed to this function, so it makes its own and has to save it itself after
    // the grant.
    Player player(server, uid);
    // A loss pays as well, only less. The medals must stay first, because the result below takes
    // its ItemCount from gains[0].
    const std::vector<DropResult> gains{{DropKind::Item, ToInt(kMedal), won ? kWinMedals : kLossMedals},
                                        {DropKind::Item, ToInt(kCorn), won ? kWinCorn : kLossCorn}};
    Grant(server, player, gains);
    player.Save();

    const Card card = CardOf(server, ouid);
    return Calls::Values(Calls::OnLadderDungeonOver{.LDResult = LadderDungeonResult{.UID = uid,
                                                                                    .OUID = ouid,
                                                                                    .Type = setup.Type,
                                                                                    .OverKind = overKind,
                                                                                    .CheScore = change,
                                                                                    .ONick = card.Nick,
                                                                                    .OHead = card.HeadIcon,
                                                                                    .ItemCount = gains[0].Count,
                                                                                    .OWork = card.Work,
                                                                                    .MyOldScore = myOld,
                                                                                    .OtherOldScore = otherOld}});
}

const Feature kLadder([](LocalServer& server) {
    server.State<Population>();
    server.State<Players>();
    // Once this has returned a board, the constructor has defined the ladder's tables, so no
    // handler registered below can meet a database without them.
    server.State<LadderBoard>();
    // Every entry makes a new key and pushes it to the client. OnLadderCall compares requests with
    // it, so calls that carry the key of an earlier entry are refused.
    server.State<Roles>().OnEntry([&server](Session& session, int uid) {
        session.LadderKey = Session::NewServiceKey();
        Push(session, Calls::OnLadder{.NKey = session.LadderKey, .MaxPower = PowerOf(server, uid)});
    });
    server.State<Battles>().OnLadderOver(SettleLadder);
    OnLadderCall<Calls::OnLadderData>(server, OnLadderData);
    OnLadderCall<Calls::GetOpponentList>(server, GetOpponentList);
    OnLadderCall<Calls::RefOpponentList>(server, RefOpponentList);
    OnLadderCall<Calls::GetRankList>(server, GetRankList);
    OnLadderCall<Calls::GetRecordList>(server, GetRecordList);
    OnLadderCall<Calls::OnIfHasRankAward>(server, OnIfHasRankAward);
    OnCell<Calls::OnEnterLadder>(server, OnEnterLadder);
    OnPlayerCell<Calls::OnBuyLadderCount>(server, OnBuyLadderCount);
    OnPlayerCell<Calls::OnGetLadderRankAward>(server, OnGetLadderRankAward);
    server.Command("ladder-standing UID ATTEMPTS BOUGHT", "sets a role's ladder attempts left and bought today",
                   [&server](Arguments& arguments) {
                       const int uid = arguments.Int();
                       if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("no role {}", uid));
                       // The day is turned over first. If the numbers were set on yesterday's row,
                       // the next call would reset them.
                       Standing standing = StandingOf(server, uid);
                       // The two arguments are read in separate statements, so attempts come
                       // before purchases, as the usage text says. Negative numbers become 0.
                       standing.Attempts = std::max(arguments.Int(), 0);
                       standing.Bought = std::max(arguments.Int(), 0);
                       server.State<LadderBoard>().Save(standing);
                       return fmt::format("role {}: {} attempts, {} bought", uid, standing.Attempts, standing.Bought);
                   });
});

}  // namespace
}  // namespace QZ::Server
