/*
 * Plays "click" once when the skeleton's object is tapped, then returns it to a looping "idle".
 * The tap handler is added in `OnStart`, so `sg` must be set by then.
 */
#include "ui/figures/HelperSkeloAction.h"

#include "ui/figures/SkeloManager.h"
#include "ui/figures/UIEventListener.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperSkeloAction);

void HelperSkeloAction::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(sg);
}

void HelperSkeloAction::OnStart() {
    UIEventListener::Get(sg->Object())->onClick.Add({this, [this](SceneObject&) { OnClick(); }});
}

void HelperSkeloAction::OnClick() {
    // Runs only if "click" could be played.
    const auto rest = [this](const std::string&) { SkeloManager::PlayAnimation(sg, "idle", true); };
    SkeloManager::PlayAnimation(sg, "click", false, {this, rest});
}

}  // namespace QZ::Game
