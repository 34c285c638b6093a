// Draws the scene: the cameras' textures that are on show, then the screen's cameras, then the overlay canvases.
// It needs a current OpenGL ES 3 context; Engine provides both.
#pragma once

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/gl/Painter.h"

namespace platform {

class Renderer {
public:
    enum class Output { Window, Memory };

    // Gives the number of draw calls, or none if the output already holds this very picture.
    std::optional<int> Draw(Output output);
    // The window's content was lost.
    void ForgetPicture() { mPrevious.Passes.clear(); }
    // Waits until GL has drawn all that it was given.
    void Finish();
    // What was last drawn to memory.
    Texture ReadPicture();

private:
    // What masks and groups do to the graphics inside a scope.
    struct Scope {
        Rect Clip;
        float Alpha;
    };

    struct WorldItem {
        int Order;
        float Nearness;
        int Index;

        auto operator<=>(const WorldItem&) const = default;
    };

    void Record(unsigned framebufferId);
    void ResolveScopes(const DrawList& list);
    void RecordTarget(const RenderTexture* target, unsigned framebufferId, PixelSize size, Destination& destination);
    void RecordBlur(Destination& destination, PixelSize size, float blurSize);
    void RecordWorld(const Camera& camera);
    void RecordCanvases(const Camera* camera, Vec2 viewSize);
    bool IsItemOutOfSight(const DrawList::Item& item, int index, const Mat4& worldToClip, Vec2 viewSize);

    PictureStore mPictures;
    Painter mPainter{mPictures};
    FramePlayer mPlayer;
    Destination mScreen;
    Frame mFrame;
    Frame mPrevious;
    const DrawList* mList = nullptr;
    std::vector<Scope> mScopes;
    // The last parent of items seen in this pass of the canvases, and its matrix to clip space.
    const SceneObject* mItemsParent = nullptr;
    Mat4 mItemsParentToClip{1};
    std::vector<WorldItem> mWorldItems;
};

}  // namespace platform
