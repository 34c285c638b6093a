// The price of a rune's reset or an event's entry: an amount of a currency or of an item.
#pragma once

#include <algorithm>

#include "tables/codecs/AmountCodecs.h"

namespace QZ::Game {

// Free when the text is malformed or the amount negative.
inline CurrencyOrItemCost<CurrencyType> ReadCurrencyCost(const CellText& text) {
    auto cost = ReadRecord<CurrencyOrItemCost<CurrencyType>>(text);
    cost.Amount = std::max(cost.Amount, 0);
    return cost;
}

}  // namespace QZ::Game
