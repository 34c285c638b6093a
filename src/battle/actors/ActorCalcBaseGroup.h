// A chain of value calculators over one fighter, applied from the last to the first. The battle keeps the chain
// empty, so a value passes through unchanged.
#pragma once

#include <memory>
#include <vector>

namespace QZ::Game {

class IDungeonBaseActor;

template <class T>
class ActorCalcBase {
public:
    virtual ~ActorCalcBase() = default;
    virtual T Calc(T val) const { return val; }

    const IDungeonBaseActor* Me = nullptr;
    bool Del = false;
    bool StopContinue = true;
};

template <class T>
class ActorCalcBaseGroup {
public:
    T Calc(T val) const {
        for (auto it = mList.rbegin(); it != mList.rend(); ++it) {
            if ((*it)->Del) continue;
            val = (*it)->Calc(val);
            if ((*it)->StopContinue) break;
        }
        return val;
    }
    // Neither changes the chain: no calculator is ever added.
    void Add(std::shared_ptr<ActorCalcBase<T>>) {}
    void Del(const std::shared_ptr<ActorCalcBase<T>>&) {}

private:
    std::vector<std::shared_ptr<ActorCalcBase<T>>> mList;
};

}  // namespace QZ::Game
