// A fighter's threat: timed entries whose values sum up each frame. "二级AI" aims at the highest.
#pragma once

#include <string>
#include <vector>

namespace QZ::Game {

struct DangerVO {
    int Key = 0;
    int DangerValue = 0;
    int TimeLeft = 0;  // ms
};

class ActorDanger {
public:
    // An entry whose key exists stays as it is: neither value nor time is renewed.
    void Add(int intkey, int danger, int milsec);
    void Update(int milsec);
    int DangerValue() const { return mDangerValue; }

    std::string Nick;

private:
    std::vector<DangerVO> mDangerDic;  // few entries, in the order added
    int mDefaultDangerValue = 0;
    int mDangerValue = 0;
};

}  // namespace QZ::Game
