// A layer of weather over an interface page: one weather drawn from a list parameter, or none.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class CountryWeatherCtrl : public QZVelk {
public:
    // Shows one weather of the string list named by `parameter`, drawn at random; an empty list shows none.
    void RandomWeather(std::string_view parameter);
    void DisableAllWeather();
    // The weather shown, or empty.
    const std::string& CurWeather() const { return mCurWeather; }

private:
    Routine ShowWeather(std::string weather);

    std::string mCurWeather;
    RoutineHandle mLoading;
};

}  // namespace QZ::Game
