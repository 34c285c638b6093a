// A class's name for error messages.
#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// Without namespaces; a pointer type gives the name of what it points at.
std::string TypeName(const std::type_info& type);

}  // namespace platform
