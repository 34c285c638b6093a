// The novice guide steps that each role has finished, kept so that they stay finished at its next login.
#pragma once

#include <vector>

namespace QZ::Server {

class Database;
class LocalServer;

class GuideSteps {
public:
    explicit GuideSteps(LocalServer& server);

    // In the order they were first finished.
    std::vector<int> Finished(int uid);
    // Finishing a step again changes nothing.
    void Finish(int uid, int step);
    void Clear(int uid);

private:
    Database& mDatabase;
};

}  // namespace QZ::Server
