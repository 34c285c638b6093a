// What the battles of other players ask of the application: their fight data, and whether a battle is still the one
// the player is in. Every member may be left empty: a headless battle then does without it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/records/ValueBag.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class GameDungeon;

struct OtherPlayerServices {
    // Another player's fight profile; `out` stays empty when the fetch fails, which has shown its message.
    std::function<platform::Routine(int ouid, std::shared_ptr<std::optional<QZBase::MemoryStreamDic>> out)>
        LoadFightData;
    // One player whose power lies in [lowest, highest] and who is not among `excludes`; `out` stays empty without.
    std::function<platform::Routine(int lowest, int highest, std::vector<int> excludes,
                                    std::shared_ptr<std::optional<QZBase::MemoryStreamDic>> out)>
        LoadPlayerByPower;
    // False once the player has left `dungeon`, or another battle has taken its place: its routines then end silently.
    std::function<bool(const GameDungeon& dungeon)> IsCurrent;
    // `dungeon` was built without a real opponent; the player leaves it as soon as its scene is entered.
    std::function<void(GameDungeon& dungeon)> LeaveWithoutOpponent;

    bool IsStillCurrent(const GameDungeon& dungeon) const { return !IsCurrent || IsCurrent(dungeon); }
};

OtherPlayerServices& OtherPlayers();

}  // namespace QZ::Game
