// The running graphics and cameras in drawing order. It is gathered anew only after the tree has changed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/Math.h"

namespace platform {

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;
class SceneObject;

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
        int Item = kNone;
    };

    // An item of a scroll view, one child of its content with all below it but the items of scroll views inside. While
    // the bounds of all that it draws are out of sight, its entries are passed over at once: a long list costs about
    // what it shows.
    struct Item {
        const SceneObject* Root = nullptr;
        // The content.
        const SceneObject* Parent = nullptr;
        // The scope that it lies in, which no scope inside it is wider than.
        int Within = kNone;
        // Its entries among the interface's, once sorted.
        int First = kNone;
        int End = kNone;
        // Whether they lie together, with no other between them; a canvas inside spoils that.
        bool Together = true;
        // In the item's own space, while nothing below it changes after the mark.
        mutable std::optional<Rect> Bounds;
        mutable std::uint64_t Measured = 0;
        // In the parent's space, while nothing below the parent changes after the mark: so long as the list stays
        // as it is, it is tested without a look at the item's objects.
        mutable std::optional<Rect> Placed;
        mutable std::uint64_t PlacedAt = 0;
    };

    // Holds until the tree changes.
    static const DrawList& Current();
    // For a change of order that is no change of the tree.
    static void Invalidate();

    // Around the meshes of all that the item draws, in its parent's space; none while one of them is still to be built,
    // or is turned out of the item's plane.
    std::optional<Rect> BoundsOf(const Item& item) const;

    // Camera by camera, the overlay last.
    std::vector<Entry> Interface;
    std::vector<Entry> World;
    std::vector<Scope> Scopes;
    std::vector<Item> Items;
    std::vector<const Camera*> Cameras;
};

}  // namespace platform
