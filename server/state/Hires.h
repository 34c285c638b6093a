// The popularity that hires earn the players, and the ranking's awards claimed, by day.
#pragma once

#include <utility>
#include <vector>

namespace QZ::Server {

class Database;
class LocalServer;

class HireRecords {
public:
    explicit HireRecords(LocalServer& server);

    // One more hire, and its popularity, for a player of the population or a role.
    void AddHire(int uid, int popularity);
    int PopularityOf(int uid);
    int HiresOf(int uid);
    // The most popular first, those with the same popularity by who earned it first; none without popularity.
    std::vector<std::pair<int, int>> Ranking(int count);

    bool HasClaimed(int uid, int ymd);
    void Claim(int uid, int ymd);

private:
    Database& mDatabase;
};

}  // namespace QZ::Server
