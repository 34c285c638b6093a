/*
 * Keeps idle scene objects as children of an inactive object, ready to be handed out again. One
 * pool finds them by searching its children and keeps no record of its own. The other queues them
 * by component type, beside a set of instance ids that has to change in step with the queues.
 */
#include "foundation/behaviours/ScenePools.h"

#include "platform/scene/Fields.h"

namespace QZ::Game {

using namespace platform;

REGISTER_COMPONENT(ObjectPoolByName);
REGISTER_COMPONENT(UixObjectPool);

SceneObject& ScenePool::MyTransform() const {
    Object().SetActive(false);
    return Object();
}

Ref<SceneObject> ObjectPoolByName::GameCreateGObj(const std::string& name, const ObjectRef& parent,
                                                  const std::function<ObjectRef()>& factory) {
    // Not by path: a name may hold a "/".
    const auto pooled = MyTransform().OwnedChildren();
    const auto found = std::ranges::find(pooled, name, &SceneObject::Name);
    ObjectRef object = found != pooled.end() ? found->get() : nullptr;
    // The match is still a child of the pool here, so the next call with this name can find it
    // again.
    if (object && !parent) return object;
    if (!object && factory) object = factory();
    if (!object) return nullptr;

    object->SetName(name);
    object->SetParent(parent, Keep::WorldPlace);
    if (object) object->SetLocalPosition(Vec3(0));
    return object;
}

void ObjectPoolByName::PutTransform(const ObjectRef& tf) {
    if (tf) tf->SetParent(MyTransform(), Keep::WorldPlace);
}

void ObjectPoolByName::DestroyObjByName(const std::vector<std::string>& names) {
    // At once, or a doomed object could still be handed out in this frame.
    for (const ObjectRef& child : MyTransform().Children()) {
        if (child && std::ranges::find(names, child->Name()) != names.end()) child->DestroyNow();
    }
}

void UixObjectPool::SetInPool(const SceneObject& tf, bool flag) {
    if (flag) {
        mIsInPool.insert(tf.InstanceId());
    } else {
        mIsInPool.erase(tf.InstanceId());
    }
}

void UixObjectPool::ClearAllChild() {
    mPool.clear();
    mIsInPool.clear();
    MyTransform().DestroyChildren();
}

Ref<SceneObject> UixObjectPool::TakeOldest(std::type_index type) {
    std::deque<ObjectRef>& queue = mPool[type];
    if (queue.empty()) return nullptr;
    const ObjectRef oldest = queue.front();
    queue.pop_front();
    // The id has to leave the set along with the queue entry, or the next Put of this object would
    // return early and never queue it.
    if (oldest) SetInPool(*oldest, false);
    return oldest;
}

void UixObjectPool::Put(std::type_index type, SceneObject& object) {
    // An object pooled under one type and then under another stays in the first queue only, so two
    // callers can't be given the same one.
    if (IsInPool(object)) return;
    SetInPool(object, true);
    mPool[type].emplace_back(object);
    object.SetParent(MyTransform());
    object.SetLocalPosition(Vec3(0));
}

}  // namespace QZ::Game
