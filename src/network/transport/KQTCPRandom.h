// The transport's random source, apart from the game's so that traffic never shifts a seeded sequence.
#pragma once

#include <string>

#include "foundation/util/QZRandom.h"

namespace KQNetwork::KQTCPRandom {

// This thread's generator.
QZBase::RandomStream& GetRandom();
// Letters and digits.
std::string GetRandomString(int len);

}  // namespace KQNetwork::KQTCPRandom
