// An empire's member, as the empire service keeps it: the player's own record, and the members that the empire
// screens list.
#pragma once

#include <string>
#include <string_view>

#include "foundation/records/Record.h"
#include "platform/base/Math.h"

namespace QZ::Game {

// The fields that `CountryUserData::Update` reports as changed, one bit each.
struct CountryUserField {
    static constexpr int Nick = 1;
    static constexpr int Power = 2;
    static constexpr int HeadIcon = 4;
    static constexpr int Work = 8;
    static constexpr int CountryID = 16;
    static constexpr int JoinDate = 32;
    static constexpr int OutDate = 64;
    static constexpr int TotalCost = 128;
    static constexpr int CurCost = 256;
    static constexpr int JoinLv = 512;
    static constexpr int Online = 1024;
    static constexpr int Level = 2048;
    static constexpr int HeadFrameIcon = 4096;
};

struct CountryUserData {
    int UID = 0;
    std::string Nick;
    int Power = 0;
    std::string HeadIcon;
    std::string HeadFrameIcon;
    int Work = 0;
    // The empire's row key of table "country"; 0 while the player is in none.
    int CountryID = 0;
    std::string JoinDate;
    std::string OutDate;
    // The contribution that the ranks' thresholds compare with.
    int TotalCost = 0;
    int CurCost = 0;
    // The rank in the empire, 1 to 5.
    int JoinLv = 0;
    int Online = 0;
    int Level = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(8, Nick);
        tag(9, Power);
        tag(10, HeadIcon);
        tag(14, HeadFrameIcon);
        tag(11, Work);
        tag(2, CountryID);
        tag(3, JoinDate);
        tag(4, OutDate);
        tag(5, TotalCost);
        tag(6, CurCost);
        tag(7, JoinLv);
        tag(12, Online);
        tag(13, Level);
    }

    // Takes every field of `other` that differs, but the UID, and answers their bits; a record of another member
    // changes nothing and answers -1, every bit.
    int Update(const CountryUserData& other);
    // Whether every bit of `field` is set in `mask`.
    static bool IsChg(int field, int mask) { return (mask & field) == field; }

    // The rank's name, still to be translated; "??" for a rank that does not exist, which is not.
    static std::string_view GetJoinName(int joinLv);
    static platform::Color GetJobColor(int joinLv);
};

// One empire.
struct CountryData {
    int CountryID = 0;
    int Level = 0;
    int Exp = 0;
    int King = 0;
    // The most members that it takes, and how many it has.
    int MaxPlayer = 0;
    int CurPlayer = 0;
    // The empire that its trade runs go to, and the one that it is at war with.
    int BusiCountry = 0;
    int EnemyCountry = 0;
    std::string ResKind;
    std::string DoWeek;
    std::string DoDay;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, CountryID);
        tag(2, Level);
        tag(11, Exp);
        tag(3, King);
        tag(4, MaxPlayer);
        tag(5, CurPlayer);
        tag(6, BusiCountry);
        tag(7, EnemyCountry);
        tag(8, ResKind);
        tag(9, DoWeek);
        tag(10, DoDay);
    }
};

// A page of an empire's members: `PlayerDic` holds them under the keys 0 to `Count` - 1.
struct CountryPlayer {
    int Count = 0;
    QZBase::MemoryStreamIntDic PlayerDic;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Count);
        tag(2, PlayerDic);
    }
};

}  // namespace QZ::Game
