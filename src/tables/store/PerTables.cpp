/*
 * Gives each data type one slot number for the whole program, while the object in that slot
 * belongs to one manager and is made when first asked for.
 */
#include "tables/store/PerTables.h"

#include <atomic>

#include "tables/store/GameTableManager.h"

namespace QZ::Game {

DerivedData& DerivedData::Current() { return Tables().Derived; }

std::size_t DerivedData::NextSlot() {
    static std::atomic<std::size_t> next = 0;
    return next++;
}

void* DerivedData::GetOrMake(std::size_t slot, std::shared_ptr<void> (*make)()) {
    const std::scoped_lock lock(mLock);
    if (slot >= mSlots.size()) mSlots.resize(slot + 1);
    if (!mSlots[slot]) {
        // Making may come back into this method and resize mSlots, so no reference into it is held
        // across the call.
        auto data = make();
        mSlots[slot] = std::move(data);
    }
    return mSlots[slot].get();
}

}  // namespace QZ::Game
