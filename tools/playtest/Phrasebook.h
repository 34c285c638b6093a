// The game's texts in each of its languages, read from its language packs, so that a script written in one language
// plays in every other.
#pragma once

#include <string>
#include <string_view>

namespace playtest {

// As the language that is played shows a text that any pack holds: whole, or filling the blanks of one
// ("寻宝点数：2000" is "Hunt points: 2000" in English). Anything else stands as written.
std::string AsShown(std::string_view text);

}  // namespace playtest
