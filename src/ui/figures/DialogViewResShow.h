// Shows a dialog's scenery on its screen. The scenery stands far from the game's scenes and is drawn into a texture.
// The event cards show their model scenes the same way.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "platform/base/Signal.h"
#include "platform/ui/RawImage.h"

namespace QZ::Game {

class DialogViewRes;

class DialogViewResShow : public QZ3DVelk {
public:
    // What all sceneries of that name stand under. It is made on first use and survives scene changes; one that is
    // destroyed at the end of this frame counts as gone already.
    static Ref<SceneObject> GetCameraRoot(std::string_view name);
    // Each scenery gets a place of its own, out of the others' sight.
    static Vec3 GetNextCameraPosition();

    // Makes the scenery when there is none, as at first or after it went with its root; says whether it made one,
    // which shows nothing yet. Until then the calls below have nothing to pass on to.
    bool CheckCreateCamera();
    void OnShowCamera(bool show);
    bool ShowCamera() const { return mShowCamera; }
    Routine LoadResCombine(std::string ressys);
    void RandomWeather(Handler<const std::string&> callback) const;

    void Declare(Fields& fields) override;

    Ref<RawImage> ImageShow;
    Ref<DialogViewRes> resShow;

protected:
    virtual std::string_view ModelTemplate() const { return "prefibs/DialogViewPanelModel"; }
    // The picture's height in units, a unit a pixel; its width is the design's.
    virtual int TextureHeight() const;
    // A new picture of TextureHeight when the one shown has another height; the camera sees as much more of the world.
    void FitTexture();
    virtual std::string_view RootName() const { return "DialogViewCameraRoot"; }

private:
    void OnDestroy() override;

    // Shared by every kind of display, so that no two sceneries overlap.
    static inline Vec3 mCameraPos{0};
    bool mShowCamera = false;
    // The camera's half height for a picture of the design's height, as its template gives it.
    float mDesignHalfHeight = 0;
};

}  // namespace QZ::Game
