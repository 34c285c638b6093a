// What the cells and tips show of the role's own things. The player's record, which lies above them, plugs it in
// while it lives.
#pragma once

#include <functional>

namespace QZ::Game {

struct Holdings {
    // How many of the item the bags hold; for gold and diamonds, what the purse holds.
    std::function<int(int itemID)> ItemCount;
    // The key of the role's class row, which sale prices depend on.
    std::function<int()> TransKind;
    std::function<int()> Diamonds;

    static Holdings& Get() {
        static Holdings holdings;
        return holdings;
    }
};

}  // namespace QZ::Game
