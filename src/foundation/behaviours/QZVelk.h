// The base of the interface's behaviours: screens, panels, cells and widgets.
#pragma once

#include <any>
#include <string_view>
#include <vector>

#include "foundation/behaviours/QZCfgBehaviour.h"
#include "foundation/util/SmallMaps.h"
#include "platform/animation/Tween.h"
#include "platform/scene/SceneObject.h"

namespace QZ::Game {

// A path is child names joined by "/", hidden ones included; the empty path is the object itself. What a path does
// not find is left alone, or given as an empty reference.
class QZVelk : public platform::Component {
public:
    // A scene object is its own transform and rectangle.
    platform::SceneObject& TF() const { return Object(); }
    platform::SceneObject& MyObj() const { return Object(); }
    platform::SceneObject& RectTF() const { return Object(); }
    platform::Ref<platform::SceneObject> TFParent() const { return Object().Parent(); }
    platform::SceneObject& GetRootParent() const;
    // Whether it hangs under the interface's main page.
    bool IsInScene() const;

    virtual void SetShow(bool show) { Object().SetActive(show); }
    static void SetShow(const platform::Ref<platform::Component>& component, bool show);
    void SetChildActive(std::string_view path, bool active) const;
    void SetAllDirectChildActive(bool show, std::string_view path = "") const;

    platform::Vec2 GetAncPos() const { return Object().AnchoredPosition(); }
    void SetAncPos(platform::Vec2 position) const { Object().SetAnchoredPosition(position); }
    void SetChildUIPos(std::string_view path, int x, int y) const;
    platform::Tween DORectTFMove(platform::Vec2 end, float duration, platform::Handler<> callBack = {}) const;

    template <class T>
    platform::Ref<T> GetChildTF(std::string_view path = "") const {
        const auto child = Object().Find(path);
        return child ? child->Get<T>() : nullptr;
    }
    template <class T>
    platform::Ref<T> GetAddChildTF(std::string_view path = "") const {
        const auto child = Object().Find(path);
        return child ? child->GetOrAdd<T>() : nullptr;
    }
    template <class T>
    platform::Ref<T> GetParent() const {
        return TFParent() ? TFParent()->Get<T>() : nullptr;
    }
    // Of the object itself when the path is not found.
    template <class T>
    std::vector<platform::Ref<T>> GetAllDirectChild(std::string_view path = "") const {
        const auto parent = Object().Find(path);
        std::vector<platform::Ref<T>> components;
        GetComponentsInChildrenDirect(parent ? parent : Object(), components);
        return components;
    }
    // Appends to `result`, and gives how many.
    template <class T>
    static int GetComponentsInChildrenDirect(const platform::Ref<platform::SceneObject>& parent,
                                             std::vector<platform::Ref<T>>& result) {
        if (!parent) return 0;
        const std::size_t before = result.size();
        for (const auto& child : parent->OwnedChildren()) {
            if (T* component = child->Peek<T>()) result.emplace_back(component);
        }
        return static_cast<int>(result.size() - before);
    }

    template <class T>
    std::optional<T> GetCfg(std::string_view key) const {
        QZCfgBehaviour* config = Object().Peek<QZCfgBehaviour>();
        return config ? config->GetCfg<T>(key) : std::nullopt;
    }

    // Named values of this object. One that is missing, or of another type, reads as 0 or empty.
    template <class T>
    T GetQZData(std::string_view key) const {
        const T* value = std::any_cast<T>(&mData[key]);
        return value ? *value : T();
    }
    void SetQZData(std::string_view key, std::any value) { mData.Set(key, std::move(value)); }

    // A click lock, held around a request so that a second tap is refused. False if it is held already.
    bool CheckSetLock(std::string_view key);
    bool ReleaseLock(std::string_view key);

    // True only on the interface's main page.
    bool IsRootInScene = false;

private:
    QZBase::QZDic mData;
};

}  // namespace QZ::Game
