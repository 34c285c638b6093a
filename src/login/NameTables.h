// The name files of random nicknames, "xing.txt" (family names) and "ming.txt" (given names) of the language pack:
// read on a worker, and handed to the main thread whole.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/routines/Routine.h"

namespace QZ::Game {

// The line number of the file, from 0, and the whole line.
using NameTable = std::map<int, std::string>;

// A reader sees the previous table or the complete new one, or an empty one after a failed read.
class NameFile {
public:
    NameFile();

    // The unpack folder of the current language followed by "/" and the name.
    void Load(std::string name);
    std::shared_ptr<const NameTable> Table() const;
    const std::string& Path() const { return mPath; }

    static NameTable Read(const std::string& path);

private:
    struct Shared;
    std::shared_ptr<Shared> mShared;
    std::string mPath;
};

// When either table is empty.
inline constexpr std::string_view FallbackNick = "艾娃·晨星";

// A given name, "·", a family name; the first of 101 draws that is shorter than 8 UTF-16 units, else the last.
std::string RandomNick(const NameTable& family, const NameTable& given);

}  // namespace QZ::Game
