// A layer of weather over an interface page: one weather drawn from a list parameter, or none, with its sound. Each
// weather is loaded once and then only shown or hidden, until the layer destroys them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class CountryWeatherCtrl : public QZVelk {
public:
    void Declare(Fields& fields) override;

    // Shows one weather of the string list named by `weatherskey`, drawn at random, and plays its sound. An empty key
    // does nothing; a missing or empty list hides every weather and leaves the sound as it was.
    void RandomWeather(std::string_view weatherskey);
    // Loads "weather/NAME" under the root, named after the weather, shown.
    Routine LoadWeather(std::string weather);
    void DisableAllWeather();
    void DestroyWeather();
    // The weather sound of a name: "环境音效_" and the piece after its first "y"; empty without one.
    static std::string SoundOf(std::string_view weather);

    // The weather shown, or empty.
    const std::string& CurWeather() const { return mCurWeather; }
    const std::vector<Ref<SceneObject>>& Weathers() const { return mWeathers; }

    Ref<SceneObject> TFEffRoot;

protected:
    void OnDisable() override;

private:
    SceneObject& Root();

    std::vector<Ref<SceneObject>> mWeathers;
    std::string mCurWeather;
    RoutineHandle mLoading;
};

}  // namespace QZ::Game
