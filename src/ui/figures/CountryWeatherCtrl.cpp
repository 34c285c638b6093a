#include "ui/figures/CountryWeatherCtrl.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/scene/Fields.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(CountryWeatherCtrl);

namespace {

// A weather is made for the scenes, where a unit is a hundred of the interface's.
constexpr float kInterfaceUnitsPerSceneUnit = 100;

void ToInterfaceUnits(SceneObject& weather) {
    for (const auto& part : weather.Children()) {
        part->SetLocalScale(part->LocalScale() * kInterfaceUnitsPerSceneUnit);
        part->SetLocalPosition(part->LocalPosition() * kInterfaceUnitsPerSceneUnit);
    }
}

}  // namespace

void CountryWeatherCtrl::RandomWeather(std::string_view parameter) {
    const auto weathers = Tables().GetParameter<std::vector<std::string>>(parameter);
    if (!weathers || weathers->empty()) return DisableAllWeather();
    const std::string& weather = (*weathers)[platform::SceneRandom(static_cast<int>(weathers->size()))];
    mCurWeather = weather;
    mLoading.Stop();
    mLoading = StartRoutine(ShowWeather(weather));
}

void CountryWeatherCtrl::DisableAllWeather() {
    mCurWeather.clear();
    mLoading.Stop();
    for (const auto& child : Object().Children()) child->SetActive(false);
}

// Each weather is loaded once and kept, hidden while another shows.
Routine CountryWeatherCtrl::ShowWeather(std::string weather) {
    Ref<SceneObject> own;
    for (const auto& child : Object().Children()) {
        child->SetActive(child->Name() == weather);
        if (child->Name() == weather) own = child;
    }
    if (own) co_return;
    co_await LoadManager::AsyncLoadSceneobj("weather/" + weather, Ref<SceneObject>(Object()),
                                            [weather](const Ref<SceneObject>& loaded) {
                                                loaded->SetName(weather);
                                                loaded->SetActive(true);
                                                ToInterfaceUnits(*loaded);
                                            });
}

}  // namespace QZ::Game
