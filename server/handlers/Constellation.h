// The star souls' share of the sale call, which the equipment's handler answers for its bags.
#pragma once

#include "protocol/Equipment.h"
#include "server/state/Players.h"

namespace QZ::Server {

// "SSBag": a star soul of the bag, for the price of its row. A locked one is kept.
Message SellStarSoul(const Game::Calls::SellItem& call, Player& player);

}  // namespace QZ::Server
