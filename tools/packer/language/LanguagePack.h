// Writes the six files of one language in the forms that the game reads.
#pragma once

#include <string_view>

#include "tools/packer/language/Phrases.h"

namespace packer {

enum class Wording { Simplified, Traditional, English };

// The reader of "lan.csv" knows no escapes: each quote opens or closes a stretch, and a line that ends with ":E" ends
// the record.
bool FitsInterfaceFile(std::string_view text);

// The bytes of the archive.
Bytes MakeLanguagePack(const Phrases& phrases, Wording wording);

}  // namespace packer
