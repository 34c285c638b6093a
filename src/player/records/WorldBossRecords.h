// The world boss as the empire service sends it: the boss itself, the player's standing against it, and the players
// of its damage ranking.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct WorldBossData {
    static constexpr int STATUS_ALIVE = 0;
    static constexpr int STATUS_DIE = 1;        // killed
    static constexpr int STATUS_DISAPPEAR = 2;  // its time ran out

    std::string BOSSKey;
    int NPCID = 0;  // a row of table "npc": its name and its figure
    std::int64_t CurHP = 0;
    std::int64_t TolHP = 0;
    int MapX = 0;  // where it stands on the empire map
    int MapY = 0;
    int EventID = 0;
    std::string RankAwards;  // the name of its rank-award parameter
    std::string DmgAwards;   // the name of its damage-drop parameter
    std::string StartTime;   // the fighting window opens each day at its time of day
    std::string GroupID;     // sent back when asking for the hit points
    int Status = STATUS_ALIVE;

    void CloneTo(WorldBossData* other) const {
        if (other != nullptr) *other = *this;
    }

    void Tags(QZBase::RecordTags& tag) {
        tag(1, BOSSKey);
        tag(2, NPCID);
        tag(3, CurHP);
        tag(4, TolHP);
        tag(5, MapX);
        tag(6, MapY);
        tag(7, EventID);
        tag(8, RankAwards);
        tag(9, DmgAwards);
        tag(10, StartTime);
        tag(11, GroupID);
        tag(12, Status);
    }
};

// The player's own standing against the world boss.
struct WorldBossMyData {
    int UID = 0;
    int TolDmg = 0;
    int Count = 0;  // fights already used against this boss
    std::string BossKey;
    std::string Nick;
    std::string HeadIcon;
    std::string HeadFrameIcon;
    int RandomKey = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, TolDmg);
        tag(3, Count);
        tag(4, BossKey);
        tag(11, Nick);
        tag(12, HeadIcon);
        tag(13, HeadFrameIcon);
        tag(21, RandomKey);
    }
};

// A player of the damage ranking, also shown as a figure attacking the boss.
struct WorldBossAttacker {
    int UID = 0;
    int Work = 0;
    int Power = 0;
    std::string Head;  // a sprite of "headicon"; empty: the class's default head
    std::string Nick;
    int TolDmg = 0;
    std::string HeadFrame;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, Work);
        tag(3, Power);
        tag(4, Head);
        tag(5, Nick);
        tag(6, TolDmg);
        tag(7, HeadFrame);
    }
};

// Sent by the servers with no fields.
struct WorldBossRankAward {
    void Tags(QZBase::RecordTags&) {}
};

}  // namespace QZ::Game
