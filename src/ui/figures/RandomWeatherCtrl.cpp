/*
 * Chooses a weather or clear sky and shows the matching child of `TFWeatherRoot`, loading it if
 * there is none. A child's name is its weather, which is how a later request finds it again.
 * `mLastWeather` is set before the load, so repeating the same request goes straight to the
 * callback.
 */
#include "ui/figures/RandomWeatherCtrl.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {
namespace {

// Out of 100 draws, this many bring a weather; the rest are clear.
constexpr int kWeatherChance = 35;
constexpr char kClear[] = "None";

}  // namespace

REGISTER_COMPONENT(RandomWeatherCtrl);

void RandomWeatherCtrl::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(TFWeatherRoot);
}

void RandomWeatherCtrl::RandomWeather(Callback callback, std::string weather) {
    if (!Object().IsActive()) Object().SetActive(true);
    API().StartRoutine(OnChangeWeather(std::move(weather), std::move(callback)));
}

Routine RandomWeatherCtrl::OnChangeWeather(std::string weather, Callback callback) {
    if (weather.empty()) {
        // Draws 0 to 34 go on to pick a weather, 35 to 99 mean clear. A weather asked for by name
        // skips this chance.
        if (platform::SceneRandom(100) >= kWeatherChance) {
            // With the last name forgotten, a later request for that weather goes through
            // `LoadWeather`, which switches its hidden child on again.
            mLastWeather.clear();
            ClearAllWeather("");
            if (callback) callback(kClear);
            co_return;
        }
        weather = Weathers[platform::SceneRandom(static_cast<int>(Weathers.size()))];
    }
    if (weather != mLastWeather) {
        mLastWeather = weather;
        mIsHaveLoad = false;
        co_await LoadWeather(weather);
        // The routine runs on the application object and can outlive this control. The callback is
        // also skipped when no child of that name exists after the load.
        if (!IsAlive() || !ClearAllWeather(weather)) co_return;
    }
    if (callback) callback(weather);
}

// Does not switch the match on; that is left to the caller. Of several children with the name, the
// last is returned.
Ref<SceneObject> RandomWeatherCtrl::ClearAllWeather(const std::string& weather) const {
    Ref<SceneObject> own;
    for (const auto& child : TFWeatherRoot->Children()) {
        if (child->Name() != weather) {
            child->SetActive(false);
        } else {
            own = child;
        }
    }
    return own;
}

Routine RandomWeatherCtrl::LoadWeather(std::string weather) {
    if (const auto own = ClearAllWeather(weather)) {
        mIsHaveLoad = true;
        own->SetName(weather);
        own->SetActive(true);
        co_return;
    }
    // Copied before the wait, because another request may change `mLastWeather` meanwhile.
    const std::string wanted = mLastWeather;
    co_await LoadManager::AsyncLoadSceneobj("weather/" + wanted, TFWeatherRoot, [&](const Ref<SceneObject>& loaded) {
        mIsHaveLoad = true;
        loaded->SetName(weather);
        loaded->SetActive(true);
        // Sent only after a fresh load, and only while no weather sound is playing.
        if (!API().AudioMgr->JudgeWeatherIsPlaying())
            API().NotifyMgr->Notify(NotifyKeys::OnToChangeRandomWeather, wanted);
    });
}

}  // namespace QZ::Game
