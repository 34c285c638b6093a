// A node of the scene tree: a name, a place, a rectangle, and the children and components that it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace platform {

enum class Keep { LocalPlace, WorldPlace };
enum class Hidden { Include, Skip };

class SceneObject final : public Tracked, public std::enable_shared_from_this<SceneObject> {
public:
    // Active and empty, as the last child of `parent` or as a root of the scene.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = {});
    // Copies this subtree with its declared fields; references into it then point into the copy.
    Ref<SceneObject> Clone(const Ref<SceneObject>& parent = {}) const;

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    // At the end of the frame in which that much scaled time has passed.
    void Destroy(float afterSeconds = 0);
    void DestroyNow();
    void DestroyChildren();
    // Whether a destruction is due at the end of this frame. Until then the object is whole and can be found, so
    // what looks one up by its name to build on it must pass it by.
    bool GoesAtFrameEnd() const;
    // Lets a root survive the loading of another scene.
    void KeepAcrossScenes() { mKeptAcrossScenes = true; }

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    // The names from the root down, joined by "/".
    std::string FullPath() const;
    int InstanceId() const { return mInstanceId; }

    // Its own flag, whatever its ancestors' are.
    bool IsActive() const { return mActive; }
    bool IsActiveInTree() const { return mActiveInTree; }
    void SetActive(bool active);

    // ---- The tree

    Ref<SceneObject> Parent() const { return ParentPointer(); }
    void SetParent(const Ref<SceneObject>& parent, Keep keep = Keep::LocalPlace);
    // True for the object itself too.
    bool IsUnder(const SceneObject& ancestor) const;

    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    Ref<SceneObject> Child(int index) const;
    // A copy, so the tree may change during a walk.
    std::vector<Ref<SceneObject>> Children() const;
    // By child names joined by "/" (".." is the parent; "" and "." are this object), hidden ones included.
    Ref<SceneObject> Find(std::string_view path) const;
    // The first descendant of that name, depth first.
    Ref<SceneObject> FindDescendant(std::string_view name) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // ---- Components. T may be a base class or an interface; searches start with this object and go in child order.

    template <class T>
    Ref<T> Add() {
        return static_cast<T&>(Add(Component::TypeOf<T>()));
    }
    Component& Add(const ComponentType& type);
    template <class T>
    Ref<T> Get() const {
        return Peek<T>();
    }
    template <class T>
    Ref<T> GetOrAdd() {
        return Peek<T>() ? Get<T>() : Add<T>();
    }
    template <class T>
    Ref<T> GetInParents() const;
    template <class T>
    Ref<T> GetInChildren(Hidden hidden = Hidden::Include) const;
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Hidden hidden = Hidden::Include) const;

    // For per-frame walks that call nothing that changes the tree.
    SceneObject* ParentPointer() const { return mParent && mParent->mParent ? mParent : nullptr; }
    std::span<const std::shared_ptr<SceneObject>> OwnedChildren() const { return mChildren; }
    std::span<const std::shared_ptr<Component>> OwnedComponents() const { return mComponents; }
    template <class T>
    T* Peek() const;

    // ---- The place. Rotations are in degrees: about z, then x, then y.

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 LocalRotation() const { return mRotation; }
    void SetLocalRotation(Vec3 degrees);
    Vec3 LocalScale() const { return mScale; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

    Vec3 Position() const { return LocalToWorld()[3]; }
    void SetPosition(Vec3 position);
    Vec3 Rotation() const;
    void SetRotation(Vec3 degrees);
    // The product of the scales from the root down.
    Vec3 WorldScale() const;

    // Made when asked for, from the parent's: moving an object touches no matrix of its subtree, and a subtree that
    // nothing asks about, as a list's items out of sight, costs nothing.
    const Mat4& LocalToWorld() const;
    // The place in the parent's space.
    Mat4 LocalMatrix() const;
    // How many world matrices have been made so far, which tells what a frame spends on them.
    static std::uint64_t MatricesMade();
    Vec3 ToWorld(Vec3 localPoint) const { return TransformPoint(LocalToWorld(), localPoint); }
    // An axis that is scaled to nothing gives 0.
    Vec3 ToLocal(Vec3 worldPoint) const;

    // ---- The rectangle. Anchors are shares of the parent's rectangle, the pivot a share of this one's.

    Vec2 AnchorMin() const { return mAnchorMin; }
    Vec2 AnchorMax() const { return mAnchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return mPivot; }
    void SetPivot(Vec2 pivot);
    // Of the pivot, from the anchors.
    Vec2 AnchoredPosition() const { return mPosition; }
    void SetAnchoredPosition(Vec2 position);
    // How much larger the rectangle is than the span of its anchors.
    Vec2 SizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(Vec2 delta);
    Vec2 Size() const { return mSize; }
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, mSize.y}); }
    void SetHeight(float height) { SetSize({mSize.x, height}); }
    // Of the bottom left corner from the lower anchor, and of the top right corner from the upper one.
    Vec2 OffsetMin() const { return AnchoredPosition() - mSizeDelta * mPivot; }
    Vec2 OffsetMax() const { return AnchoredPosition() + mSizeDelta * (1.0f - mPivot); }
    void SetOffsets(Vec2 min, Vec2 max);
    // Around the pivot.
    Rect LocalRect() const { return {-mSize * mPivot, mSize * (1.0f - mPivot)}; }

    // ---- For bounds kept of a subtree, as the draw list keeps its items'. A mark taken before they are measured tells
    // whether anything below the object, or a graphic on it, has moved or changed its mesh since.
    static std::uint64_t TakeChangeMark();
    bool HasChangedBelowSince(std::uint64_t mark) const { return mChangedBelow >= mark; }
    // For this object and its ancestors.
    void NoteChangeBelow() const;

    // "pos", "x", "y", "size", "width", "height", "scale", "rotation" and the like, as for a component.
    void Declare(Fields& fields);
    void OnFieldsChanged();

