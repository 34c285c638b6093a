// The string hash that turns text keys into the integer keys of table rows, parameters and records.
#pragma once

#include <string_view>

namespace QZBase::StringEx {

// From 0 to 268435455; 0 for the empty text. Table files and servers hold these numbers, so it can never change.
int ToInt(std::string_view text);

}  // namespace QZBase::StringEx
