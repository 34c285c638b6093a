/*
 * Keeps pools of monster names with weights, found by name in a registry, and draws from them by
 * weight. Every method that touches the list takes the group's lock, and results are returned as
 * copies, so callers hold nothing that a later Add could change.
 */
#include "staticdata/monsters/NPCGroupCache.h"

#include <map>

#include "staticdata/cache/GroupRegistry.h"
#include "staticdata/cache/WeightedList.h"
#include "tables/store/PerTables.h"

namespace QZ::Game {

NPCGroupCache* NPCGroupCache::Get(std::string_view name) {
    return name.empty() ? nullptr : &PerTables<GroupRegistry<NPCGroupCache>>().Get(name);
}

void NPCGroupCache::Add(std::string npcsys, int weight) {
    const std::scoped_lock lock(mLock);
    // Keeps each name unique: adding one with weight 5 and then with weight 3 leaves a single
    // entry of weight 3.
    if (const auto known = std::ranges::find(mList, npcsys, &VO::NPCSysName); known != mList.end()) {
        known->Weight = weight;
    } else {
        mList.push_back({std::move(npcsys), weight});
    }
}

std::optional<std::string> NPCGroupCache::TryRandomDrop() const {
    const std::scoped_lock lock(mLock);
    const VO* drawn = DrawByWeight(mList);
    return drawn ? std::optional(drawn->NPCSysName) : std::nullopt;
}

NPCGroupCache::Tally NPCGroupCache::TryRandomDropToList(int count) const {
    const std::scoped_lock lock(mLock);
    // By address, which is the entries' order.
    std::map<const VO*, int> counts;
    for (int draw = 0; draw < count; ++draw) {
        // The pointers stay valid as keys because the lock is held throughout, so Add cannot move
        // the entries.
        if (const VO* drawn = DrawByWeight(mList)) ++counts[drawn];
    }
    Tally tally;
    for (const auto& [entry, times] : counts) tally.emplace_back(entry->NPCSysName, times);
    return tally;
}

void NPCGroupCache::ForAllNPC(const std::function<void(const std::string&, int)>& cb) const {
    if (!cb) return;
    std::unique_lock lock(mLock);
    // The callback runs on a copy with the lock released, so it may call this group again without
    // a deadlock.
    const std::vector<VO> entries = mList;
    lock.unlock();
    for (const VO& entry : entries) cb(entry.NPCSysName, entry.Weight);
}

int NPCGroupCache::TotalWeight() const {
    const std::scoped_lock lock(mLock);
    return TotalWeightOf(mList);
}

}  // namespace QZ::Game
