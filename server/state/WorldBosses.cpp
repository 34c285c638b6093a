/*
 * Runs one world boss a day out of two database tables: the day's boss as a serialized record, and
 * the damage and fights of each attacker. The boss is read afresh for each operation and written
 * back after a change, so the tables are the only state shared between calls. Attackers hang on
 * the boss's random key and not on the day, which is how a replacement boss starts with a ranking
 * of its own. Asking for today's boss creates it when missing and settles its status; strikes then
 * work on what was saved.
 */
#include "server/state/WorldBosses.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "foundation/records/MemoryStreamEx.h"
#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Crypto.h"
#include "server/core/Database.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Population.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server {
namespace {

using Game::SqlStatement;
using Game::WorldBossAttacker;
using Game::WorldBossData;

constexpr char kBosses[] = "世界BOSS_列表";
constexpr char kMinutes[] = "世界BOSS_持续分钟";
constexpr int kDefaultMinutes = 60;
constexpr std::int64_t kDefaultHP = 20'000'000;
// What one of the population deals at most, as a share of the boss's hit points in ten thousandths.
constexpr int kMostPopulationShare = 120;

// A missing or non-positive setting falls back to the default, so a boss never ends in the minute
// it appears for want of a duration.
int Minutes() {
    const int minutes = Game::Tables().GetParameter<int>(kMinutes);
    return minutes > 0 ? minutes : kDefaultMinutes;
}

}  // namespace

WorldBosses::WorldBosses(LocalServer& server) : mServer(server), mDatabase(server.State<Database>()) {
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS world_bosses (day TEXT PRIMARY KEY, boss_key TEXT NOT NULL, record BLOB NOT NULL)");
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS world_boss_attackers (boss_key TEXT NOT NULL, uid INTEGER NOT NULL, "
        "damage INTEGER NOT NULL DEFAULT 0, fights INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (boss_key, uid))");
}

// Reads only: it neither makes a boss nor updates a status. No row gives none, while a row that
// does not decode throws, so a damaged record is not mistaken for a day without a boss and
// replaced.
std::optional<WorldBossData> WorldBosses::Find(const std::string& day) {
    SqlStatement statement = mDatabase.Prepare("SELECT record FROM world_bosses WHERE day = @day");
    statement.Bind("@day", day);
    if (!statement.Read()) return std::nullopt;
    auto boss =
        QZBase::MemoryStreamEx::ConvertBytesToObj<WorldBossData>(std::get<platform::Bytes>(statement.Cell("record")));
    if (!boss) throw std::runtime_error("A saved world boss is damaged");
    return boss;
}

// The day is the primary key, so a second save on the same day overwrites the row, its boss key
// included.
void WorldBosses::Save(const std::string& day, const WorldBossData& boss) {
    SqlStatement statement = mDatabase.Prepare(
        "INSERT INTO world_bosses (day, boss_key, record) VALUES (@day, @key, @record) "
        "ON CONFLICT (day) DO UPDATE SET boss_key = @key, record = @record");
    statement.Bind("@day", day);
    statement.Bind("@key", boss.BOSSKey);
    statement.Bind("@record", QZBase::MemoryStreamEx::ConvertObjToBytes(boss));
    statement.Run();
}

