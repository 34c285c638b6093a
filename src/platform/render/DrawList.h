// The running graphics and cameras in drawing order. It is gathered anew only after the tree has changed.
#pragma once

#include <vector>

namespace platform {

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

struct DrawList {
    static constexpr int kNone = -1;

    // A mask or a group, inside the scope with the index `Outer`, which comes earlier in the list.
    struct Scope {
        int Outer = kNone;
        const RectMask* Mask = nullptr;
        const CanvasGroup* Group = nullptr;
        // A canvas that sorts by itself is not cut by the masks above it.
        bool Unmasked = false;
    };

    struct Entry {
        Graphic* Drawn = nullptr;
        // The nearest canvas, and the camera of the outermost one.
        const Canvas* Owner = nullptr;
        const Camera* Viewer = nullptr;
        int Order = 0;
        int Within = kNone;
    };

    // Holds until the tree changes.
    static const DrawList& Current();
    // For a change of order that is no change of the tree.
    static void Invalidate();

    // Camera by camera, the overlay last.
    std::vector<Entry> Interface;
    std::vector<Entry> World;
    std::vector<Scope> Scopes;
    std::vector<const Camera*> Cameras;
};

}  // namespace platform
