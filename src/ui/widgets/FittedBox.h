// A box as high as what it holds: a few cells do not sit in a box sized for several rows.
#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "app/Game.h"
#include "platform/scene/SceneObject.h"

namespace platform {
class GridLayout;
}

namespace QZ::Game {

// Fits a box's height to its content, up to the height that the template gives it, and keeps the template's top, so
// that what rises over the box's top stays in the open. The box keeps the margins that it has around its room in the
// template. Twins (a glow or a mask laid over the box) take the box's height and top; what sits below the box moves
// up as far as its foot does. The template's places are taken at the first fit, and every later fit starts from them.
class FittedBox {
public:
    // The height of the rows that `cells` cells take in the grid, without its padding; none for no cell.
    static float RowsHeight(const platform::GridLayout& grid, int cells);

    // `room` is the part of the box that the content fills; it is taken at the first fit only. Returns the height that
    // the box is given.
    float Fit(const Ref<SceneObject>& box, const Ref<SceneObject>& room, float contentHeight,
              std::initializer_list<Ref<SceneObject>> twins = {}, std::initializer_list<Ref<SceneObject>> below = {});
    // The most content for which neither the box's foot nor that of what follows it comes lower than `lowest`, in
    // the place of the box's parent; none before the first fit. A box that must end above the screen's foot is
    // given no more than that, and its content scrolls.
    float MostContent(float lowest) const;
    // How far above the screen's foot a box that reaches down to it ends, with what follows it.
    static constexpr float kFoot = 24;
    // Fits the box to as many whole rows of `cells` cells in its grid as leave it and what follows it above `lowest`
    // (see MostContent), one at least; the other rows scroll. Returns the height that the box is given.
    float FitWholeRows(const Ref<SceneObject>& box, const Ref<SceneObject>& room, const platform::GridLayout& grid,
                       int cells, float lowest, std::initializer_list<Ref<SceneObject>> twins = {},
                       std::initializer_list<Ref<SceneObject>> below = {});

private:
    struct Place {
        Ref<SceneObject> Object;
        Vec2 Position;
        Vec2 Size;
    };
    struct Template {
        float Height;
        float Margins;
        std::vector<Place> Boxes;
        std::vector<Place> Below;
    };
    std::optional<Template> mTemplate;
};

}  // namespace QZ::Game