private:
    friend class Cloner;
    friend class Component;
    friend class Stage;
    friend class TemplateBuilder;

    explicit SceneObject(std::string name);
    // Outside the tree, and so inactive, until it is attached.
    static std::shared_ptr<SceneObject> MakeDetached(std::string name);
    void Attach(std::shared_ptr<SceneObject> child);
    std::shared_ptr<SceneObject> Detach();

    void UpdateActivity();
    void SpreadActivity(std::vector<std::shared_ptr<Component>>& affected);
    template <class Visit>
    bool VisitSubtree(Hidden hidden, const Visit& visit) const;
    void Tell(void (Component::*hook)()) const;

    Vec2 AnchorPoint() const;
    Vec2 AnchorSpan() const;
    void UpdateRect();
    void InvalidateMatrix();

    std::string mName;
    int mInstanceId;
    SceneObject* mParent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> mChildren;
    std::vector<std::shared_ptr<Component>> mComponents;
    bool mActive = true;
    bool mActiveInTree = false;
    bool mDying = false;
    bool mKeptAcrossScenes = false;

    Vec3 mPosition{0};
    Vec3 mRotation{0};
    Vec3 mScale{1};
    Vec2 mAnchorMin{0.5f};
    Vec2 mAnchorMax{0.5f};
    Vec2 mPivot{0.5f};
    Vec2 mSizeDelta{0};
    Vec2 mSize{0};
    Rect mAnnouncedRect;
    mutable Mat4 mLocalToWorld{1};
    // The matrix is known to be current as of this count of place changes anywhere.
    mutable std::uint64_t mMatrixCheckedAt = 0;
    // Tells the children that the matrix was made anew.
    mutable std::uint64_t mMatrixStamp = 0;
    // The parent's stamp when the matrix was made.
    mutable std::uint64_t mParentStampUsed = 0;
    mutable bool mLocalPlaceChanged = true;
    // The last mark that had been taken when something below it changed.
    mutable std::uint64_t mChangedBelow = 0;
};

// Clones the object that `original` is on and gives the matching component of the copy.
template <std::derived_from<Component> T>
Ref<T> Clone(const T& original, const Ref<SceneObject>& parent = {}) {
    return original.Object().Clone(parent)->template Get<T>();
}

template <class T>
T* SceneObject::Peek() const {
    for (const auto& component : mComponents) {
        if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
}

template <class T>
Ref<T> SceneObject::GetInParents() const {
    for (const SceneObject* object = this; object; object = object->mParent) {
        if (T* match = object->Peek<T>()) return match;
    }
    return {};
}

// Stops, and answers true, as soon as `visit` does.
template <class Visit>
bool SceneObject::VisitSubtree(Hidden hidden, const Visit& visit) const {
    if (visit(*this)) return true;
    for (const auto& child : mChildren) {
        if ((child->mActive || hidden == Hidden::Include) && child->VisitSubtree(hidden, visit)) return true;
    }
    return false;
}

template <class T>
Ref<T> SceneObject::GetInChildren(Hidden hidden) const {
    T* match = nullptr;
    VisitSubtree(hidden, [&](const SceneObject& object) { return (match = object.Peek<T>()) != nullptr; });
    return match;
}

template <class T>
std::vector<Ref<T>> SceneObject::GetAllInChildren(Hidden hidden) const {
    std::vector<Ref<T>> matches;
    VisitSubtree(hidden, [&](const SceneObject& object) {
        for (const auto& component : object.mComponents) {
            if (T* match = dynamic_cast<T*>(component.get())) matches.emplace_back(match);
        }
        return false;
    });
    return matches;
}

}  // namespace platform
