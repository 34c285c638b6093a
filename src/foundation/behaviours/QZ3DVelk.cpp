/*
 * Lets a behaviour read or change a descendant by its path, each call looking the path up afresh
 * through GetChildTF. Callers need no check of their own, but a wrong path goes unreported.
 */
#include "foundation/behaviours/QZ3DVelk.h"

#include "platform/scene/Fields.h"

namespace QZ::Game {

using platform::Vec3;

REGISTER_COMPONENT(QZ3DVelk);

Vec3 QZ3DVelk::GetChildPosition(std::string_view path) const {
    const auto child = GetChildTF(path);
    // A zero result may also be a real position.
    return child ? child->Position() : Vec3(0);
}

void QZ3DVelk::SetChildActive(std::string_view path, bool active) const {
    if (const auto child = GetChildTF(path)) child->SetActive(active);
}

void QZ3DVelk::SetPosition(std::string_view path, Vec3 position) const {
    if (const auto child = GetChildTF(path)) child->SetPosition(position);
}

void QZ3DVelk::SetLocalPosition(std::string_view path, Vec3 position) const {
    if (const auto child = GetChildTF(path)) child->SetLocalPosition(position);
}

}  // namespace QZ::Game
