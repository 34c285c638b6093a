// What the table store needs from the program around it. The game plugs these in before the tables load; the
// server and the tools set only the storage folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/base/Files.h"

namespace QZ::Game {

struct TableHost {
    // The table files lie in the folder "tab" of this one.
    platform::Path StorageFolder;

    // The preferences, in which each file's version is remembered. An absent key reads as 0.
    std::function<int(const std::string& key)> GetPreference;
    std::function<void(const std::string& key, int value)> SetPreference;

    // The text of a packaged resource, for the engine-side tables.
    std::function<std::optional<std::string>(const std::string& path)> LoadPackagedText;

    platform::Path TableFolder() const { return StorageFolder / "tab"; }

    static TableHost& Get() {
        static TableHost host;
        return host;
    }
};

}  // namespace QZ::Game
