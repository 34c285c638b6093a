// Entries with weights, from which one is drawn by chance.
#pragma once

#include <algorithm>
#include <vector>

#include "foundation/util/QZRandom.h"

namespace QZ::Game {

// An `Entry` has a `Weight`.
template <class Entry>
int TotalWeightOf(const std::vector<Entry>& entries) {
    int total = 0;
    for (const Entry& entry : entries) total += entry.Weight;
    return total;
}

// The entry that a draw from 0 to the total weight - 1 falls on; null when all weigh nothing.
template <class Entry>
const Entry* EntryAtWeight(const std::vector<Entry>& entries, int draw) {
    const auto found = std::ranges::find_if(entries, [&](const Entry& entry) { return (draw -= entry.Weight) < 0; });
    return found == entries.end() ? nullptr : &*found;
}

// Draws one number, unless there are no entries.
template <class Entry>
const Entry* DrawByWeight(const std::vector<Entry>& entries) {
    return entries.empty() ? nullptr : EntryAtWeight(entries, QZBase::QZRandom::NextInt(TotalWeightOf(entries)));
}

// Chances in the tables count in these.
inline constexpr int kCertain = 100000;

}  // namespace QZ::Game
