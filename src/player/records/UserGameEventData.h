// One adventure event. The client makes it, and it travels to the server and back whole.
#pragma once

#include <optional>
#include <string>

#include "player/records/GameEventPVPTeam.h"

namespace QZ::Game {

// By which the server tells that an event was not altered after it was made.
struct UserGameEventCheckData {
    std::string StringKey;  // key=value|...
    int IntKey = 0;         // a digest of that and the event's client key
    std::optional<QZBase::MemoryStreamDic> SkillCheckDataDic;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, StringKey);
        tag(2, IntKey);
        tag(101, SkillCheckDataDic);
    }
};

// TODO(events): write and walk the entries of `Dic`; make and verify the check data
struct UserGameEventData {
    int ChapterID = 0;
    int EventID = 0;
    int Power = 0;
    QZBase::MemoryStreamIntDic Dic;  // its awards, monsters and power windows
    int EventFlag = 0;               // the server sets it on the events of a trip
    std::optional<GameEventPVPTeam> PVPTeam;
    // The teammates against a boss.
    int LeftUID = 0;
    int RightUID = 0;
    int LeftUserPower = 0;
    int RightUserPower = 0;
    // Each is 1 or 0.
    int isAutoFight = 0;
    int isOpenSellSuit = 0;
    int isOpenSellEquip = 0;
    int ClnIKey = 0;  // random; identifies it
    std::optional<UserGameEventCheckData> CkData;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ChapterID);
        tag(2, EventID);
        tag(3, Power);
        tag(4, Dic);
        tag(5, EventFlag);
        tag(11, PVPTeam);
        tag(20, LeftUID);
        tag(21, RightUID);
        tag(22, LeftUserPower);
        tag(23, RightUserPower);
        tag(24, isAutoFight);
        tag(25, isOpenSellSuit);
        tag(26, isOpenSellEquip);
        tag(101, ClnIKey);
        tag(120, CkData);
    }
};

}  // namespace QZ::Game