// A boss of the list, drawn by its weight, which the population strikes as it appears.
WorldBossData WorldBosses::Made(QZBase::DateTime now, std::int64_t hp) {
    const auto list = Game::Tables().GetParameter<Game::SqlTabParameterDataTypeWorldBoss::Value>(kBosses);
    std::vector<Game::WorldBossVO> bosses = list ? *list : std::vector<Game::WorldBossVO>{};
    Game::WorldBossVO chosen;
    int total = 0;
    // Negative weights count as 0, here and in the draw below; both sums must treat them alike, or
    // the draw could run past the list.
    for (const auto& boss : bosses) total += std::max(boss.Weight, 0);
    if (total > 0) {
        int draw = QZBase::QZRandom::NextInt(total);
        for (const auto& boss : bosses) {
            // With weights 3, 0 and 2 the total is 5. A draw of 3 becomes 0 after the first boss,
            // stays 0 at the second and falls to -2 at the third, which is chosen. A weight of 0
            // can never turn the draw negative, so that boss is never picked.
            draw -= std::max(boss.Weight, 0);
            if (draw < 0) {
                chosen = boss;
                break;
            }
        }
    }
    // The operator's figure comes first, then the listed one, then the default. The default also
    // serves when no boss was drawn and `chosen` is still blank.
    const std::int64_t life = hp > 0 ? hp : (chosen.TolHP > 0 ? chosen.TolHP : kDefaultHP);
    // The key is "WB" and twelve hex digits, new for each boss, so rows of an earlier boss do not
    // mix with its own. The record is only built here; the callers save it.
    WorldBossData boss{.BOSSKey = "WB" + platform::ToHex(platform::SecureRandomBytes(6)),
                       .NPCID = QZBase::StringEx::ToInt(chosen.NPCID),
                       .CurHP = life,
                       .TolHP = life,
                       .MapX = kMapX,
                       .MapY = kMapY,
                       .EventID = QZBase::StringEx::ToInt(chosen.EventID),
                       .RankAwards = chosen.RankAward,
                       .DmgAwards = chosen.DmgAward,
                       .StartTime = now.ToString("yyyy-MM-dd HH:mm:00"),
                       .GroupID = "1",
                       .Status = WorldBossData::STATUS_ALIVE};
    // The others who found the day's boss first: players of the population, each of whom has dealt a share of its
    // life. One of a life that the operator chose is the operator's alone.
    if (hp > 0) return boss;
    const Population& population = mServer.State<Population>();
    std::vector<const OtherPlayer*> others = population.Near(50, Population::kCount);
    std::int64_t dealt = 0;
    // Each one drawn is erased from the list, so nobody strikes twice, and the loop ends early
    // when the list runs out.
    for (int i = 0; i < kPopulationAttackers && !others.empty(); ++i) {
        const int at = QZBase::QZRandom::NextInt(static_cast<int>(others.size()));
        const OtherPlayer* other = others[at];
        others.erase(others.begin() + at);
        // The product comes before the division, which would otherwise cut every share to 0. At
        // 20,000,000 hit points a draw of 100 deals 200,000, one percent.
        const std::int64_t damage = life * QZBase::QZRandom::NextInt(10, kMostPopulationShare) / 10'000;
        SqlStatement statement = mDatabase.Prepare(
            "INSERT OR REPLACE INTO world_boss_attackers (boss_key, uid, damage, fights) VALUES (@key, @uid, @damage, "
            "1)");
        statement.Bind("@key", boss.BOSSKey);
        statement.Bind("@uid", other->UID);
        statement.Bind("@damage", damage);
        statement.Run();
        dealt += damage;
    }
    // At least one hit point stays, so a boss is never dead on arrival.
    boss.CurHP = std::max<std::int64_t>(life - dealt, 1);
    return boss;
}

// The status is settled lazily, when someone asks: no timer ends the boss. An ended boss keeps its
// row, so the same day gets it back instead of a new one.
std::optional<WorldBossData> WorldBosses::Today(QZBase::DateTime now) {
    const std::string day = DayOf(now);
    std::optional<WorldBossData> boss = Find(day);
    if (!boss) {
        boss = Made(now, 0);
        Save(day, *boss);
    }
    if (boss->Status == WorldBossData::STATUS_ALIVE) {
        // The start was stored with its seconds set to 00, so a boss called up at 12:00:45 for 60
        // minutes is gone from 13:00:00. A start that does not parse sets no time limit.
        const auto start = QZBase::DateTime::Parse(boss->StartTime);
        // Tested before the time, so that a boss without hit points counts as fallen even when its
        // minutes are over too.
        if (boss->CurHP <= 0) {
            boss->Status = WorldBossData::STATUS_DIE;
        } else if (start && now - *start >= std::chrono::minutes(Minutes())) {
            boss->Status = WorldBossData::STATUS_DISAPPEAR;
        }
        if (boss->Status != WorldBossData::STATUS_ALIVE) Save(day, *boss);
    }
    return boss;
}

// The old boss's attacker rows stay in the table under its old key, and a strike that still names
// that key takes nothing.
WorldBossData WorldBosses::Renew(QZBase::DateTime now, std::int64_t hp) {
    const WorldBossData boss = Made(now, hp);
    Save(DayOf(now), boss);
    return boss;
}

bool WorldBosses::Stands(QZBase::DateTime now) {
    // Asked first because Today would call up a boss where there is none.
    if (!Find(DayOf(now))) return false;
    const std::optional<WorldBossData> boss = Today(now);
    return boss && boss->Status == WorldBossData::STATUS_ALIVE;
}

void WorldBosses::Close(QZBase::DateTime now) {
    std::optional<WorldBossData> boss = Find(DayOf(now));
    if (!boss) return;
    boss->Status = WorldBossData::STATUS_DISAPPEAR;
    Save(DayOf(now), *boss);
}

// An attacker without a row has dealt 0.
std::int64_t WorldBosses::DamageOf(const std::string& bossKey, int uid) {
    SqlStatement statement =
        mDatabase.Prepare("SELECT damage FROM world_boss_attackers WHERE boss_key = @key AND uid = @uid");
    statement.Bind("@key", bossKey);
    statement.Bind("@uid", uid);
    return statement.Read() ? Game::CellToLong(statement.Cell("damage")) : 0;
}

