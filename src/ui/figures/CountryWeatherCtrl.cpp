/*
 * Draws a weather by name, shows its object if one is already loaded or starts loading it, and
 * then sets the sound to match. `mCurWeather` says which weather should be visible. It is set
 * before a load starts, and the load compares its own name with it on arrival. Hiding and
 * destroying both clear that name and stop the load, but only destroying gives up the loaded
 * objects.
 */
#include "ui/figures/CountryWeatherCtrl.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(CountryWeatherCtrl);

namespace {

// A weather is made for the scenes, where a unit is a hundred of the interface's.
constexpr float kInterfaceUnitsPerSceneUnit = 100;

// Changes the direct children only, and multiplies what they have, so it must run just once for an
// object. A child at (1, 2, 0) with scale 1 ends at (100, 200, 0) with scale 100.
void ToInterfaceUnits(SceneObject& weather) {
    for (const auto& part : weather.Children()) {
        part->SetLocalScale(part->LocalScale() * kInterfaceUnitsPerSceneUnit);
        part->SetLocalPosition(part->LocalPosition() * kInterfaceUnitsPerSceneUnit);
    }
}

}  // namespace

void CountryWeatherCtrl::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    // Without a root of its own, the weathers go under the control.
    PLATFORM_OPTIONAL_FIELD(TFEffRoot);
}

SceneObject& CountryWeatherCtrl::Root() { return TFEffRoot ? *TFEffRoot : Object(); }

// "ty01" splits into "t" and "01" and gives "环境音效_01".
std::string CountryWeatherCtrl::SoundOf(std::string_view weather) {
    const std::vector<std::string> pieces = platform::Split(weather, "y");
    return pieces.size() < 2 ? std::string() : "环境音效_" + pieces[1];
}

void CountryWeatherCtrl::RandomWeather(std::string_view weatherskey) {
    if (weatherskey.empty()) return;
    // A name that stands twice in the list is twice as likely to be drawn.
    const auto weathers = Tables().GetParameter<std::vector<std::string>>(weatherskey);
    // A look only: the draw never takes from the rolls of cards, battles and drops.
    const std::string weather = weathers && !weathers->empty()
                                    ? (*weathers)[platform::SceneRandom(static_cast<int>(weathers->size()))]
                                    : std::string();
    mCurWeather = weather;
    // Every entry is visited even after a match, because the others have to be hidden. An empty
    // entry does not count as shown, so its weather is loaded again.
    bool shown = false;
    for (const Ref<SceneObject>& loaded : mWeathers) {
        if (!loaded) continue;
        loaded->SetActive(!weather.empty() && loaded->Name() == weather);
        shown = shown || (!weather.empty() && loaded->Name() == weather);
    }
    if (!shown && !weather.empty()) {
        // Only the newest load is kept going. A weather still loading is not in `mWeathers` yet,
        // so drawing it again starts its load afresh.
        mLoading.Stop();
        mLoading = StartRoutine(LoadWeather(weather));
    }
    if (weather.empty()) return;
    const std::string sound = SoundOf(weather);
    // A weather without a sound of its own silences the one before it; a sound that already plays
    // goes on without a restart.
    if (sound.empty()) return API().AudioMgr->StopWeather();
    if (!API().AudioMgr->JudgeSameWeatherIsPlaying(sound)) API().AudioMgr->PlayWeather(sound);
}

Routine CountryWeatherCtrl::LoadWeather(std::string weather) {
    const Ref<CountryWeatherCtrl> self = this;
    co_await LoadManager::AsyncLoadSceneobj("weather/" + weather, Ref<SceneObject>(Root()),
                                            [self, weather](const Ref<SceneObject>& loaded) {
                                                // `RandomWeather` finds a loaded weather by this
                                                // name, so it has to be exactly the drawn one.
                                                loaded->SetName(weather);
                                                ToInterfaceUnits(*loaded);
                                                if (!self) return;
                                                // A later draw may have chosen another weather meanwhile.
                                                loaded->SetActive(self->mCurWeather == weather);
                                                self->mWeathers.push_back(loaded);
                                            });
}

// The objects stay in `mWeathers`, so a later draw can show them without loading.
void CountryWeatherCtrl::DisableAllWeather() {
    mCurWeather.clear();
    mLoading.Stop();
    for (const Ref<SceneObject>& loaded : mWeathers) {
        if (loaded) loaded->SetActive(false);
    }
}

void CountryWeatherCtrl::DestroyWeather() {
    mCurWeather.clear();
    mLoading.Stop();
    for (const Ref<SceneObject>& loaded : mWeathers) {
        if (loaded) loaded->Destroy();
    }
    mWeathers.clear();
}

void CountryWeatherCtrl::OnDisable() {
    if (API().AudioMgr) API().AudioMgr->StopWeather();
}

}  // namespace QZ::Game
