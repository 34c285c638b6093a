// Gives the materials that need them their properties, and lets two cameras draw one small world into textures.
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"

namespace {

using namespace platform;

// OnStart does the one-time wiring, OnLateUpdate keeps the Hole material in step with the layout.
class MaterialsPage : public Component {
public:
    Ref<Graphic> Hole;
    Ref<Graphic> Line;
    // Moved out of the canvas while the page is shown.
    Ref<SceneObject> World;
    // Paired by index with Pictures, which needs at least as many entries: the loop in OnStart is
    // bounded by Cameras alone.
    std::vector<Ref<Camera>> Cameras;
    std::vector<Ref<RawImage>> Pictures;

    void Declare(Fields& fields) override { FIELDS(Hole, Line, World, Cameras, Pictures); }

private:
    void OnStart() override {
        // Without a parent, World no longer goes when the page does, so OnDestroy has to destroy
        // it.
        World->SetParent(nullptr);
        for (std::size_t i = 0; i < Cameras.size(); ++i) {
            const auto texture = std::make_shared<RenderTexture>(460, 400);
            Cameras[i]->SetTarget(texture);
            Pictures[i]->SetTexture(texture);
        }
        // The copy keeps the values set below off the material that Line came with.
        Line->SetMaterial(Line->GetMaterial()->Copy());
        Line->GetMaterial()->SetFloat("_RepeatX", 6);
        Line->GetMaterial()->SetFloat("_Speed", 10);
        Hole->SetMaterial(Hole->GetMaterial()->Copy());
    }

    void OnLateUpdate() override {
        Material& hole = *Hole->GetMaterial();
        const Rect shade = ScreenRectOf(Hole->Object());
        // Measured from the middle of the screen: on 540 by 960, a shade centred at (300, 500)
        // gives (30, 20).
        hole.SetVector("_Center", Vec4(shade.Center() - Screen::Size() / 2.0f, 0, 0));
        hole.SetFloat("_SliderX", shade.Width() / 2);
        hole.SetFloat("_SliderY", shade.Height() / 2);
    }

    void OnDestroy() override {
        if (World) World->Destroy();
    }
};

REGISTER_COMPONENT(MaterialsPage);

}  // namespace
