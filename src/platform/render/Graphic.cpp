/*
 * Builds a graphic's mesh only on request: MarkDirty sets a flag, and GetMesh then runs BuildMesh,
 * the enabled modifiers and Finish, in that order. SetSortingOrder leaves the mesh alone and
 * invalidates the draw list instead. World bounds come from the same mesh, so asking for them may
 * build it.
 */
#include "platform/render/Graphic.h"

#include "platform/render/DrawList.h"
#include "platform/scene/Fields.h"

namespace platform {

void Graphic::SetSortingOrder(int order) {
    mSortingOrder = order;
    // The last announced order is kept apart, because a declared field may already have
    // overwritten mSortingOrder when OnFieldsChanged passes it in here.
    if (std::exchange(mAnnouncedOrder, order) != order) DrawList::Invalidate();
}

const Mesh& Graphic::GetMesh() {
    // The flag falls before the build, so a MarkDirty during it leads to another build at the next
    // request.
    if (!std::exchange(mDirty, false)) return mMesh;
    mMesh.Clear();
    Guarded([this] {
        BuildMesh(mMesh);
        for (const auto& component : Object().OwnedComponents()) {
            auto* modifier = dynamic_cast<MeshModifier*>(component.get());
            if (modifier && component->IsEnabled()) modifier->ModifyMesh(mMesh);
        }
    });
    mMesh.Finish();
    return mMesh;
}

// The bounds that the draw list keeps of the subtrees above it may change with the mesh.
void Graphic::MarkDirty() {
    mDirty = true;
    if (SceneObject* object = ObjectIfAny()) object->NoteChangeBelow();
}

Rect Graphic::WorldBounds() { return WorldRectOf(Object(), GetMesh().Bounds()); }

void Graphic::Declare(Fields& fields) {
    Component::Declare(fields);
    fields.Add("color", mColor);
    fields.Add("alpha", mColor.A);
    fields.Add("material", mMaterial);
    fields.Add("additive", mAdditive);
    fields.Add("sortingOrder", mSortingOrder);
    fields.Add("hit", mHitTarget);
}

void Graphic::OnFieldsChanged() {
    MarkDirty();
    SetSortingOrder(mSortingOrder);
}

Rect WorldRectOf(const SceneObject& object, const Rect& localRect) {
    Rect rect = Rect::Nothing();
    for (const Vec2& corner : CornersOf(localRect)) rect.Include(object.ToWorld({corner, 0}));
    return rect;
}

}  // namespace platform
