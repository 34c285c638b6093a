/*
 * Drives one camp with two independent countdowns: one picks an enemy slot for the camp to focus,
 * the other lets the camp dodge while the opposing camp has a living fighter in focus. The
 * constructor overrides the header's defaults with table parameters where they are present, and
 * UpdateForAI, stepped in seconds, runs both timers. Decisions go to the dungeon as a focus slot
 * or a move direction; no fighter is changed directly here.
 */
#include "battle/ai/DungeonCampAI.h"

#include "battle/BattleScene.h"
#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/GameDungeon.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {

DungeonCampAI::DungeonCampAI(GameDungeon& dungeon, char16_t camp) : Dungeon(dungeon), Camp(camp) {
    const auto pause = Tables().GetParameter<std::vector<int>>("战斗_AI_集火间隔");
    if (pause && pause->size() >= 2) {
        MinPointTargetSec = static_cast<float>((*pause)[0]) / 1000.0f;
        MaxPointTargetSec = static_cast<float>((*pause)[1]) / 1000.0f;
    } else if (pause && pause->size() == 1) {
        MinPointTargetSec = MaxPointTargetSec = static_cast<float>((*pause)[0]) / 1000.0f;
    }
    const auto weights = Tables().GetParameter<std::vector<int>>("战斗_AI_集火权重");
    if (weights && !weights->empty()) mRandomPointTargetWeight = *weights;
    const auto escape = Tables().GetParameter<std::vector<int>>("战斗_AI_被集火逃离");
    if (escape && escape->size() >= 2) {
        mMoveCheckCD = (*escape)[0];
        mMoveRunRandom = (*escape)[1];
    }
    mSecForMoveCheck = static_cast<float>(mMoveCheckCD) / 1000.0f;
}

void DungeonCampAI::UpdateForAI(float dt) {
    mSecForNextPointTarget -= dt;
    if (mSecForNextPointTarget <= 0) {
        AIForPointTargetOfRandom();
        // With the defaults 8 and 20 this is 8 seconds plus a random part drawn with bound 12.
        mSecForNextPointTarget = MinPointTargetSec + Battle().NextRandomFloat3(MaxPointTargetSec - MinPointTargetSec);
    }
    if (mSecForMoveCheck > 0) {
        mSecForMoveCheck -= dt;
    } else {
        AIForRunAway();
        mSecForMoveCheck = static_cast<float>(mMoveCheckCD) / 1000.0f;
    }
}

void DungeonCampAI::AIForPointTargetOfRandom() {
    if (Camp != CampA && Camp != CampB) return;
    const ActorList& enemies = Camp == CampB ? Dungeon.ListA() : Dungeon.ListB();
    std::vector<std::pair<int, int>> weighted;
    int sum = 0;
    for (int i = 0; i < static_cast<int>(enemies.size()); ++i) {
        if (!enemies[i] || !enemies[i]->IsCanSelAsEnemy()) continue;
        // Weights belong to slots, not to the order among selectable enemies. With 30, 50, 20 and
        // slot 1 not selectable the sum is 50: a roll of 29 drops to -1 at slot 0, while 30 drops
        // to 0 there and falls through to slot 2.
        const int weight = i < static_cast<int>(mRandomPointTargetWeight.size()) ? mRandomPointTargetWeight[i] : 1;
        weighted.emplace_back(i, weight);
        sum += weight;
    }
    if (weighted.empty()) return;
    int r = Battle().NextRandomInt(sum);
    int chosen = -1;
    for (const auto& [position, weight] : weighted) {
        r -= weight;
        if (r < 0) {
            chosen = position;
            break;
        }
    }
    int index = 0;
    // A focus already in effect is kept. The index is needed for the call and is not read
    // afterwards.
    if (chosen < 0 || Dungeon.IsInPointTarget(Camp, index)) return;
    Dungeon.SetPointTarget(Camp, chosen);
}

void DungeonCampAI::AIForRunAway() {
    const char16_t other = Camp == CampB ? CampA : CampB;
    const ActorPtr focused = Dungeon.GetPointedTarget(other);
    if (!focused || focused->IsDieOrQuit()) return;
    // At the default 50, a roll of 49 moves and a roll of 50 stays.
    if (Battle().NextRandomInt(100) >= mMoveRunRandom) return;
    const bool up = Battle().NextRandomInt(100) < 50;
    Dungeon.SetSwitchDunPos(Camp,
                            up ? GameDungeon::ActorMoveDirection::MoveUp : GameDungeon::ActorMoveDirection::MoveDown);
}

}  // namespace QZ::Game
