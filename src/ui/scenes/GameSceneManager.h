// Switches between the game's five scenes behind a cover, and lets a scene load its objects before it is seen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "foundation/managers/BaseManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Stage.h"
#include "ui/scenes/GameEnterData.h"

namespace QZ::Game {

namespace SceneDef {
inline constexpr char MainScene[] = "MainScene";
inline constexpr char PVPScene[] = "PVPScene";
inline constexpr char PVEScene[] = "PVEScene";
inline constexpr char WorldScene[] = "WorldScene";
inline constexpr char CountryWar[] = "CountryWar";
}  // namespace SceneDef

// Placed in a scene: it keeps a hidden instance of each listed template, and so its bundles, while the scene lasts.
class QZSceneResourcePreLoading : public QZ3DVelk {
public:
    void StartPreLoad() { StartRoutine(LoadSceneObject()); }
    template <class T>
    Ref<T> GetPreLoadObj(std::string_view path) const {
        const auto found = mDic.find(path);
        return found != mDic.end() && found->second ? found->second->Get<T>() : nullptr;
    }

    void Declare(Fields& fields) override;

private:
    void OnWake() override;
    Routine LoadSceneObject();

    std::vector<std::string> LoadList;
    Ref<SceneObject> TFPool;
    StringMap<Ref<SceneObject>> mDic;
};

class GameSceneManager : public BaseManager {
public:
    using RoutineMaker = std::function<Routine()>;

    // Run these on the application object. `beforeload` and `afterload` run behind the cover.
    Routine AsyncLoadScene(std::string scenename, RoutineMaker beforeload = {}, RoutineMaker afterload = {},
                           GameEnterData ged = GameEnterData::Normal());
    Routine AsyncQuitToMainUIScene();

    static bool IsScene(std::string_view scenename) { return Stage::SceneName() == scenename; }
    static bool IsInMatch() { return IsScene(SceneDef::PVPScene) || IsScene(SceneDef::PVEScene); }

    void SetPreLoad(const Ref<QZSceneResourcePreLoading>& preLoading) { mPreLoading = preLoading; }
    template <class T>
    Ref<T> GetPreLoadObj(std::string_view path) const {
        return mPreLoading ? mPreLoading->GetPreLoadObj<T>(path) : nullptr;
    }
    // None unless that is the scene.
    template <class T>
    static std::optional<std::vector<Ref<T>>> GetObject(std::string_view scenename) {
        if (!IsScene(scenename)) return std::nullopt;
        return Stage::Root().GetAllInChildren<T>();
    }

private:
    // Counts a switch for as long as its routine lasts, which may be longer than the manager.
    class SwitchUnderWay {
    public:
        explicit SwitchUnderWay(std::shared_ptr<int> count) : mCount(std::move(count)) { ++*mCount; }
        ~SwitchUnderWay() { --*mCount; }
        SwitchUnderWay(const SwitchUnderWay&) = delete;
        SwitchUnderWay& operator=(const SwitchUnderWay&) = delete;

    private:
        std::shared_ptr<int> mCount;
    };

    Routine SwitchScene(std::string scenename, RoutineMaker beforeload, RoutineMaker afterload);

    Ref<QZSceneResourcePreLoading> mPreLoading;
    // The switches begun and not yet ended: the cover comes off with the last of them.
    std::shared_ptr<int> mSwitchesUnderWay = std::make_shared<int>(0);
};

}  // namespace QZ::Game
