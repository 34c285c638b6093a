/*
 * Queues recipes for opponents and turns them into fighters one at a time, when the dungeon asks
 * for one. Entries hold just the data needed, so a fighter exists only once BuildNextActor has
 * taken its entry from the front and run MakeActor. Any reordering therefore has to happen before
 * the first entry is taken.
 */
#include "battle/dungeon/DungeonNPCMaker.h"

#include <vector>

#include "battle/BattleScene.h"
#include "battle/actors/DungeonNPC.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/others/DungeonOtherActors.h"
#include "foundation/util/StringEx.h"
#include "staticdata/monsters/NPCMakerStaticInfo.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

ActorPtr DungeonNPCMakerVO::MakeActor(char16_t camp, GameDungeon& dungeon) const {
    // The dungeon reserves the key while making it, and LinkActorKey below then fills that
    // reservation, so the two calls belong together.
    auto npc = std::make_shared<DungeonNPC>(NPCID, dungeon.MakeActorKey(camp, KindMonster), Level);
    npc->Dungeon = &dungeon;
    dungeon.LinkActorKey(npc->DunActorKey(), npc);
    return npc;
}

ActorPtr DungeonPlayerMakerVO::MakeActor(char16_t camp, GameDungeon& dungeon) const {
    if (!User) return nullptr;
    auto actor = std::make_shared<DungeonEventPVPActor>(*User, dungeon.MakeActorKey(camp, KindPlayer));
    actor->Dungeon = &dungeon;
    dungeon.LinkActorKey(actor->DunActorKey(), actor);
    return actor;
}

void DungeonNPCMaker::AddNPC(int npcid, int count, int appendlv) {
    if (npcid == 0 || count <= 0) return;
    const int level = LevelOf(npcid, appendlv);
    for (int i = 0; i < count; ++i) NPCQueue.push_back(std::make_unique<DungeonNPCMakerVO>(npcid, level));
}

int DungeonNPCMaker::LevelOf(int npcid, int appendlv) {
    const int base = TableDef::GetTableInt(TableDef::NPC, npcid, TABNPC::Level);
    // A base of 10 with -3 gives 7; with -12 the sum is -2, so 10 is used.
    return base + appendlv < 1 ? base : base + appendlv;
}

void DungeonNPCMaker::ReOrderList() {
    const NPCMakerStaticInfo& rule = NPCMakerStaticInfo::Get(mMakerSys);
    // Any other rule leaves the entries in the order they were added.
    if (rule.NPCOrder != NPCMakerNPCOrder::Random) return;
    std::vector<std::unique_ptr<IDungeonActorMakerVO>> list;
    while (!NPCQueue.empty()) {
        std::unique_ptr<IDungeonActorMakerVO> entry = std::move(NPCQueue.front());
        NPCQueue.pop_front();
        if (list.empty()) {
            list.push_back(std::move(entry));
        } else {
            const int at = Battle().NextRandomInt(static_cast<int>(list.size()));
            list.insert(list.begin() + at, std::move(entry));
        }
    }
    for (auto& entry : list) NPCQueue.push_back(std::move(entry));
}

ActorPtr DungeonNPCMaker::BuildNextActor() {
    if (NPCQueue.empty()) return nullptr;
    std::unique_ptr<IDungeonActorMakerVO> entry = std::move(NPCQueue.front());
    NPCQueue.pop_front();
    // An entry that makes no fighter has still left the queue, so null does not prove that the
    // queue is empty.
    return entry ? entry->MakeActor(CampB, Dungeon) : nullptr;
}

}  // namespace QZ::Game
