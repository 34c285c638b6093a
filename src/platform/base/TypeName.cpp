/*
 * Demangles a type's name and cuts it to its last part, so "game::Hero*" becomes "Hero".
 */
#include "platform/base/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace platform {

std::string TypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence free; on failure it gives null and the raw name
    // is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = readable ? readable.get() : type.name();
    if (name.ends_with('*')) name.pop_back();
    // Without a colon, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
    return name.substr(name.rfind(':') + 1);
}

}  // namespace platform
