// Pools of scene objects. A pool's own object stays inactive, which hides whatever is put under it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace QZ::Game {

class ScenePool : public platform::Component {
public:
    platform::SceneObject& MyTransform() const;

protected:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    void OnWake() override { Object().SetActive(false); }
};

// Hands objects out again by their names.
class ObjectPoolByName : public ScenePool {
public:
    // A pooled object of that name, or else the factory's, at the origin of `parent`. Without a parent, a pooled
    // object stays hidden in the pool.
    ObjectRef GameCreateGObj(const std::string& name, const ObjectRef& parent,
                             const std::function<ObjectRef()>& factory);
    void PutTransform(const ObjectRef& tf);
    void DestroyObjByName(const std::vector<std::string>& names);
};

// Hands objects out again by the type of component that they were pooled as, oldest first.
class UixObjectPool : public ScenePool {
public:
    // A pooled object stays under the pool until the caller moves it.
    template <class T>
    platform::Ref<T> GetCreate(const std::function<platform::Ref<T>()>& factory) {
        const ObjectRef pooled = TakeOldest(typeid(T));
        platform::Ref<T> component = pooled ? pooled->Get<T>() : nullptr;
        if (!component && factory) component = factory();
        if (component) component->Object().SetActive(true);
        return component;
    }
    template <class T>
    void Destroy(const platform::Ref<T>& obj) {
        if (obj) Put(typeid(T), obj->Object());
    }

    bool IsInPool(const platform::SceneObject& tf) const { return mIsInPool.contains(tf.InstanceId()); }
    void SetInPool(const platform::SceneObject& tf, bool flag);
    // Destroys everything under the pool.
    void ClearAllChild();

private:
    ObjectRef TakeOldest(std::type_index type);
    void Put(std::type_index type, platform::SceneObject& object);

    std::map<std::type_index, std::deque<ObjectRef>> mPool;
    std::set<int> mIsInPool;
};

}  // namespace QZ::Game
