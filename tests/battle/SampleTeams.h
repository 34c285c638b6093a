// Battles of random teams drawn from the sample tables: a player of any class with its class skills and up to two
// pets, against the sample monsters. Soak tests and the benchmark use them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/actors/DungeonFightPet.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/dungeon/GameDungeon.h"
#include "foundation/util/QZRandom.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game::SampleTeams {

// The player of every battle, whose class is drawn with the battle.
inline constexpr int kPlayerUID = 1001;
inline constexpr char kPlayerNick[] = "灯守";

struct Rows {
    std::vector<int> Dungeons;
    std::vector<int> Monsters;
    std::vector<int> Pets;
    // Six empty lists rather than one list holding a 6, so that classes 1 to 5 can be used as the
    // index; list 0 stays empty.
    std::vector<std::vector<int>> ClassSkills{6};

    // Draws index into these lists, so their order and length are part of what a seed means: a row
    // added to the tables can change the teams of every seed.
    static Rows Read() {
        Rows rows;
        Tables().ForAllTable(TableDef::DUNGEON, [&](int key, const TabRow&) { rows.Dungeons.push_back(key); });
        Tables().ForAllTable(TableDef::NPC, [&](int key, const TabRow&) { rows.Monsters.push_back(key); });
        Tables().ForAllTable(TableDef::FIGHTPET, [&](int key, const TabRow&) { rows.Pets.push_back(key); });
        Tables().ForAllTable(TableDef::SKILL, [&](int key, const TabRow& cells) {
            const int work = CellToInt(CellAt(cells, TABSkill::Work));
            // The range check also guards the index, as a skill's class cell may hold a number
            // outside the list.
            if (work >= 1 && work <= 5) rows.ClassSkills[work].push_back(key);
        });
        return rows;
    }
};

// An empty list gives 0 and takes no draw from the stream.
inline int Pick(QZBase::RandomStream& pick, const std::vector<int>& list) {
    return list.empty() ? 0 : list[pick.NextInt(static_cast<int>(list.size()))];
}

// Grown with the level, so that either side may win.
inline platform::Bytes Attributes(QZBase::RandomStream& pick, int level, int scale) {
    ActorAttr attr;
    // Each line takes one draw, so changing their order changes the teams of a seed. `scale`
    // touches the hit points alone: level 10 gives 10500 to 12499, doubled for a player to between
    // 21000 and 24998.
    attr.Set(6, (1500 + pick.NextInt(2000) + 900 * level) * scale);
    attr.Set(7, 200 + pick.NextInt(300));
    attr.Set(8, 60 + pick.NextInt(120) + 40 * level);
    attr.Set(14, 60 + pick.NextInt(120) + 40 * level);
    attr.Set(9, 20 + pick.NextInt(80) + 12 * level);
    attr.Set(15, 20 + pick.NextInt(80) + 12 * level);
    attr.Set(10, 100 + pick.NextInt(50));
    attr.Set(11, 30 + pick.NextInt(50));
    attr.Set(12, 20 + pick.NextInt(40));
    attr.Set(13, pick.NextInt(80));
    attr.Set(5, pick.NextInt(200));
    attr.Set(31, pick.NextInt(60));
    return attr.ToBytesArr();
}

// A team for camp A and a queue of monsters, not yet built. `pets` and `monsters` at most, unless `exact`.
inline std::shared_ptr<GameDungeon> MakeBattle(const Rows& rows, QZBase::RandomStream& pick, int pets = 2,
                                               int monsters = 6, bool exact = false) {
    auto dungeon = std::make_shared<GameDungeon>(Pick(pick, rows.Dungeons));
    dungeon->DunKey = "PVE_0_sample";
    const int work = 1 + pick.NextInt(5);
    // With `exact` no draw is taken here, so the same seed goes on differently than without it.
    const int monsterCount = exact ? monsters : 1 + pick.NextInt(monsters);
    int level = 1;
    for (int i = 0; i < monsterCount; ++i) {
        const int npc = Pick(pick, rows.Monsters);
        const int offset = pick.NextInt(10);
        dungeon->NPCMaker.AddNPC(npc, 1, offset);
        // Keeps the level of the strongest monster: a row of level 10 with an offset of 3 counts
        // as 13.
        level = std::max(level, TableDef::GetTableInt(TableDef::NPC, npc, TABNPC::Level) + offset);
    }
    // Read once the queue is full, since it is the number of monsters waiting there.
    dungeon->MaxNPCCount = dungeon->NPCMaker.LeftCount();
    // Puts the team between 2 levels below and 5 above that monster: 13 becomes 11 to 18.
    level += pick.NextInt(8) - 2;
    DungeonRoleData role{.UID = kPlayerUID, .Nick = kPlayerNick};
    UserMyData umd;
    umd.UID = role.UID;
    umd.Level = level;
    umd.Work = work;
    umd.AttrData = Attributes(pick, level, 2);
    umd.EquipList.emplace();
    // A copy, because each skill drawn is taken out so that it cannot come twice. A class with
    // fewer than three skills simply gives them all.
    std::vector<int> skills = rows.ClassSkills[work];
    while (!skills.empty() && umd.UseSkillList.size() < 3) {
        const int at = pick.NextInt(static_cast<int>(skills.size()));
        umd.UseSkillList.push_back(skills[at]);
        skills.erase(skills.begin() + at);
    }
    // These skills are added whole and not drawn, so one of them may also stand among the three
    // above.
    for (const int skill : rows.ClassSkills[work]) {
        if (SkillInfoStaticInfo::Get(skill).STarget == SKILLTarget::三路塔技能) umd.TempleSkillList.push_back(skill);
    }
    // Made before the pets, which take the player as their owner.
    const auto player = std::make_shared<DungeonPlayer>(&role, &umd, dungeon->MakeActorKey(CampA, KindPlayer));
    dungeon->LinkActorKey(player->DunActorKey(), player);
    dungeon->AddToListA(1, player);
    // From none up to and including `pets`, hence the + 1.
    const int petCount = exact ? pets : pick.NextInt(pets + 1);
    for (int i = 0; i < petCount; ++i) {
        FightPetItem fpi;
        PetItem item;
        item.PetID = Pick(pick, rows.Pets);
        item.Level = level;
        item.Nick = TableDef::GetTableString(TableDef::FIGHTPET, item.PetID, TABFightPet::ShowName);
        for (const std::string& key :
             platform::Split(TableDef::GetTableString(TableDef::FIGHTPET, item.PetID, TABFightPet::Skills), "|",
                             platform::EmptyPieces::Drop)) {
            // The column holds skill names split by |, while a pet's record wants their number
            // keys.
            item.SkillList.push_back(QZBase::StringEx::ToInt(key));
        }
        fpi.PItem = item;
        fpi.BaseAAttr = Attributes(pick, level, 1);
        const auto pet = std::make_shared<DungeonFightPet>(player, fpi, dungeon->MakeActorKey(CampA, KindPet));
        dungeon->LinkActorKey(pet->DunActorKey(), pet);
        // The player has slot 1; the first pet goes to slot 0 and the next to slot 2, which leaves
        // room for two.
        dungeon->AddToListA(i == 0 ? 0 : 2, pet);
    }
    return dungeon;
}

}  // namespace QZ::Game::SampleTeams
