// A scene object's life and its place in the tree.
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/Strings.h"
#include "platform/scene/Stage.h"

namespace platform {

SceneObject::SceneObject(std::string name) : mName(std::move(name)), mInstanceId(Stage::NextInstanceId()) {}

SceneObject::~SceneObject() {
    // A routine may keep a component in memory for longer.
    for (const auto& component : mComponents) component->mObject = nullptr;
    for (const auto& child : mChildren) child->mParent = nullptr;
}

std::shared_ptr<SceneObject> SceneObject::MakeDetached(std::string name) {
    return std::shared_ptr<SceneObject>(new SceneObject(std::move(name)));
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    const auto object = MakeDetached(std::move(name));
    (parent ? *parent : Stage::Root()).Attach(object);
    return *object;
}

Component& SceneObject::Add(const ComponentType& type) {
    if (mDying) throw std::logic_error("a component was added to the destroyed " + mName);
    const auto component = mComponents.emplace_back(type.Make());
    component->mType = &type;
    component->mObject = this;
    component->WakeIfActive();
    component->UpdateRunning();
    return *component;
}

void SceneObject::Destroy(float afterSeconds) { Stage::DestroyLater(*this, afterSeconds); }

bool SceneObject::GoesAtFrameEnd() const { return Stage::GoesAtFrameEnd(*this); }

void SceneObject::DestroyNow() {
    if (mDying) return;
    std::vector<std::shared_ptr<SceneObject>> objects;
    std::vector<std::shared_ptr<Component>> components;
    VisitSubtree(Hidden::Include, [&](const SceneObject& visited) {
        auto& object = const_cast<SceneObject&>(visited);
        if (std::exchange(object.mDying, true)) return false;
        objects.push_back(object.shared_from_this());
        for (const auto& component : object.mComponents) {
            if (!std::exchange(component->mDying, true)) components.push_back(component);
        }
        return false;
    });

    for (const auto& component : components) component->UpdateRunning();
    for (const auto& component : components) component->NotifyDestroyed();
    for (const auto& component : components) component->Expire();
    for (const auto& object : objects) {
        object->mActiveInTree = false;
        object->Expire();
    }
    // The caller may be a member of something in this subtree, so the memory stays for now.
    Stage::KeepUntilFrameEnd(Detach());
}

void SceneObject::DestroyChildren() {
    for (const auto& child : Children()) {
        if (child) child->DestroyNow();
    }
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(mActive, active) == active) return;
    if (mParent) mParent->Tell(&Component::OnChildrenChanged);
    UpdateActivity();
}

// All flags change before any hook runs, and each component looks at the flags again when its turn comes, so a hook
// may itself show, hide or destroy anything.
void SceneObject::UpdateActivity() {
    std::vector<std::shared_ptr<Component>> affected;
    SpreadActivity(affected);
    for (const auto& component : affected) component->WakeIfActive();
    for (const auto& component : affected) component->UpdateRunning();
}

void SceneObject::SpreadActivity(std::vector<std::shared_ptr<Component>>& affected) {
    const bool active = mActive && !mDying && mParent && mParent->mActiveInTree;
    if (std::exchange(mActiveInTree, active) == active) return;
    affected.insert(affected.end(), mComponents.begin(), mComponents.end());
    for (const auto& child : mChildren) child->SpreadActivity(affected);
}

void SceneObject::Tell(void (Component::*hook)()) const {
    for (std::size_t i = 0; i < mComponents.size(); ++i) (*mComponents[i].*hook)();
}

void SceneObject::Attach(std::shared_ptr<SceneObject> child) {
    child->mParent = this;
    mChildren.push_back(child);
    child->UpdateRect();
    child->Tell(&Component::OnParentChanged);
    Tell(&Component::OnChildrenChanged);
    Stage::NoteTreeChanged();
    if (mDying) return child->DestroyNow();
    child->UpdateActivity();
}

std::shared_ptr<SceneObject> SceneObject::Detach() {
    const auto self = shared_from_this();
    if (SceneObject* parent = std::exchange(mParent, nullptr)) {
        std::erase(parent->mChildren, self);
        parent->Tell(&Component::OnChildrenChanged);
        Stage::NoteTreeChanged();
    }
    return self;
}

void SceneObject::SetParent(const Ref<SceneObject>& parent, Keep keep) {
    SceneObject& next = parent ? *parent : Stage::Root();
    if (&next == mParent || mDying) return;
    if (next.IsUnder(*this)) throw std::logic_error(mName + " cannot become its own descendant");

    const Vec3 position = Position();
    const Vec3 rotation = Rotation();
    const Vec3 scale = WorldScale();
    const Vec2 size = mSize;
    const auto self = Detach();
    if (keep == Keep::WorldPlace) {
        // The place is settled first, since attaching runs hooks.
        mParent = &next;
        SetSize(size);
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 parentScale = next.WorldScale();
        for (int axis = 0; axis < 3; ++axis) {
            if (parentScale[axis] != 0) mScale[axis] = scale[axis] / parentScale[axis];
        }
    }
    next.Attach(self);
}

bool SceneObject::IsUnder(const SceneObject& ancestor) const {
    return this == &ancestor || (mParent && mParent->IsUnder(ancestor));
}

std::string SceneObject::FullPath() const { return ParentPointer() ? mParent->FullPath() + "/" + mName : mName; }

Ref<SceneObject> SceneObject::Child(int index) const {
    return index >= 0 && index < ChildCount() ? mChildren[index].get() : nullptr;
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> children;
    children.reserve(mChildren.size());
    for (const auto& child : mChildren) children.emplace_back(*child);
    return children;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    auto* object = const_cast<SceneObject*>(this);
    for (const std::string& step : Split(path, "/", EmptyPieces::Drop)) {
        if (step == "..") {
            object = object->mParent;
        } else if (step != ".") {
            const auto child = std::ranges::find(object->mChildren, step, &SceneObject::mName);
            object = child == object->mChildren.end() ? nullptr : child->get();
        }
        if (!object) break;
    }
    return object;
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    for (const auto& child : mChildren) {
        if (child->mName == name) return *child;
        if (auto found = child->FindDescendant(name)) return found;
    }
    return {};
}

int SceneObject::SiblingIndex() const {
    if (!mParent) return 0;
    return static_cast<int>(std::ranges::find(mParent->mChildren, shared_from_this()) - mParent->mChildren.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, mParent->ChildCount() - 1);
    if (from == to) return;
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    mParent->Tell(&Component::OnChildrenChanged);
    Stage::NoteTreeChanged();
}

void SceneObject::SetAsLastSibling() {
    if (mParent) SetSiblingIndex(mParent->ChildCount() - 1);
}

}  // namespace platform
