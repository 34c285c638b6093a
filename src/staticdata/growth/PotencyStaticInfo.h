// A page of potencies: its charts, and what unlocks it.
#pragma once

#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"

namespace QZ::Game {

// chart:x:y
struct ChartSysAndPos {
    explicit ChartSysAndPos(std::string_view text);

    std::string Sys;
    float PosX;
    float PosY;
};

// page before:count:level
struct PotencyActiveCondition {
    // The default text also makes this the default constructor, which PotencyStaticInfo needs: its
    // ActiveCondition is first built from empty text and then replaced in the constructor body.
    explicit PotencyActiveCondition(std::string_view text = {});

    std::string LastSys;
    int NeedCount;
    int NeedLevel;
};

struct PotencyStaticInfo : StaticInfo<PotencyStaticInfo> {
    static constexpr std::string_view kTable = TableDef::Potency;
    explicit PotencyStaticInfo(int id);

    // One id for each entry of PotencyChartList, in that order, with repeats kept.
    std::vector<int> GetAllChartIDs() const;

    int Ikey;
    int SerialNum;
    std::vector<ChartSysAndPos> PotencyChartList;
    PotencyActiveCondition ActiveCondition;
};

}  // namespace QZ::Game
