// A file of the content folder, and the error that points into one.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/base/Files.h"

namespace packer {

using platform::Bytes;
using platform::Path;

struct Place {
    std::string File;
    int Line = 1;
};

// Reads "file:line: reason".
struct SourceError : std::runtime_error {
    SourceError(const Place& place, std::string_view reason);
};

struct Source {
    Path Relative;     // to the content folder: "art/kit/panels.svg"
    std::string Name;  // as messages show it: "content/art/kit/panels.svg"
    std::string Text;
    std::string Hash;  // of the name and the text

    Place AtLine(int line) const { return {Name, line}; }
    Place AtOffset(std::ptrdiff_t offset) const;

    // The path below the first folder, without extension and without any folder called "builtin".
    std::string Address() const;
    // Whether it lies in a folder called "builtin", which keeps it out of the bundles whatever its address.
    bool IsMarkedBuiltIn() const;
};

using SourcePtr = std::shared_ptr<const Source>;

// A short digest of these texts together.
std::string HashOf(std::initializer_list<std::string_view> texts);

}  // namespace packer
