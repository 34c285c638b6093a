// The wave maker: the queue of camp-B fighters still to come, taken whenever a camp-B slot is free.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "battle/BattleTypes.h"
#include "battle/others/OtherFightUsers.h"

namespace QZ::Game {

// One queued opponent.
class IDungeonActorMakerVO {
public:
    virtual ~IDungeonActorMakerVO() = default;
    virtual ActorPtr MakeActor(char16_t camp, GameDungeon& dungeon) const = 0;
};

// A monster of a level.
class DungeonNPCMakerVO : public IDungeonActorMakerVO {
public:
    DungeonNPCMakerVO(int npcid, int level) : NPCID(npcid), Level(level) {}
    ActorPtr MakeActor(char16_t camp, GameDungeon& dungeon) const override;

    int NPCID;
    int Level;
};

// Another player, from its fight data; without a record it makes nothing.
class DungeonPlayerMakerVO : public IDungeonActorMakerVO {
public:
    explicit DungeonPlayerMakerVO(std::optional<DungeonEventPVPUser> user) : User(std::move(user)) {}
    ActorPtr MakeActor(char16_t camp, GameDungeon& dungeon) const override;

    std::optional<DungeonEventPVPUser> User;
};

class DungeonNPCMaker {
public:
    DungeonNPCMaker(GameDungeon& dungeon, std::string sysname) : Dungeon(dungeon), mMakerSys(std::move(sysname)) {}

    // `count` entries of the monster's base level + `appendlv`; a level below 1 takes the base.
    void AddNPC(int npcid, int count, int appendlv);
    static int LevelOf(int npcid, int appendlv);
    void AddEPlayer(std::optional<DungeonEventPVPUser> user) {
        NPCQueue.push_back(std::make_unique<DungeonPlayerMakerVO>(std::move(user)));
    }
    void AddEntry(std::unique_ptr<IDungeonActorMakerVO> entry) { NPCQueue.push_back(std::move(entry)); }
    void Clear() { NPCQueue.clear(); }
    int LeftCount() const { return static_cast<int>(NPCQueue.size()); }
    void ReOrderList();
    ActorPtr BuildNextActor();
    const std::string& MakerSys() const { return mMakerSys; }

    GameDungeon& Dungeon;
    std::deque<std::unique_ptr<IDungeonActorMakerVO>> NPCQueue;

private:
    std::string mMakerSys;
};

}  // namespace QZ::Game
