// What the four battles against other players share: the keys of their start push, the player with or without pets
// in camp A, the other players fetched by id, no monsters, no drops, and the report's head.
#pragma once

#include <memory>
#include <optional>

#include "battle/dungeon/GameDungeon.h"
#include "battle/others/DungeonOtherActors.h"
#include "battle/others/OtherPlayerServices.h"

namespace QZ::Game {

class GameDungeonVersus : public GameDungeon {
public:
    GameDungeonVersus(int dunid, bool playerPets) : GameDungeon(dunid), mPlayerPets(playerPets) {}

    void InitDataFromMsg(const QZBase::MemoryStreamDic* msg) override;
    platform::Routine InitGameDungeon() override;
    platform::Routine BuildPlayer() override;
    platform::Routine BuildMonster() override { co_return; }
    std::vector<DropResult> GetDropListData() const override { return {}; }

protected:
    // The mode's own keys of the start push.
    virtual void ReadSetup(const QZBase::MemoryStreamDic& msg) = 0;
    // Builds the other players, after the start time and the time limit are set.
    virtual platform::Routine BuildOthers() = 0;
    // "WorldKey", "DunKey", "NetKey" and "OverKind".
    QZBase::KeyValues ReportHead() const;

private:
    bool mPlayerPets;
};

}  // namespace QZ::Game
