// The game's texts in each of its languages, read from its language packs, so that a script written in one language
// plays in every other.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace playtest {

// As the language that is played shows a text that any pack holds: whole, or filling the blanks of one
// ("寻宝点数：2000" is "Hunt points: 2000" in English), or a part of one (the part itself in traditional Chinese, the
// whole text in English, and the whole Chinese text for a part of several English words). Anything else stands as
// written.
std::string AsShown(std::string_view text);
// The same, with every other way that the text may be shown: an English word that stands for several texts ("Claim"
// is 领取 and 领取奖励) is each of them, and in English a part of Chinese texts is each whole text that holds it. The
// first is AsShown's.
std::vector<std::string> AsShownAny(std::string_view text);

}  // namespace playtest
