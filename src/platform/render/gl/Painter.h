// Turns graphics into the batches of a frame.
#pragma once

#include <vector>

#include "platform/render/Graphic.h"
#include "platform/render/gl/Frame.h"
#include "platform/render/gl/PictureStore.h"

namespace platform {

class RenderTexture;

class Painter {
public:
    explicit Painter(PictureStore& pictures) : mPictures(pictures) {}

    // Empties the frame, to which all that follows is added.
    void BeginFrame(Frame& frame);
    // `viewSize` is the size that the cameras and canvases believe the target to have.
    void BeginPass(unsigned framebufferId, PixelSize size, Vec2 viewSize, Color background);

    // `clip` is in the view's pixels. What is out of sight is left out.
    void Paint(Graphic& graphic, const Mat4& worldToClip, const Rect& clip, float alpha);
    // Whether all of that rectangle lies beyond one side of the clip, `toClip` taking it to clip space.
    bool IsOutOfSight(const Rect& bounds, const Mat4& toClip, const Rect& clip) const;
    // These cover the whole pass.
    void Fill(Color color);
    void Stretch(const Surface& source);
    void Blur(const Surface& source, float texels);

    // The cameras' textures that the frame shows so far, each with its destination.
    const std::vector<const RenderTexture*>& ShownTextures() const { return mShownTextures; }

private:
    // How one mesh is laid down.
    struct Stroke {
        // A point (x, y) of the mesh lands at Origin + x * Right + y * Up, in x, y and w of clip space.
        Vec3 Origin;
        Vec3 Right;
        Vec3 Up;
        float PixelsPerUnit = 1;
        Color Tint;
        bool Additive = false;
        Frame::State Setting;
    };

    // The clip, from the view's pixels to clip space.
    Rect ViewOf(const Rect& clip) const;
    void ApplyMaterial(const Material& material, const Mesh& mesh, Stroke& stroke);
    void AddRim(const Mesh& mesh, Stroke stroke, Color color, float width);
    void AddMesh(const Mesh& mesh, const Stroke& stroke);
    void AddQuad(const Quad& quad, const PicturePlace& place, const Stroke& stroke);
    void Cover(Frame::State state, Color color);
    void Select(const Frame::State& state);
    PicturePlace PlaceOf(const Mesh::Picture& picture, float pixelsPerUnit);

    PictureStore& mPictures;
    Frame* mFrame = nullptr;
    Vec2 mSize{1};
    Vec2 mViewSize{1};
    std::vector<const RenderTexture*> mShownTextures;
};

}  // namespace platform
