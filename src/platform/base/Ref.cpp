/*
 * Throws a logic error whose message tells a reference that was never set from one whose target
 * was destroyed.
 */
#include "platform/base/Ref.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/base/TypeName.h"

namespace platform {

void ThrowDeadRef(const std::type_info& type, bool wasSet) {
    throw std::logic_error(
        fmt::format("use of {} {}", wasSet ? "a destroyed" : "an empty reference to", TypeName(type)));
}

}  // namespace platform
