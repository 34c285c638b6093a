// The rows of a list that a screen draws anew, kept in two lists of its own: those it shows and those it hid to show
// again, so that drawing the list again makes only the rows that it lacks.
//
//     const Ref<Row> row = TakeRow(mHideList, RowOrder::Newest, [this] { return Instantiate<Row>(Root, Prefab); });
//     if (row) mShowList.push_back(row);
//     ...
//     PutRowsBack(mShowList, mHideList, [](Row& row) { row.Clear(); });
#pragma once

#include <iterator>

namespace QZ::Game {

// Which hidden row is shown again first: the one hidden longest ago, or the last one hidden.
enum class RowOrder { Oldest, Newest };

// A hidden row, or else the one that `make` makes, shown; none when `make` makes none. Rows destroyed meanwhile are
// passed over and dropped.
template <class Kept, class Make>
typename Kept::value_type TakeRow(Kept& hidden, RowOrder order, Make&& make) {
    typename Kept::value_type row;
    while (!row && !hidden.empty()) {
        const auto at = order == RowOrder::Oldest ? hidden.begin() : std::prev(hidden.end());
        row = *at;
        hidden.erase(at);
    }
    if (!row) row = make();
    if (row) row->Object().SetActive(true);
    return row;
}

// Hides every shown row, after `clear` has emptied it, and keeps it among the hidden ones in the order shown. Rows
// destroyed meanwhile are dropped.
template <class Shown, class Kept, class Clear>
void PutRowsBack(Shown& shown, Kept& hidden, Clear&& clear) {
    for (const auto& row : shown) {
        if (!row) continue;
        clear(*row);
        row->Object().SetActive(false);
        hidden.push_back(row);
    }
    shown.clear();
}

template <class Shown, class Kept>
void PutRowsBack(Shown& shown, Kept& hidden) {
    PutRowsBack(shown, hidden, [](const auto&) {});
}

}  // namespace QZ::Game
