// Camp B's own commands: it focuses camp A at random pauses and moves out of camp A's focus.
#pragma once

#include <vector>

namespace QZ::Game {

class GameDungeon;

class DungeonCampAI {
public:
    DungeonCampAI(GameDungeon& dungeon, char16_t camp);

    void UpdateForAI(float dt);
    void AIForPointTarget() { AIForPointTargetOfRandom(); }
    void AIForRunAway();
    void AIForPointTargetOfRandom();

    float MinPointTargetSec = 8;
    float MaxPointTargetSec = 20;
    GameDungeon& Dungeon;
    char16_t Camp;

private:
    float mSecForNextPointTarget = 1;
    std::vector<int> mRandomPointTargetWeight{30, 50, 20};
    float mSecForMoveCheck = 0;
    int mMoveCheckCD = 500;
    int mMoveRunRandom = 50;
};

}  // namespace QZ::Game
