// Gives the materials that need them their properties, and lets two cameras draw one small world into textures.
#include "platform/render/Camera.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"

namespace {

using namespace platform;

class MaterialsPage : public Component {
public:
    Ref<Graphic> Hole;
    Ref<Graphic> Line;
    // Moved out of the canvas while the page is shown.
    Ref<SceneObject> World;
    std::vector<Ref<Camera>> Cameras;
    std::vector<Ref<RawImage>> Pictures;

    void Declare(Fields& fields) override { FIELDS(Hole, Line, World, Cameras, Pictures); }

private:
    void OnStart() override {
        World->SetParent(nullptr);
        for (std::size_t i = 0; i < Cameras.size(); ++i) {
            const auto texture = std::make_shared<RenderTexture>(460, 400);
            Cameras[i]->SetTarget(texture);
            Pictures[i]->SetTexture(texture);
        }
        Line->SetMaterial(Line->GetMaterial()->Copy());
        Line->GetMaterial()->SetFloat("_RepeatX", 6);
        Hole->SetMaterial(Hole->GetMaterial()->Copy());
    }

    void OnLateUpdate() override {
        Material& hole = *Hole->GetMaterial();
        hole.SetVector("_Center", Vec4(0));
        hole.SetFloat("_SliderX", 110);
        hole.SetFloat("_SliderY", 70);
    }

    void OnDestroy() override {
        if (World) World->Destroy();
    }
};

REGISTER_COMPONENT(MaterialsPage);

}  // namespace
