// Trade runs: a member's caravan, its daily counters, and a caravan as the map lists it with its owner.
#pragma once

#include <optional>
#include <string>

#include "foundation/records/Record.h"
#include "player/records/AwardResultData.h"
#include "player/records/PlayerCards.h"

namespace QZ::Game {

// One trade run, from its empire to a partner, between two dates.
struct CountryBusiData {
    int UID = 0;
    // The escorts, 0 for an empty place.
    int LUser = 0;
    int RUser = 0;
    // 1 to 3.
    int BusiLv = 0;
    int JoinLv = 0;
    int FromCountry = 0;
    int ToCountry = 0;
    int IsBusi = 0;
    // The award strip's text: entries "kind:sysname:count" joined by "|".
    std::string AwardItems;
    std::string LastItems;
    int DropCount = 0;
    // Times robbed on the way.
    int BeAtkCount = 0;
    // "yyyy-MM-dd HH:mm:ss".
    std::string StDate;
    std::string EdDate;
    // 1 once its award was taken.
    int GetOk = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, LUser);
        tag(3, RUser);
        tag(4, BusiLv);
        tag(5, JoinLv);
        tag(6, FromCountry);
        tag(7, ToCountry);
        tag(8, IsBusi);
        tag(9, AwardItems);
        tag(10, LastItems);
        tag(11, DropCount);
        tag(12, BeAtkCount);
        tag(13, StDate);
        tag(14, EdDate);
        tag(15, GetOk);
    }
};

// A member's counts of the day named by `DateStr` ("yyyy-MM-dd"); another day's read as 0.
struct ConutryBusiCount {
    int UID = 0;
    int BusiCount = 0;
    int AtkCount = 0;
    int HelpAtkCount = 0;
    int HelpDefCount = 0;
    std::string DateStr;
    int BuyTimeCount = 0;
    int BuyCountCount = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, BusiCount);
        tag(3, AtkCount);
        tag(4, HelpAtkCount);
        tag(5, HelpDefCount);
        tag(6, DateStr);
        tag(7, BuyTimeCount);
        tag(8, BuyCountCount);
    }
};

// A caravan on the map, with its owner's card.
struct CountryBusiLine {
    CountryBusiData BusiData;
    FightUser BusiUser;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, BusiData);
        tag(2, BusiUser);
    }
};

// A robbery of a caravan as the service logs it: the robbers, the defenders, who won and what was taken.
struct CountryBusiFight {
    std::string BusiID;
    FightUser Atk1;
    FightUser Atk2;
    FightUser Atk3;
    FightUser Def1;
    FightUser Def2;
    FightUser Def3;
    int WinUser = 0;
    std::string FightTime;
    std::string GetItems;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Atk1);
        tag(2, Atk2);
        tag(3, Atk3);
        tag(4, Def1);
        tag(5, Def2);
        tag(6, Def3);
        tag(7, WinUser);
        tag(8, FightTime);
        tag(9, GetItems);
        tag(10, BusiID);
    }
};

// What the caravan's result screen shows.
struct BusiResultData {
    int BeAtkCount = 0;
    AwardResultData AwardData;
};

// What the robbery's group screen opens with: the caravan, its owner and its two escorts.
struct ViewParamsAtk {
    CountryBusiLine BusiLine;
    std::optional<FightUser> Center;
    std::optional<FightUser> Left;
    std::optional<FightUser> Right;
};

}  // namespace QZ::Game
