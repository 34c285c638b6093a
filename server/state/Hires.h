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

    // Popularity for a player of the population or a role, and one more time hired when it was the one hired.
    void AddPopularity(int uid, int popularity, bool hired);
    int PopularityOf(int uid);
    // How often the player has been hired.
    int HiresOf(int uid);
    // The most popular first, those with the same popularity by who earned it first; none without popularity.
    std::vector<std::pair<int, int>> Ranking(int count);

    bool HasClaimed(int uid, int ymd);
    void Claim(int uid, int ymd);

private:
    Database& mDatabase;
};

}  // namespace QZ::Server
