// Fills the loot groups and the monster groups from the tables that name them, on a worker for each table, whenever
// one of those loads. Until then a roll sees what has been added so far.
#pragma once

#include <future>
#include <list>
#include <string_view>
#include <vector>

#include "tables/store/TableEvents.h"
#include "tables/values/CellEnums.h"
#include "tables/values/CellText.h"

namespace QZ::Game {

class DropCenter {
public:
    DropCenter();
    ~DropCenter() { WaitUntilFilled(); }

    void WaitUntilFilled();

private:
    // A row, and what its cell says about its groups.
    struct Member {
        int ID;
        std::string SysName;
        CellText Groups;
    };
    using Fill = std::function<void(const Member& member, const CellFields& group)>;

    void WatchLoot(std::string_view table, TabColumn column, DropKind kind);
    void Watch(std::string_view table, TabColumn column, Fill fill);
    void FillInBackground(std::vector<Member> members, Fill fill);

    std::list<TabStaticListener> mListeners;
    std::vector<std::future<void>> mFilling;
};

}  // namespace QZ::Game
