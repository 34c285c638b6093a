/*
 * Finds the lines that messages point to, derives addresses from paths and digests texts into
 * keys.
 */
#include "tools/packer/Source.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/Crypto.h"
#include "platform/packing/Addresses.h"

namespace packer {

using platform::kBuiltInFolder;

SourceError::SourceError(const Place& place, std::string_view reason)
    : std::runtime_error(fmt::format("{}:{}: {}", place.File, place.Line, reason)) {}

Place Source::AtOffset(std::ptrdiff_t offset) const {
    const std::string_view before = std::string_view(Text).substr(0, std::max<std::ptrdiff_t>(offset, 0));
    int line = 1;
    for (auto at = before.find('\n'); at != std::string_view::npos; at = before.find('\n', at + 1)) ++line;
    return AtLine(line);
}

std::string Source::Address() const {
    Path address;
    const Path folder = Relative.parent_path();
    // Skips the first folder, so the path must have one: "art/kit/builtin/panels.svg" gives
    // "kit/panels".
    for (auto part = std::next(folder.begin()); part != folder.end(); ++part) {
        if (*part != kBuiltInFolder) address /= *part;
    }
    return address / Relative.stem();
}

bool Source::IsMarkedBuiltIn() const { return std::ranges::find(Relative, Path(kBuiltInFolder)) != Relative.end(); }

std::string HashOf(std::initializer_list<std::string_view> texts) {
    std::string joined;
    // The lengths keep the texts apart: {"ab", "c"} joins to "2:ab1:c" but {"a", "bc"} to
    // "1:a2:bc".
    for (const std::string_view text : texts) joined.append(std::to_string(text.size())).append(":").append(text);
    return platform::Md5Hex(platform::AsBytes(joined));
}

}  // namespace packer
