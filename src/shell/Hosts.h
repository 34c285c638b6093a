// Plugs the hooks of the lower layers into the managers and screens above them, before the managers are created.
#pragma once

namespace QZ::Game {

void PlugHosts();

}  // namespace QZ::Game
