// A scene object's transform and rectangle.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

// Turns about z first, then x, then y. Zero angles give exactly the identity, with no rounding,
// which SetRotation counts on when it compares a parent's rotation with Mat4(1).
Mat4 RotationMatrix(Vec3 degrees) {
    if (degrees == Vec3(0)) return Mat4(1);
    const Vec3 angles = glm::radians(degrees);
    return glm::eulerAngleYXZ(angles.y, angles.x, angles.z);
}

// Undoes RotationMatrix, but gives an equivalent set of angles, not always the one put in: 270
// about z comes back as -90.
Vec3 RotationAngles(const Mat4& rotation) {
    Vec3 angles;
    glm::extractEulerAngleYXZ(rotation, angles.y, angles.x, angles.z);
    return glm::degrees(angles);
}

// Scales are left out, so the product is a pure rotation and its transpose is its inverse.
Mat4 WorldRotation(const SceneObject* object) {
    return object ? WorldRotation(object->ParentPointer()) * RotationMatrix(object->LocalRotation()) : Mat4(1);
}

// Flat objects are often given a z scale of 0, which must not flatten the space of their children.
Vec3 SolidScale(Vec3 scale) { return {scale.x, scale.y, scale.z == 0 ? 1 : scale.z}; }

// Counts every change of a local place anywhere, every matrix made, and the marks taken.
std::uint64_t gPlaceChanges = 1;
std::uint64_t gMatricesMade = 0;
// Starts above the 0 of a new object's mChangedBelow; were they equal, NoteChangeBelow would take
// the object for already marked and stop.
std::uint64_t gChangeMarks = 1;

}  // namespace

Vec3 SceneObject::LocalPosition() const { return mPosition + Vec3(AnchorPoint(), 0); }

void SceneObject::SetLocalPosition(Vec3 position) {
    // On a parent 100 wide with a centred pivot, anchors at the right edge put the anchor point at
    // x = 50, so a local x of 40 is kept as -10.
    mPosition = position - Vec3(AnchorPoint(), 0);
    InvalidateMatrix();
}

void SceneObject::SetLocalRotation(Vec3 degrees) {
    mRotation = degrees;
    InvalidateMatrix();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    mScale = scale;
    InvalidateMatrix();
}

void SceneObject::SetPosition(Vec3 position) { SetLocalPosition(mParent ? mParent->ToLocal(position) : position); }

Vec3 SceneObject::Rotation() const { return RotationAngles(WorldRotation(this)); }

void SceneObject::SetRotation(Vec3 degrees) {
    const Mat4 parent = WorldRotation(mParent);
    // Under unrotated ancestors the angles stay as given, so 270 remains 270; otherwise they pass
    // through a matrix and may change form.
    SetLocalRotation(parent == Mat4(1) ? degrees : RotationAngles(glm::transpose(parent) * RotationMatrix(degrees)));
}

// Takes the scales as set: a z scale of 0 gives 0 here, though the matrices treat it as 1.
Vec3 SceneObject::WorldScale() const { return mParent ? mParent->WorldScale() * mScale : mScale; }

// Once nothing has moved since the last look, it is current; otherwise it is current if neither its own place nor its
// parent's matrix has changed since it was made.
const Mat4& SceneObject::LocalToWorld() const {
    if (mMatrixCheckedAt == gPlaceChanges) return mLocalToWorld;
    // Brings the parent up to date first, since the stamp read next may be stale until then.
    const Mat4* parent = mParent ? &mParent->LocalToWorld() : nullptr;
    const std::uint64_t parentStamp = mParent ? mParent->mMatrixStamp : 0;
    // The exchange stands first so that the flag is cleared even when the parent's stamp differs
    // too; left set, it would cause a needless remake later.
    if (std::exchange(mLocalPlaceChanged, false) || parentStamp != mParentStampUsed) {
        mLocalToWorld = parent ? *parent * LocalMatrix() : LocalMatrix();
        mParentStampUsed = parentStamp;
        // The count is shared by all objects, so two different parents never show the same stamp.
        mMatrixStamp = ++gMatricesMade;
    }
    mMatrixCheckedAt = gPlaceChanges;
    return mLocalToWorld;
}

std::uint64_t SceneObject::MatricesMade() { return gMatricesMade; }

