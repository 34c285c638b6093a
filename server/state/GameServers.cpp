#include "server/state/GameServers.h"

#include <chrono>

#include <fmt/format.h>

#include "server/core/LocalServer.h"

namespace QZ::Server {
namespace {

using namespace std::chrono_literals;
using Game::SvrGroup;

struct Listing {
    const char* SID;
    const char* Name;
    const char* Area;
    // How long ago it opened; negative for one that opens later.
    std::chrono::hours Opened;
    GameServers::State State = GameServers::State::Open;
    int NewHours = 72;
};

// The areas "一区" and "绿洲" are this login server's own; any other is reached through its own center, which here
// is this server all the same.
const Listing kListings[] = {
    {"1", "1_晨曦", "一区", 30 * 24h},
    {"2", "2_余烬", "一区", 2 * 24h},
    {"3", "3_古渡", "一区", 20 * 24h, GameServers::State::Full},
    {"4", "4_沙海", "绿洲", 10 * 24h},
    {"5", "5_月泉", "绿洲", 5 * 24h, GameServers::State::Maintenance},
    {"6", "6_雪岭", "远山", 15 * 24h},
    {"7", "7_星河", "远山", -3 * 24h, GameServers::State::Unopened},
};

constexpr auto kOpensIn = 3 * 24h;

// An operator opens a server on the hour, and the list gives the time to the minute ("2027-01-02 10:00"), as a player
// reads it beside "开服". One that a clock set back has moved off the hour keeps its seconds: it stays as far off as
// it was.
std::string OpeningText(QZBase::DateTime at) {
    const bool onTheMinute = at.TimeOfDay() % std::chrono::minutes(1) == QZBase::TimeSpan::zero();
    return at.ToString(onTheMinute ? "yyyy-MM-dd HH:mm" : "yyyy-MM-dd HH:mm:ss");
}

QZBase::DateTime HourOf(QZBase::DateTime at) { return at - at.TimeOfDay() % 1h; }

}  // namespace

GameServers::GameServers(LocalServer& server) : mServer(server), mFollowed(server.Now()) {
    const std::string address = fmt::format("{}:{}", LocalServer::kAddress, server.Port());
    for (const Listing& listing : kListings) {
        mList.push_back({.SID = listing.SID,
                         .GroupID = listing.SID,
                         .SvrName = listing.Name,
                         .OpenDate = OpeningText(HourOf(server.Now()) - listing.Opened),
                         .IsOpen = 1,
                         .Address = address,
                         .AreaId = listing.Area,
                         .IsShow = 1,
                         .NewTime = listing.NewHours});
        Set(listing.SID, listing.State);
    }
}

const std::vector<SvrGroup>& GameServers::List() {
    FollowClock();
    return mList;
}

SvrGroup* GameServers::Find(std::string_view sid) {
    FollowClock();
    for (SvrGroup& server : mList) {
        if (server.SID == sid) return &server;
    }
    return nullptr;
}

void GameServers::Set(std::string_view sid, State state) {
    SvrGroup* server = Find(sid);
    if (!server) return;
    const auto opened = QZBase::DateTime::Parse(server->OpenDate);
    const bool hasOpened = opened && *opened <= mServer.Now();
    server->IsOpen = state == State::Maintenance ? 0 : 1;
    server->ServerState = state == State::Full ? SvrGroup::kFull : 0;
    if (state == State::Unopened) {
        server->OpenDate = OpeningText(HourOf(mServer.Now() + kOpensIn) + 1h);
    } else if (!hasOpened) {
        server->OpenDate = OpeningText(HourOf(mServer.Now()) - 1h);
    }
}

bool GameServers::IsOpen(const SvrGroup& server) {
    FollowClock();
    const auto opened = QZBase::DateTime::Parse(server.OpenDate);
    return server.IsOpen == 1 && opened && *opened < mServer.Now();
}

void GameServers::FollowClock() {
    const QZBase::DateTime now = mServer.Now();
    if (now < mFollowed) {
        const QZBase::TimeSpan back = mFollowed - now;
        for (SvrGroup& server : mList) {
            if (const auto opened = QZBase::DateTime::Parse(server.OpenDate))
                server.OpenDate = OpeningText(*opened - back);
        }
    }
    mFollowed = now;
}

}  // namespace QZ::Server
