// The scenery behind a story dialog: a backdrop fitted to a camera of its own, with weather and scene effects. The
// event cards' model scenes build on it.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "platform/base/Signal.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldSprite.h"
#include "tables/values/ResourceVO.h"

namespace QZ::Game {

class RandomWeatherCtrl;

class DialogViewRes : public QZ3DVelk {
public:
    // By the key of a row of the table "combineres". A key without a row gives the default backdrop.
    void SetResources(const std::string& combineres);
    // Fills the view's height or, when the view is narrower than the design, its width.
    void RenderSpriteAdapter() const;
    // The callback receives the weather's name.
    void RandomWeather(Handler<const std::string&> callback);

    // Hiding also destroys what is hidden.
    void SetAsShow(bool show);
    // Only what has switched itself off.
    void DestroyAllRes() const;
    void DestroyThis();

    void Declare(Fields& fields) override;

    Ref<Camera> MainCamera;
    Ref<WorldSprite> BackGround;
    Ref<SceneObject> TFResRoot;
    Ref<RandomWeatherCtrl> Weather;

protected:
    // What of a row is loaded under `TFResRoot`, in this order.
    virtual std::vector<ResType> SceneryTypes() const { return {ResType::天气文件, ResType::场景特效}; }
    virtual void DestroyHidden() const { DestroyAllRes(); }

private:
    // Both run on the application object, so that hiding the scenery does not stop them. Each gives up once a later
    // request has taken its place.
    Routine SetBackGround(std::string background);
    Routine LoadRes(std::vector<std::string> paths);
    bool IsCurrent(int request) const { return IsAlive() && request == mRequest; }

    std::string mLastCombineResources;
    int mRequest = 0;
};

}  // namespace QZ::Game
