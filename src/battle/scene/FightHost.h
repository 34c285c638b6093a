// What the battle scene asks of the running dungeon and of the world's features, which lie above it. The shell plugs
// them in as it creates the managers; until then the scene sees no dungeon.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleTypes.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class GNetMessage;
struct CountryWarFightGroup;

struct FightHost {
    // The dungeon under way, or none.
    std::function<std::shared_ptr<GameDungeon>()> Dungeon;
    // The actors of side A or B, or none without a dungeon manager.
    std::function<const ActorList*(bool sideA)> Side;
    // The key of the dungeon's combined resources, as its row writes it.
    std::function<std::string()> DungeonResList;
    // Whether the actor fights on side B, and so is shown mirrored.
    std::function<bool(std::string_view actorKey)> IsInBList;

    // The story's chapter group.
    std::function<int()> TaskChapterGroup;
    // The war's fight groups, handed to the action once they come.
    std::function<platform::Routine(platform::Handler<const std::vector<CountryWarFightGroup>&> action)>
        EnterCountryWarWorld;
    std::function<platform::Routine()> QuitCountryWarWorld;
    // Another player's looks in the world, handed to the action as the reply.
    std::function<platform::Routine(int uid, platform::Handler<const GNetMessage&> action)> FetchPlayerLooks;

    static FightHost& Get() {
        static FightHost host;
        return host;
    }
};

}  // namespace QZ::Game
