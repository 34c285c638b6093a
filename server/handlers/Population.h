// The other players of the world: a generated population, the same at every start, whose fight profiles the battles
// fetch. Real roles will join it as they come.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/core/Call.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Server {

struct OtherPlayer {
    int UID = 0;
    std::string Nick;
    int Level = 0;
    int Work = 0;
    int Power = 0;
    Game::ActorAttr Attr;
    std::vector<int> Skills;
    // Rows of table "fightpet", or 0: the pets that fight beside it.
    int Pet1 = 0;
    int Pet2 = 0;
};

class Population {
public:
    static constexpr int kFirstUID = 900001;
    static constexpr int kCount = 240;

    Population();

    const OtherPlayer* Find(int uid) const;
    // One of those whose power lies in [lowest, highest] and who are not excluded, picked by `draw`.
    const OtherPlayer* ByPower(int lowest, int highest, const std::vector<int>& excludes, unsigned draw) const;
    // Near this level, for the battles that the console starts.
    std::vector<const OtherPlayer*> Near(int level, int count) const;

    // What the player-data services send of a player. Its pets' attributes come from the tables.
    static KeyValues FightProfile(const OtherPlayer& player);

private:
    std::vector<OtherPlayer> mPlayers;
};

}  // namespace QZ::Server
