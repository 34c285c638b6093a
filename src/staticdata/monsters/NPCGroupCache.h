// A named, weighted pool of monsters, which `DropCenter` gathers from the monster table.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QZ::Game {

// Any thread may use it.
class NPCGroupCache {
public:
    // Monsters by system name, with how many of each.
    using Tally = std::vector<std::pair<std::string, int>>;

    // Made empty when it is first asked for; null for the empty name.
    static NPCGroupCache* Get(std::string_view name);
    explicit NPCGroupCache(std::string name) : Name(std::move(name)) {}

    // A monster that is already in the group only takes the new weight.
    void Add(std::string npcsys, int weight);
    std::optional<std::string> TryRandomDrop() const;
    // That many draws, in the order of the group's entries. Empty when nothing can be drawn.
    Tally TryRandomDropToList(int count) const;
    void ForAllNPC(const std::function<void(const std::string& name, int weight)>& cb) const;
    int TotalWeight() const;

    const std::string Name;

private:
    struct VO {
        std::string NPCSysName;
        int Weight;
    };

    mutable std::mutex mLock;
    std::vector<VO> mList;
};

}  // namespace QZ::Game
