// The records that carry a battle's set-up between the server and the battle, besides the player's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records/Record.h"

namespace QZ::Game {

// It goes back to the server unchanged, so its hit points stay 64-bit here.
struct WorldBossOpenDungeonData {
    std::string BossKey;
    int NPCID = 0;
    std::int64_t CurHP = 0;
    std::int64_t TolHP = 0;
    int EventID = 0;
    std::string DmgAwards;  // the name of the parameter that lists the damage awards
    int RandomInt = 0;

    bool operator==(const WorldBossOpenDungeonData&) const = default;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, BossKey);
        tag(2, NPCID);
        tag(3, CurHP);
        tag(4, TolHP);
        tag(5, EventID);
        tag(6, DmgAwards);
        tag(7, RandomInt);
    }
};

// One skill of a fighter, as the battle interface lists it.
struct GameDungeonActorSkill {
    int SkillID = 0;
    bool IsAutoSkill = false;
    int HelperID = 0;  // 0 for the player's own skills

    // Any value whose last digit is 1 reads as automatic.
    int SkillType() const { return IsAutoSkill ? 1 : 0; }
    void SetSkillType(int type) { IsAutoSkill = type % 10 == 1; }
    bool IsHelperSkill() const { return HelperID != 0; }

    void Tags(QZBase::RecordTags& tag) {
        tag(1, SkillID);
        tag(2, this, &GameDungeonActorSkill::SkillType, &GameDungeonActorSkill::SetSkillType);
        tag(3, HelperID);
    }
};

// A snapshot of one fighter. Part of the vocabulary shared with the server; no message of the client carries it.
struct GameDungeonActorInfo {
    static constexpr int kSkillCountKey = 999;

    std::string DunActorKey;
    int UID = 0;
    std::string Nick;
    int Level = 0;
    int CurHP = 0;
    int CurMP = 0;
    int ClassType = 0;
    std::optional<QZBase::MemoryStreamIntDic> SkillList;
    std::vector<int> AAttr;
    std::vector<int> EquipIDList;
    int RideTreeID = 0;
    int WindTreeID = 0;
    int SkillCountFlag = 0;  // not serialised

    // The skills under keys 0 to the count under 999, in key order; missing ones are left out.
    std::vector<GameDungeonActorSkill> GetAllSkill() const;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, DunActorKey);
        tag(2, UID);
        tag(3, Nick);
        tag(4, Level);
        tag(5, CurHP);
        tag(6, CurMP);
        tag(7, ClassType);
        tag(20, SkillList);
        tag(21, AAttr);
        tag(31, EquipIDList);
        tag(32, RideTreeID);
        tag(33, WindTreeID);
    }
};

struct GameDungeonBaseInfo {
    int DunID = 0;
    std::optional<QZBase::MemoryStreamIntDic> Dic;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, DunID);
        tag(2, Dic);
    }
};

}  // namespace QZ::Game
