/*
 * Keeps each named pool as a list of entries, unique by kind and ID and sorted by kind, behind one
 * mutex. Fills add to it while rolls, searches and exports read it, and the readers hand out
 * copies, so no reference into the list outlives the lock.
 */
#include "staticdata/drops/DropGroupCache.h"

#include "staticdata/cache/GroupRegistry.h"
#include "staticdata/cache/WeightedList.h"
#include "tables/store/PerTables.h"

namespace QZ::Game {
namespace {

// The caller must hold the lock for as long as it uses the iterator.
auto Find(auto& entries, DropKind kind, int id) {
    return std::ranges::find_if(entries,
                                [=](const DropGroupCache::VO& entry) { return entry.Kind == kind && entry.ID == id; });
}

}  // namespace

DropGroupCache* DropGroupCache::Get(std::string_view name) {
    return name.empty() ? nullptr : &PerTables<GroupRegistry<DropGroupCache>>().Get(name);
}

void DropGroupCache::Add(DropKind kind, int id, int weight, int min, int max) {
    if (id == 0) return;
    const std::scoped_lock lock(mLock);
    // The counts of the first `Add` stay, even if a later one brings others.
    if (const auto known = Find(mList, kind, id); known != mList.end()) {
        known->Weight = weight;
        return;
    }
    // Each kind has a worker of its own. Keeping the kinds in order makes a seeded roll the same whichever was first.
    min = std::max(min, 1);
    // Counts of 0 and 0 become 1 and 1; 3 and 1 become 3 and 3. The search needs the list sorted
    // by kind: with kinds 1, 1, 5, a new 1 or a new 2 goes in third place.
    mList.insert(std::ranges::upper_bound(mList, kind, {}, &VO::Kind), {kind, id, weight, min, std::max(min, max)});
}

std::optional<DropResult> DropGroupCache::TryRandomDrop() const {
    const std::scoped_lock lock(mLock);
    // `drawn` points into the list, so the lock must last until the result is built.
    const VO* drawn = DrawByWeight(mList);
    if (!drawn) return std::nullopt;
    return DropResult{drawn->Kind, drawn->ID,
                      drawn->Min == drawn->Max ? drawn->Min : QZBase::QZRandom::NextInt(drawn->Min, drawn->Max)};
}

std::optional<DropGroupCache::VO> DropGroupCache::SerchKindID(DropKind kind, int id) const {
    const std::scoped_lock lock(mLock);
    const auto found = Find(mList, kind, id);
    return found == mList.end() ? std::nullopt : std::optional(*found);
}

void DropGroupCache::ExportAllToDropList(std::vector<DropResult>& drlist) const {
    const std::scoped_lock lock(mLock);
    for (const VO& entry : mList) drlist.push_back({entry.Kind, entry.ID, entry.Max});
}

int DropGroupCache::TotalWeight() const {
    const std::scoped_lock lock(mLock);
    return TotalWeightOf(mList);
}

}  // namespace QZ::Game
