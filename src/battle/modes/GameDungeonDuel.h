// The empire war's and the ladder's camps: the player with fight pets against one other player with theirs.
#pragma once

#include "battle/modes/GameDungeonVersus.h"

namespace QZ::Game {

class GameDungeonDuel : public GameDungeonVersus {
public:
    explicit GameDungeonDuel(int dunid) : GameDungeonVersus(dunid, true) {}

    DungeonLadderUser LadderUser;
    std::shared_ptr<DungeonLadderActor> LadderActor;

protected:
    virtual int OpponentUID() const = 0;
    platform::Routine BuildOthers() override;
};

}  // namespace QZ::Game
