// A fixed row of slots that each take one kind of part: the worn equipment, and the battle team.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace QZ::Game {

// A `Slot` names its kind in `Part`. Requests address it by its position in `AllList`.
template <class Slot, int kCount>
struct PartSlots {
    static constexpr int kSlots = kCount;

    std::array<Slot, kCount> AllList;

    // Null outside the row.
    Slot* Item(int pos) { return pos >= 0 && pos < kCount ? &AllList[pos] : nullptr; }
    const Slot* Item(int pos) const { return pos >= 0 && pos < kCount ? &AllList[pos] : nullptr; }

    // The position of the first slot that matches, or -1.
    int FindPos(const std::function<bool(const Slot&)>& matches) const {
        const auto found = std::ranges::find_if(AllList, matches);
        return found == AllList.end() ? -1 : static_cast<int>(found - AllList.begin());
    }

    const Slot* GetByPart(int part) const {
        return Item(FindPos([part](const Slot& slot) { return slot.Part == part; }));
    }

    std::vector<const Slot*> GetAllByPart(int part) const {
        std::vector<const Slot*> slots;
        for (const Slot& slot : AllList) {
            if (slot.Part == part) slots.push_back(&slot);
        }
        return slots;
    }

    void ForAll(const std::function<void(int pos, const Slot& slot)>& action) const {
        for (int pos = 0; pos < kCount; ++pos) action(pos, AllList[pos]);
    }
};

}  // namespace QZ::Game