Mat4 SceneObject::LocalMatrix() const {
    Mat4 local = RotationMatrix(mRotation);
    const Vec3 scale = SolidScale(mScale);
    for (int axis = 0; axis < 3; ++axis) local[axis] *= scale[axis];
    local[3] = Vec4(LocalPosition(), 1);
    return local;
}

Vec3 SceneObject::ToLocal(Vec3 worldPoint) const {
    // Works from the root down and undoes LocalMatrix in reverse: place, then rotation, then
    // scale.
    const Vec3 inParent = mParent ? mParent->ToLocal(worldPoint) : worldPoint;
    Vec3 point = TransformPoint(glm::transpose(RotationMatrix(mRotation)), inParent - LocalPosition());
    const Vec3 scale = SolidScale(mScale);
    for (int axis = 0; axis < 3; ++axis) point[axis] = scale[axis] == 0 ? 0 : point[axis] / scale[axis];
    return point;
}

void SceneObject::SetAnchors(Vec2 min, Vec2 max) {
    mAnchorMin = min;
    mAnchorMax = max;
    UpdateRect();
}

void SceneObject::SetPivot(Vec2 pivot) {
    mPivot = pivot;
    UpdateRect();
}

void SceneObject::SetAnchoredPosition(Vec2 position) {
    mPosition = {position, mPosition.z};
    InvalidateMatrix();
}

void SceneObject::SetSizeDelta(Vec2 delta) {
    mSizeDelta = delta;
    UpdateRect();
}

// On a parent 200 wide with anchors from 0 to 1, a width of 150 is kept as a delta of -50.
void SceneObject::SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }

void SceneObject::SetOffsets(Vec2 min, Vec2 max) {
    SetAnchoredPosition(min + (max - min) * mPivot);
    SetSizeDelta(max - min);
}

void SceneObject::Declare(Fields& fields) {
    fields.Add("pos", mPosition);
    fields.Add("x", mPosition.x);
    fields.Add("y", mPosition.y);
    fields.Add("z", mPosition.z);
    fields.Add("rotation", mRotation);
    fields.Add("angle", mRotation.z);
    fields.Add("scale", mScale);
    fields.Add("anchorMin", mAnchorMin);
    fields.Add("anchorMax", mAnchorMax);
    fields.Add("pivot", mPivot);
    // These set the delta, not mSize, which is out of date until OnFieldsChanged runs.
    fields.Add("size", mSizeDelta);
    fields.Add("width", mSizeDelta.x);
    fields.Add("height", mSizeDelta.y);
}

void SceneObject::OnFieldsChanged() { UpdateRect(); }

Vec2 SceneObject::AnchorPoint() const {
    if (!mParent) return Vec2(0);
    // Measured from the parent's pivot, so it moves when the parent's size or pivot does.
    return mParent->mSize * (glm::mix(mAnchorMin, mAnchorMax, mPivot) - mParent->mPivot);
}

Vec2 SceneObject::AnchorSpan() const { return mParent ? mParent->mSize * (mAnchorMax - mAnchorMin) : Vec2(0); }

void SceneObject::UpdateRect() {
    mSize = AnchorSpan() + mSizeDelta;
    InvalidateMatrix();
    // Stores the new rectangle and stops if it equals the old one. Otherwise the children go
    // first, as their spans and anchor points depend on this one; a child that changes thus calls
    // OnChildResized here before OnResized.
    if (std::exchange(mAnnouncedRect, LocalRect()) == LocalRect()) return;
    for (const auto& child : mChildren) child->UpdateRect();
    Tell(&Component::OnResized);
    if (mParent) mParent->Tell(&Component::OnChildResized);
}

// The subtree's matrices follow when they are next asked for.
void SceneObject::InvalidateMatrix() {
    mLocalPlaceChanged = true;
    ++gPlaceChanges;
    if (mParent) mParent->NoteChangeBelow();
}

// A change after mark 5 is taken writes 5 and counts as since 5; once mark 6 is taken, that 5 is
// too old for it.
std::uint64_t SceneObject::TakeChangeMark() { return ++gChangeMarks; }

// An ancestor that knows of a change since the last mark has ancestors that know of it too.
void SceneObject::NoteChangeBelow() const {
    for (const SceneObject* object = this; object && object->mChangedBelow != gChangeMarks; object = object->mParent) {
        object->mChangedBelow = gChangeMarks;
    }
}

}  // namespace platform
