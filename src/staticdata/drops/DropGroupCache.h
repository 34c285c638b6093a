// A named, weighted pool of loot. Rows name the groups that they belong to, and `DropCenter` gathers them.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tables/values/DropResult.h"

namespace QZ::Game {

// Any thread may use it.
class DropGroupCache {
public:
    struct VO {
        DropKind Kind;
        int ID;
        int Weight;
        int Min;
        int Max;
    };

    // Made empty when it is first asked for; null for the empty name.
    static DropGroupCache* Get(std::string_view name);
    explicit DropGroupCache(std::string name) : Name(std::move(name)) {}

    // What is already in the group only takes the new weight.
    void Add(DropKind kind, int id, int weight, int min, int max);
    // The largest count is never drawn, unless it is also the least.
    std::optional<DropResult> TryRandomDrop() const;
    std::optional<VO> SerchKindID(DropKind kind, int id) const;
    // Each with its largest count.
    void ExportAllToDropList(std::vector<DropResult>& drlist) const;
    int TotalWeight() const;

    const std::string Name;

private:
    mutable std::mutex mLock;
    std::vector<VO> mList;
};

}  // namespace QZ::Game
