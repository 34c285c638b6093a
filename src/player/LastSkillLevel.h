// The player's level when he last saw his skill list, kept on this device for each role: a skill that opened at a
// higher level is new, marked on the list and on the role screen alike.
#pragma once

#include <string>

namespace QZ::Game {

inline std::string LastSkillLevelKey(int uid) { return "LastSkillLevel_" + std::to_string(uid); }

}  // namespace QZ::Game
