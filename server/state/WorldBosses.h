// The world boss, kept with the server: one a day, called up by the first who asks after the day begins, standing for
// the minutes of "世界BOSS_持续分钟" or until it falls. It keeps each attacker's damage and fights, the population's
// too, who strike it as it appears, so that the ranking has others than the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/util/DateTime.h"
#include "player/records/WorldBossRecords.h"

namespace QZ::Server {

class Database;
class LocalServer;

class WorldBosses {
public:
    // Where the boss stands on the empire map, from its lower left corner: between the empires.
    static constexpr int kMapX = 1500;
    static constexpr int kMapY = 1500;
    // How many of the population strike a new boss.
    static constexpr int kPopulationAttackers = 14;

    explicit WorldBosses(LocalServer& server);

    // Today's boss, called up if none was yet, with its status as of `now`. None only without a table to make one.
    std::optional<Game::WorldBossData> Today(QZBase::DateTime now);
    // A new boss of that many hit points in place of today's, which nobody has struck yet; for 0 one of the list, which
    // the population strikes first.
    Game::WorldBossData Renew(QZBase::DateTime now, std::int64_t hp = 0);
    // Whether today's boss was called up and still stands; asks for none.
    bool Stands(QZBase::DateTime now);
    // Ends today's boss at once: it is gone.
    void Close(QZBase::DateTime now);

    std::int64_t DamageOf(const std::string& bossKey, int uid);
    int FightsOf(const std::string& bossKey, int uid);
    void CountFight(const std::string& bossKey, int uid);
    // Takes no more than the boss has left, and returns what it took.
    std::int64_t Strike(const std::string& bossKey, int uid, std::int64_t damage);
    // Everyone who struck it, the most damage first, and where `uid` stands among them (0 if not at all).
    std::vector<Game::WorldBossAttacker> Ranking(const std::string& bossKey);
    int RankOf(const std::string& bossKey, int uid);

private:
    std::optional<Game::WorldBossData> Find(const std::string& day);
    void Save(const std::string& day, const Game::WorldBossData& boss);
    Game::WorldBossData Made(QZBase::DateTime now, std::int64_t hp);
    // The day's key: the boss of a day is that day's, at the server's clock.
    static std::string DayOf(QZBase::DateTime now) { return now.ToString("yyyy-MM-dd"); }

    LocalServer& mServer;
    Database& mDatabase;
};

}  // namespace QZ::Server
