#include "ui/figures/DialogViewResShow.h"

#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Stage.h"
#include "ui/figures/DialogViewRes.h"

namespace QZ::Game {
namespace {

constexpr Vec3 kRootPosition(-3000, -1000, 0);
constexpr float kSpacing = 200;
constexpr int kTextureWidth = 1080;
constexpr int kTextureHeight = 1920;

}  // namespace

REGISTER_COMPONENT(DialogViewResShow);

void DialogViewResShow::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(ImageShow);
}

Ref<SceneObject> DialogViewResShow::GetCameraRoot(std::string_view name) {
    // The adventure page destroys the root that it held as it takes over a new one, at the end of the frame: a
    // scenery made on that one in the same frame would go with it.
    for (const auto& root : Stage::Root().Children()) {
        if (root->Name() == name && !root->GoesAtFrameEnd()) return root;
    }
    const auto root = SceneObject::Create(std::string(name));
    root->KeepAcrossScenes();
    root->SetPosition(kRootPosition);
    API().NotifyMgr->Notify(NotifyKeys::OnRegMainViewCameraRoot, root);
    return root;
}

Vec3 DialogViewResShow::GetNextCameraPosition() { return std::exchange(mCameraPos, mCameraPos - Vec3(kSpacing, 0, 0)); }

bool DialogViewResShow::CheckCreateCamera() {
    if (resShow) return false;
    const auto model = LoadManager::LoadSceneobj(ModelTemplate(), GetCameraRoot(RootName()));
    if (!model) return false;
    model->SetLocalPosition(GetNextCameraPosition());
    resShow = model->Get<DialogViewRes>();
    mDesignHalfHeight = resShow->MainCamera->OrthographicSize();
    FitTexture();
    return true;
}

int DialogViewResShow::TextureHeight() const { return kTextureHeight; }

void DialogViewResShow::FitTexture() {
    if (!resShow) return;
    const int height = TextureHeight();
    // The camera's, not the image's: an image made as a copy of another's holds that one's picture.
    if (const auto& drawn = resShow->MainCamera->Target(); drawn && drawn->Height == height) return;
    const auto texture = std::make_shared<RenderTexture>(kTextureWidth, height);
    texture->Name = "MainViewCameraTexture";
    resShow->MainCamera->SetOrthographicSize(mDesignHalfHeight * static_cast<float>(height) / kTextureHeight);
    resShow->MainCamera->SetTarget(texture);
    ImageShow->SetTexture(texture);
    ImageShow->SetNativeSize();
    resShow->RenderSpriteAdapter();
}

void DialogViewResShow::OnShowCamera(bool show) {
    mShowCamera = show;
    if (resShow) resShow->SetAsShow(show);
    ImageShow->Object().SetActive(show);
}

Routine DialogViewResShow::LoadResCombine(std::string ressys) {
    if (resShow) resShow->SetResources(ressys);
    co_return;
}

void DialogViewResShow::RandomWeather(Handler<const std::string&> callback) const {
    if (resShow) resShow->RandomWeather(std::move(callback));
}

void DialogViewResShow::OnDestroy() {
    if (resShow) resShow->DestroyThis();
}

}  // namespace QZ::Game
