// Writes the six files of one language in the forms that the game reads.
#pragma once

#include <string>
#include <string_view>

#include "tools/packer/language/Phrases.h"

namespace packer {

enum class Wording { Simplified, Traditional, English };

// The reader of "lan.csv" knows no escapes: each quote opens or closes a stretch, and a line that ends with ":E" ends
// the record.
bool FitsInterfaceFile(std::string_view text);

// Simplified Chinese in the wording that the game shows in traditional Chinese.
std::string InTraditional(std::string_view simplified);

// The bytes of the archive.
Bytes MakeLanguagePack(const Phrases& phrases, Wording wording);

}  // namespace packer
