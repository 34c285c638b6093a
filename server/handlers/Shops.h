// Buying the shops' goods: the checks and the charge that a shop's buy and a black market's pick share.
#pragma once

#include "player/records/AwardResultData.h"
#include "server/core/Call.h"

namespace QZ::Server {

class Player;

// Refuses, with the shop's error numbers, a count that is not positive, a goods that is not on sale to the role now,
// one beyond a limit or a price that the role cannot pay; otherwise charges its price from the table, gives the goods
// and counts the buy, and tells the role's client its counters after the reply. What it gave.
Game::AwardResultData SellGoods(Call& call, Player& player, int shopId, int count);

}  // namespace QZ::Server
