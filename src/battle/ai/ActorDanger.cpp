/*
 * Sums a fighter's timed threat entries; a new entry counts from the next Update on.
 */
#include "battle/ai/ActorDanger.h"

#include <algorithm>

namespace QZ::Game {

void ActorDanger::Add(int intkey, int danger, int milsec) {
    const bool held =
        std::any_of(mDangerDic.begin(), mDangerDic.end(), [intkey](const DangerVO& e) { return e.Key == intkey; });
    if (!held) mDangerDic.push_back({intkey, danger, milsec});
}

void ActorDanger::Update(int milsec) {
    int sum = mDefaultDangerValue;
    for (DangerVO& entry : mDangerDic) {
        entry.TimeLeft -= milsec;
        // An entry with 100 ms left adds nothing in an Update of 100 ms and is dropped in the same
        // pass.
        if (entry.TimeLeft > 0) sum += entry.DangerValue;
    }
    std::erase_if(mDangerDic, [](const DangerVO& e) { return e.TimeLeft <= 0; });
    mDangerValue = sum;
}

}  // namespace QZ::Game
