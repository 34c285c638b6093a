// A scratch folder in which outside programs turn one source into a sound.
#pragma once

#include <string>
#include <vector>

#include "tools/packer/Source.h"

namespace packer {

inline constexpr int kSampleRate = 44100;

class Workbench {
public:
    Workbench();
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    std::string File(std::string_view name) const { return mFolder / name; }
    void Write(std::string_view name, platform::ByteView content) const;
    Bytes Read(std::string_view name) const;

    // Runs the program, never through a shell, and gives what it printed. A failure is blamed on `where`.
    std::string Run(std::vector<std::string> command, const Place& where) const;

private:
    Path mFolder;
};

// The asset address of a sound, which does not depend on the folder that its source is in.
inline std::string SoundAddress(const std::string& name) { return "sound/" + name; }

}  // namespace packer
