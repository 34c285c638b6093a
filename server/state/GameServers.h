// The game servers that the area service lists, in their areas, and the states that the operator gives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/util/DateTime.h"
#include "network/calls/AreaRecords.h"

namespace QZ::Server {

class LocalServer;

class GameServers {
public:
    enum class State { Open, Maintenance, Full, Unopened };

    explicit GameServers(LocalServer& server);

    // In the order that the area service sends them.
    const std::vector<Game::SvrGroup>& List();
    Game::SvrGroup* Find(std::string_view sid);
    void Set(std::string_view sid, State state);
    // Whether roles may enter it now, and be made on it.
    bool IsOpen(const Game::SvrGroup& server);

private:
    // A clock that has gone back takes every opening with it: what had opened stays open, and what opens later is
    // as far off as it was.
    void FollowClock();

    LocalServer& mServer;
    std::vector<Game::SvrGroup> mList;
    // The latest time that the list has followed.
    QZBase::DateTime mFollowed;
};

}  // namespace QZ::Server
