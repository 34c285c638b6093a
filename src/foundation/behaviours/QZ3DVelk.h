// The base of the world's behaviours: the actors, effects and controllers of the battle and world scenes.
#pragma once

#include <string_view>

#include "platform/scene/SceneObject.h"

namespace QZ::Game {

// A path is child names joined by "/", hidden ones included; the empty path is the object itself. What a path does
// not find is left alone, or given as an empty reference or the zero vector.
class QZ3DVelk : public platform::Component {
public:
    // A scene object is its own transform.
    platform::SceneObject& TF() const { return Object(); }
    platform::SceneObject& MyObj() const { return Object(); }

    platform::Ref<platform::SceneObject> GetChildTF(std::string_view path) const { return Object().Find(path); }
    template <class T>
    platform::Ref<T> GetChild(std::string_view path) const {
        const auto child = GetChildTF(path);
        return child ? child->Get<T>() : nullptr;
    }
    template <class T>
    platform::Ref<T> SearchInChild() const {
        return Object().GetInChildren<T>();
    }

    platform::Vec3 GetChildPosition(std::string_view path) const;
    void SetChildActive(std::string_view path, bool active) const;
    void SetPosition(std::string_view path, platform::Vec3 position) const;
    void SetLocalPosition(std::string_view path, platform::Vec3 position) const;
};

}  // namespace QZ::Game
