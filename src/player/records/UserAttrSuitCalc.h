// The bonuses of all the suits that a fighter has active.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace QZ::Game {

class SuitStaticInfo;
class UserAttrSuitCalcCache;
struct UserDynamicSuit;

class UserAttrSuitCalc {
public:
    void Clear() { *this = {}; }
    // Starts afresh. Without `dynamicSuits` those give nothing.
    void BuildData(const UserAttrSuitCalcCache& cache, const UserDynamicSuit* dynamicSuits);
    // A suit needs two real members before a lent one counts. Only a dynamic suit has a tier for one.
    void AddBuildData(bool isDynSuit, const SuitStaticInfo& suit, int activeCount, int extraActiveCount);

    float FixedVal(int kind) const { return mFixed.contains(kind) ? mFixed.at(kind) : 0; }
    // As a fraction.
    float Percent(int kind) const { return mPercent.contains(kind) ? mPercent.at(kind) : 0; }
    // A buff that two tiers grant is listed twice.
    const std::vector<std::string>& BuffList() const { return mBuffList; }

private:
    std::map<int, float> mFixed;
    std::map<int, float> mPercent;
    std::vector<std::string> mBuffList;
};

}  // namespace QZ::Game