int WorldBosses::FightsOf(const std::string& bossKey, int uid) {
    SqlStatement statement =
        mDatabase.Prepare("SELECT fights FROM world_boss_attackers WHERE boss_key = @key AND uid = @uid");
    statement.Bind("@key", bossKey);
    statement.Bind("@uid", uid);
    return statement.Read() ? Game::CellToInt(statement.Cell("fights")) : 0;
}

// Counts apart from the damage. A first fight creates the row with damage 0, which keeps the
// attacker out of the ranking until a strike takes something.
void WorldBosses::CountFight(const std::string& bossKey, int uid) {
    SqlStatement statement = mDatabase.Prepare(
        "INSERT INTO world_boss_attackers (boss_key, uid, fights) VALUES (@key, @uid, 1) "
        "ON CONFLICT (boss_key, uid) DO UPDATE SET fights = fights + 1");
    statement.Bind("@key", bossKey);
    statement.Bind("@uid", uid);
    statement.Run();
}

std::int64_t WorldBosses::Strike(const std::string& bossKey, int uid, std::int64_t damage) {
    QZBase::DateTime now = mServer.Now();
    std::optional<WorldBossData> boss = Find(DayOf(now));
    // The key must match as well as the day: a fight begun against a boss since replaced, or
    // against yesterday's, must not hurt the present one.
    if (!boss || boss->BOSSKey != bossKey || boss->Status != WorldBossData::STATUS_ALIVE) return 0;
    // With 300 hit points left a blow of 500 takes 300, and a negative one takes 0. The attacker
    // is credited with this figure and not with the blow, so damage sums never exceed what the
    // boss lost.
    const std::int64_t taken = std::clamp<std::int64_t>(damage, 0, boss->CurHP);
    boss->CurHP -= taken;
    if (boss->CurHP <= 0) boss->Status = WorldBossData::STATUS_DIE;
    Save(DayOf(now), *boss);
    SqlStatement statement = mDatabase.Prepare(
        "INSERT INTO world_boss_attackers (boss_key, uid, damage) VALUES (@key, @uid, @damage) "
        "ON CONFLICT (boss_key, uid) DO UPDATE SET damage = damage + @damage");
    statement.Bind("@key", bossKey);
    statement.Bind("@uid", uid);
    statement.Bind("@damage", taken);
    statement.Run();
    return taken;
}

std::vector<WorldBossAttacker> WorldBosses::Ranking(const std::string& bossKey) {
    // Equal damage is ordered by uid, so that ranks do not change between two readings.
    SqlStatement statement = mDatabase.Prepare(
        "SELECT uid, damage FROM world_boss_attackers WHERE boss_key = @key AND damage > 0 "
        "ORDER BY damage DESC, uid");
    statement.Bind("@key", bossKey);
    std::vector<WorldBossAttacker> ranking;
    while (statement.Read()) {
        const int uid = Game::CellToInt(statement.Cell("uid"));
        const auto damage = Game::CellToLong(statement.Cell("damage"));
        // The record's field is an int while the table keeps 64 bits: larger sums show as
        // INT32_MAX, but the query has already ordered them by their full value.
        WorldBossAttacker attacker{.UID = uid, .TolDmg = static_cast<int>(std::min<std::int64_t>(damage, INT32_MAX))};
        // The population is asked first, then the saved roles. A uid found in neither stays in the
        // list with only its uid and damage, so the ranks below it do not shift.
        if (const OtherPlayer* other = mServer.State<Population>().Find(uid)) {
            attacker.Work = other->Work;
            attacker.Power = other->Power;
            attacker.Head = other->HeadIcon;
            attacker.Nick = other->Nick;
        } else if (const std::optional<Role> role = mServer.State<Roles>().Find(uid)) {
            attacker.Work = role->Kind;
            attacker.Nick = role->Nick;
            if (const auto record = mServer.State<Players>().Load(uid)) {
                attacker.Head = record->HeadIcon;
                attacker.HeadFrame = record->HeadFrame;
            }
            if (const auto attributes = mServer.State<Players>().Attributes(uid)) attacker.Power = attributes->Power;
        }
        ranking.push_back(std::move(attacker));
    }
    return ranking;
}

// Builds the whole ranking and turns the position into a rank from 1, so ties get different ranks.
// Someone who fought but dealt nothing gets 0.
int WorldBosses::RankOf(const std::string& bossKey, int uid) {
    const std::vector<WorldBossAttacker> ranking = Ranking(bossKey);
    const auto found = std::ranges::find(ranking, uid, &WorldBossAttacker::UID);
    return found == ranking.end() ? 0 : static_cast<int>(found - ranking.begin()) + 1;
}

}  // namespace QZ::Server
