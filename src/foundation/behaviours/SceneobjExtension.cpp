/*
 * Splits a path into names and searches the tree depth first, a parent before its children, for an
 * object that bears the first name. From each such object a walk follows the names down, and the
 * first walk to use them all gives the result.
 */
#include "foundation/behaviours/SceneobjExtension.h"

#include "platform/base/Strings.h"
#include "platform/scene/Stage.h"

namespace QZ::Game {
namespace {

using namespace platform;

// Each step goes to the first child of that name, or stays where it is if that has the name.
SceneObject* Walk(SceneObject* object, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const auto children = object->OwnedChildren();
        const auto child = std::ranges::find(children, name, &SceneObject::Name);
        if (child != children.end()) {
            object = child->get();
        } else if (object->Name() != name) {
            return nullptr;
        }
    }
    return object;
}

SceneObject* Search(SceneObject& object, const std::vector<std::string>& names) {
    // A failed walk doesn't end the search: for "A/B", an A without a child B is passed over, and
    // a later A can still match.
    if (SceneObject* found = object.Name() == names.front() ? Walk(&object, names) : nullptr) return found;
    for (const auto& child : object.OwnedChildren()) {
        if (SceneObject* found = Search(*child, names)) return found;
    }
    return nullptr;
}

}  // namespace

Ref<SceneObject> SceneobjExtension::FindSceneobj(const Ref<SceneObject>& root, std::string_view path, char delimiter) {
    // Empty pieces are dropped, so "/A//B/" reads as A, B. A path of delimiters alone leaves no
    // names and finds nothing, which Search relies on when it reads the first name.
    const auto names = Split(path, std::string(1, delimiter), EmptyPieces::Drop);
    return root && !names.empty() ? Search(*root, names) : nullptr;
}

void SceneobjExtension::RemoveAllChilds(const Ref<SceneObject>& root) {
    if (root) root->DestroyChildren();
}

Ref<SceneObject> SceneobjUtil::FindSceneobj(std::string_view path, char delimiter) {
    return SceneobjExtension::FindSceneobj(Stage::Root(), path, delimiter);
}

}  // namespace QZ::Game
