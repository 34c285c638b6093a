// Puts one weather over a model stage, drawn at random or asked for by name, or clears it.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "platform/base/Signal.h"

namespace QZ::Game {

class RandomWeatherCtrl : public QZ3DVelk {
public:
    // The callback gets the weather's name, or "None" for clear weather. An empty name draws one.
    using Callback = Handler<const std::string&>;

    void RandomWeather(Callback callback, std::string weather = "");
    Routine OnChangeWeather(std::string weather, Callback callback);
    // Hides every weather of another name, and gives that name's own object.
    Ref<SceneObject> ClearAllWeather(const std::string& weather) const;
    Routine LoadWeather(std::string weather);

    const std::string& LastWeather() const { return mLastWeather; }
    bool IsHaveLoad() const { return mIsHaveLoad; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> TFWeatherRoot;
    const std::vector<std::string> Weathers{"ty01", "ty02", "ty05"};

private:
    std::string mLastWeather;
    bool mIsHaveLoad = false;
};

}  // namespace QZ::Game
