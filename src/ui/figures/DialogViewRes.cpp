/*
 * Loads the backdrop and the effects of a table row in two independent routines, and scales the
 * backdrop to the camera's view. Each accepted key raises `mRequest`; a routine remembers the
 * number it began with and discards what arrives after that number has changed or the scenery has
 * died. The fitting runs again whenever a new backdrop is set.
 */
#include "ui/figures/DialogViewRes.h"

#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "staticdata/adventure/CombineResStaticInfo.h"
#include "ui/figures/RandomWeatherCtrl.h"

namespace QZ::Game {
namespace {

constexpr char kDefaultBackGround[] = "sceneimg/001";
// Width over height, 9 to 16.
constexpr float kDesignAspect = 0.5625f;
// Half a pixel of the world: less is what the fitting's rounding leaves.
constexpr float kLeastCarried = 0.005f;

}  // namespace

REGISTER_COMPONENT(DialogViewRes);

void DialogViewRes::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(MainCamera, BackGround, TFResRoot);
    OPTIONAL_FIELDS(Weather);
}

void DialogViewRes::SetResources(const std::string& combineres) {
    // The same key twice in a row loads nothing, and an empty key leaves both the scenery and a
    // running request alone.
    if (combineres.empty() || combineres == mLastCombineResources) return;
    mLastCombineResources = combineres;
    // Raised before the routines start, since each copies it as its own number.
    ++mRequest;

    const auto& record = CombineResStaticInfo::Get(combineres);
    std::vector<std::string> paths;
    for (const ResType type : SceneryTypes()) {
        record.ForAllResourcesPath(type, [&](const std::string& path) { paths.push_back(path); });
    }
    API().StartRoutine(SetBackGround(record.GetBackGroundResourcesPath()));
    API().StartRoutine(LoadRes(std::move(paths)));
}

Routine DialogViewRes::SetBackGround(std::string background) {
    const int request = mRequest;
    std::shared_ptr<Sprite> sprite;
    const std::string path = background.empty() ? kDefaultBackGround : background;
    co_await LoadManager::AsyncLoadSceneImg(path, [&](std::shared_ptr<Sprite> loaded) { sprite = std::move(loaded); });
    // The old picture stays.
    if (!sprite) co_return GameLogError("没有 加载到 背景图：{} 请检查配置", path);
    // A late picture is released instead of shown. `BackGround` is not touched here, as the
    // scenery itself may be gone.
    if (!IsCurrent(request)) co_return ImageEx::DecReferencedSceneImgSprite(sprite);
    ImageEx::SetSceneImgSpriteRender(BackGround, sprite);
    RenderSpriteAdapter();
}

Routine DialogViewRes::LoadRes(std::vector<std::string> paths) {
    const int request = mRequest;
    // The old effects go at once, while the old backdrop stays until its successor has arrived.
    TFResRoot->DestroyChildren();
    const auto dropIfLate = [&](const Ref<SceneObject>& loaded) {
        if (!IsCurrent(request)) loaded->Destroy();
    };
    // Loads run one after another. The test stops a replaced request from starting the next one,
    // and `dropIfLate` removes the one that was already under way.
    for (const std::string& path : paths) {
        if (IsCurrent(request)) co_await LoadManager::AsyncLoadSceneobj(path, TFResRoot, dropIfLate);
    }
}

void DialogViewRes::RenderSpriteAdapter() const {
    if (!BackGround->GetSprite()) return;
    SceneObject& picture = BackGround->Object();
    // The size includes the present scale, so the factor corrects what is there, and a second call
    // for the same view gives 1.
    const Vec2 size = BackGround->GetSprite()->Size() / kDesignUnitsPerWorldUnit * Vec2(picture.WorldScale());
    const float height = 2 * MainCamera->OrthographicSize();
    const float aspect = MainCamera->Aspect();
    // In a view 20 high with aspect 0.5, a picture of 12 by 20 gets 20 * 0.5 / 12 = 0.83. It
    // becomes 10 by 16.7, which leaves a `room` of about 1.67 above and below.
    const float factor = aspect >= kDesignAspect ? height / size.y : height * aspect / size.x;
    picture.SetLocalScale(picture.LocalScale() * factor);
    // A view taller than the design sees the picture's sky and ground carried on above and below it, up to its edges:
    // the picture stands in the middle of the view, as the camera looks at it.
    const float room = (height - size.y * factor) / 2;
    // The world scale is read after the new scale is set, to turn `room` into the picture's own
    // units. A zero also removes edges left from an earlier view.
    const float carried = room > kLeastCarried ? room / picture.WorldScale().y : 0;
    BackGround->SetCarriedEdges(carried, carried);
}

void DialogViewRes::RandomWeather(Handler<const std::string&> callback) {
    // Without a weather control the callback is not called.
    if (Weather) Weather->RandomWeather(std::move(callback), "");
}

void DialogViewRes::SetAsShow(bool show) {
    Object().SetActive(show);
    if (!show) DestroyHidden();
}

void DialogViewRes::DestroyAllRes() const {
    for (const auto& child : TFResRoot->Children()) {
        if (!child->IsActive()) child->Destroy();
    }
}

void DialogViewRes::DestroyThis() {
    DestroyHidden();
    Object().Destroy();
}

}  // namespace QZ::Game
