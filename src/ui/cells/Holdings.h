// What the cells and tips show of the role's own things. The player's record, which lies above them, plugs it in
// while it lives.
#pragma once

#include <functional>
#include <memory>

namespace QZ::Game {

struct QZItemData;

struct Holdings {
    // How many of the item the bags hold; for gold and diamonds, what the purse holds.
    std::function<int(int itemID)> ItemCount;
    // The key of the role's class row, which sale prices depend on.
    std::function<int()> TransKind;
    std::function<int()> Diamonds;
    // The first entry of that id in the bag of that kind (1 items, with the purse for gold and diamonds; 2 unlocked
    // equipment; 5 pets), with its position; none when the bag has none.
    std::function<std::shared_ptr<QZItemData>(int kind, int id)> FirstEntry;

    static Holdings& Get() {
        static Holdings holdings;
        return holdings;
    }
};

}  // namespace QZ::Game
