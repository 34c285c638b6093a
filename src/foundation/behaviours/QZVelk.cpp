/*
 * Gives interface behaviours access to their children by path, a check for the main page, and
 * click locks kept among the object's named values.
 */
#include "foundation/behaviours/QZVelk.h"

#include "foundation/util/QZSimpleIntLock.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

using namespace platform;

REGISTER_COMPONENT(QZVelk);

SceneObject& QZVelk::GetRootParent() const {
    SceneObject* root = &Object();
    while (root->ParentPointer()) root = root->ParentPointer();
    return *root;
}

bool QZVelk::IsInScene() const {
    // The flag sits on a behaviour of the topmost object, so the search looks there and not along
    // the way up.
    return std::ranges::any_of(GetRootParent().OwnedComponents(), [](const auto& component) {
        const auto* velk = dynamic_cast<const QZVelk*>(component.get());
        return velk && velk->IsRootInScene;
    });
}

void QZVelk::SetShow(const Ref<Component>& component, bool show) {
    if (component) component->Object().SetActive(show);
}

void QZVelk::SetChildActive(std::string_view path, bool active) const {
    if (const auto child = Object().Find(path)) child->SetActive(active);
}

void QZVelk::SetAllDirectChildActive(bool show, std::string_view path) const {
    const auto parent = Object().Find(path);
    if (!parent) return;
    // Switches only the direct children; with an empty path the object itself stays as it is.
    for (const auto& child : parent->Children()) {
        if (child) child->SetActive(show);
    }
}

void QZVelk::SetChildUIPos(std::string_view path, int x, int y) const {
    if (const auto child = Object().Find(path)) child->SetAnchoredPosition(Vec2(x, y));
}

Tween QZVelk::DORectTFMove(Vec2 end, float duration, Handler<> callBack) const {
    return Tween::MoveAnchored(Object(), end, duration).OnComplete(std::move(callBack));
}

bool QZVelk::CheckSetLock(std::string_view key) {
    // The lock is a plain number in the named values, so its key must not serve for other data. It
    // never waits: a second call returns false until ReleaseLock writes 0.
    if (GetQZData<int>(key) >= QZSimpleIntLock::kHeld) return false;
    SetQZData(key, QZSimpleIntLock::kHeld);
    return true;
}

bool QZVelk::ReleaseLock(std::string_view key) {
    SetQZData(key, 0);
    return true;
}

}  // namespace QZ::Game
