// The pinned set of icons, each an SVG fragment in a square.
#pragma once

#include <optional>
#include <string>

#include "tools/packer/Source.h"

namespace packer {

class IconSet {
public:
    static constexpr float kSide = 512;

    // Without the file the set is empty.
    explicit IconSet(const Path& file);

    // Changes when the set does.
    const std::string& Hash() const { return mHash; }
    // Its shapes take the fill of their parent.
    std::optional<std::string> Find(std::string_view name) const;

private:
    std::string mJson;
    std::string mHash;
};

}  // namespace packer
