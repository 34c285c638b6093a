// Finds scene objects by a path whose first name may lie at any depth.
#pragma once

#include <string_view>

#include "platform/scene/SceneObject.h"

namespace QZ::Game {
namespace SceneobjExtension {

platform::Ref<platform::SceneObject> FindSceneobj(const platform::Ref<platform::SceneObject>& root,
                                                  std::string_view path, char delimiter = '/');

// On the object found or below it.
template <class T>
platform::Ref<T> FindComponent(const platform::Ref<platform::SceneObject>& root, std::string_view path,
                               char delimiter = '/') {
    const auto found = FindSceneobj(root, path, delimiter);
    return found ? found->GetInChildren<T>() : nullptr;
}

// At the end of the frame.
void RemoveAllChilds(const platform::Ref<platform::SceneObject>& root);

}  // namespace SceneobjExtension

namespace SceneobjUtil {

// In the whole scene.
platform::Ref<platform::SceneObject> FindSceneobj(std::string_view path, char delimiter = '/');

}  // namespace SceneobjUtil
}  // namespace QZ::Game
