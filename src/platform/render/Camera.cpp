/*
 * Converts points between the world and the screen, builds the clip matrix, and has the draw list
 * gathered again when depth or fields change. ViewToWorld and HalfViewAt are the base for the
 * conversions: the first gives the view's position and axes, the second half its width and height
 * at a distance. Both directions use the current size of the target or screen, so results hold
 * only until that changes.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/device/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Fields.h"

namespace platform {

REGISTER_COMPONENT(Camera);

Ref<Camera> Camera::Main() {
    // The list is sorted by depth, so this is the lowest such camera.
    for (const Camera* camera : DrawList::Current().Cameras) {
        if (camera->mDrawsWorld && !camera->mTarget) return camera->Object().Get<Camera>();
    }
    return {};
}

void Camera::SetDepth(int depth) {
    mDepth = depth;
    DrawList::Invalidate();
}

Vec2 Camera::PixelSize() const { return mTarget ? Vec2(mTarget->Width, mTarget->Height) : Screen::Size(); }

Vec3 Camera::WorldToScreen(Vec3 worldPoint) const {
    const Vec3 inView = TransformPoint(glm::inverse(ViewToWorld()), worldPoint);
    // The middle of the view, 0, becomes (0 + 1) * 0.5, half of the pixels. ScreenToWorld undoes
    // these steps in reverse.
    return {(Vec2(inView) / HalfViewAt(inView.z) + 1.0f) * 0.5f * PixelSize(), inView.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screenPoint) const {
    const Vec2 inView = (Vec2(screenPoint) / PixelSize() * 2.0f - 1.0f) * HalfViewAt(screenPoint.z);
    return TransformPoint(ViewToWorld(), {inView, screenPoint.z});
}

Mat4 Camera::WorldToClip() const {
    // A frustum is given by its size at the near plane.
    const Vec2 half = HalfViewAt(mNear);
    // Flat scenes often lie in the very plane of their camera, so an orthographic view reaches behind it too.
    const Mat4 projection = mOrthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, -mFar, mFar)
                                          : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, mNear, mFar);
    return projection * glm::inverse(ViewToWorld());
}

// The object's scale does not change the view.
Mat4 Camera::ViewToWorld() const {
    Mat4 matrix = Object().LocalToWorld();
    for (int axis = 0; axis < 3; ++axis) matrix[axis] = glm::normalize(matrix[axis]);
    return matrix;
}

Vec2 Camera::HalfViewAt(float distance) const {
    // At 60 degrees and a distance of 10 this is 10 * tan(30 degrees), about 5.77; an orthographic
    // view has the same size at any distance.
    const float halfHeight = mOrthographic ? mOrthographicSize : distance * std::tan(glm::radians(mFieldOfView) / 2);
    return {halfHeight * Aspect(), halfHeight};
}

void Camera::Declare(Fields& fields) {
    Component::Declare(fields);
    fields.Add("orthographic", mOrthographic);
    fields.Add("orthographicSize", mOrthographicSize);
    fields.Add("fieldOfView", mFieldOfView);
    fields.Add("near", mNear);
    fields.Add("far", mFar);
    fields.Add("depth", mDepth);
    fields.Add("background", mBackground);
    fields.Add("drawsWorld", mDrawsWorld);
    fields.Add("filter", mFilter);
}

void Camera::OnFieldsChanged() { DrawList::Invalidate(); }

}  // namespace platform
