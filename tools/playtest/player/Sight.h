// What a player can see and reach on the screen as it is now.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace playtest {

using platform::Ref;
using platform::SceneObject;
using platform::Vec2;

// What was asked for cannot be done, or is not so.
struct Failure : std::runtime_error {
    using runtime_error::runtime_error;
};

// An object, and a screen point at which the pointer reaches it.
struct Spot {
    Ref<SceneObject> Object;
    Vec2 Point;
};

// In drawing order: not blank, faded out, cut off or behind something opaque. Only those that contain `part`.
std::vector<Ref<platform::Text>> VisibleTexts(std::string_view part = "");
// Seen as texts are, those that show the sprite of that name.
std::vector<Ref<platform::Image>> VisiblePictures(std::string_view sprite);
// Whatever listens for a click or a press, and can be reached.
std::vector<Spot> Tappables();

// A target is a visible text in double quotes, or a path. A path may begin anywhere and skip levels, so "Dialog/Close"
// finds "Root/Dialog/Panel/Close"; "Cell[2]" is the third child of that name. Of several matches, the first that can be
// reached is taken. Throws a Failure that says what is in the way.
Spot Locate(std::string_view target);
// The objects of a path that are shown, hidden ones left out, in the order of the tree; "Cell[*]" in it is each child
// of that name. Empty if there are none.
std::vector<Ref<SceneObject>> ShownAt(std::string_view path);
// Where the pointer reaches the object, if it does anywhere.
std::optional<Vec2> PointOn(SceneObject& object);
bool ReachesAt(Vec2 point, SceneObject& object);
// A path that leads to just this object.
std::string PathOf(const SceneObject& object);

}  // namespace playtest
