// The player's dimension trips.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/records/UserGameEventData.h"

namespace QZ::Game {

// One event at a trip's stop.
struct TripEventData {
    std::optional<UserGameEventData> Uged;
    int CompleteFlag = 0;  // 1: done
    int EnterNum = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Uged);
        tag(2, CompleteFlag);
        tag(3, EnterNum);
    }
};

// The trip under way.
struct CurCountryTrip {
    std::vector<int> HelperIkeyList;
    std::string CurTripSkey;  // the stop that it has reached
    int State = 0;
    float Probability = 0;  // of a rescue's success
    int SaveNum = 0;
    std::vector<int> HaveSaveIkeyList;  // the stops already rescued
    std::optional<TripEventData> Event1;
    std::optional<TripEventData> Event2;
    std::optional<TripEventData> Event3;
    int ChapterIkey = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, HelperIkeyList);
        tag(2, CurTripSkey);
        tag(3, State);
        tag(4, Probability);
        tag(5, SaveNum);
        tag(6, HaveSaveIkeyList);
        tag(7, Event1);
        tag(8, Event2);
        tag(9, Event3);
        tag(101, ChapterIkey);
    }
};

struct UserCountryTripsData {
    int AllSaveTimes = 0;  // rescues so far
    int CurPower = 0;
    std::string CanStartTime;
    std::optional<CurCountryTrip> CurTrip;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, AllSaveTimes);
        tag(2, CurPower);
        tag(3, CanStartTime);
        tag(4, CurTrip);
    }
};

}  // namespace QZ::Game
