// The names of the lower layers that all the game's code uses unqualified.
#pragma once

namespace platform {}
namespace QZBase {}

namespace QZ::Game {

using namespace platform;
using namespace QZBase;

}  // namespace QZ::Game
