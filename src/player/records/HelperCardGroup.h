// A group of the companions' collection map, and what the confirmation of a companion's reset is told.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace QZ::Game {

struct HelperMessager {
    std::string Skey;
    std::string Profession;  // as it is shown
    int ProfessionNum = 0;

    // Whether `a` comes first.
    static bool Sort(const HelperMessager& a, const HelperMessager& b) { return a.ProfessionNum < b.ProfessionNum; }
};

struct HelperCardGroup {
    std::string HelperCardKey;
    std::vector<HelperMessager> HelperMessagerList;
    int GroupSortNum = 0;
    int MaxCount = 0;
    int CurCount = 0;  // those that the player has

    static bool Sort(const HelperCardGroup& a, const HelperCardGroup& b) { return a.GroupSortNum < b.GroupSortNum; }
};

struct HelperResetInfo {
    int helperId = 0;
    int helperLevel = 0;
    std::function<void(int)> CallBack;
};

}  // namespace QZ::Game
