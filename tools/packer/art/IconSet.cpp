#include "tools/packer/art/IconSet.h"

#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/Strings.h"

namespace packer {

IconSet::IconSet(const Path& file) : mJson(platform::ReadTextFile(file).value_or("")), mHash(HashOf({mJson})) {}

// The file has megabytes and a run needs few icons, so only the wanted entry is parsed. Entries hold no braces.
std::optional<std::string> IconSet::Find(std::string_view name) const {
    const std::string opening = fmt::format("\"{}\": {{", name);
    const char* found = std::strstr(mJson.c_str(), opening.c_str());
    if (!found) return std::nullopt;
    const char* begin = found + opening.size() - 1;
    const char* end = std::strchr(begin, '}');
    if (!end) return std::nullopt;

    const auto entry = nlohmann::json::parse(begin, end + 1, nullptr, false);
    if (entry.contains("parent")) return Find(entry["parent"].get<std::string>());
    if (!entry.contains("body")) return std::nullopt;
    return platform::ReplaceAll(entry["body"].get<std::string>(), " fill=\"currentColor\"", "");
}

}  // namespace packer
