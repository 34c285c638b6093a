// The treasure hunt that runs while the player is away, and the rows from which she chooses its treasures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct SingleTreasureData {
    int ID = 0;
    int TreasureNums = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ID);
        tag(2, TreasureNums);
    }
};

struct OfflineTreasureData {
    int UID = 0;
    int CurTreasurePoints = 0;
    std::string LastGivePointTime;  // the next points are due when that is not today
    std::string StartTime;
    std::string EndTime;
    // A `SingleTreasureData` by its key; absent when no hunt runs.
    std::optional<QZBase::MemoryStreamIntDic> TreasureDataDic;

    // The treasures of such a dictionary, without the damaged ones.
    static std::vector<SingleTreasureData> ConvertDataToT(const std::optional<QZBase::MemoryStreamIntDic>& dic) {
        if (!dic) return {};
        std::vector<SingleTreasureData> treasures;
        for (const int id : dic->GetAllKey()) {
            if (const auto treasure = dic->Get<SingleTreasureData>(id)) treasures.push_back(*treasure);
        }
        return treasures;
    }

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, CurTreasurePoints);
        tag(3, LastGivePointTime);
        tag(4, StartTime);
        tag(5, EndTime);
        tag(11, TreasureDataDic);
    }
};

struct OffTreasureData {
    int Ikey = 0;
    int SortValue = 0;
    std::string ShowName;
    std::string Icon;
    int ShowLevel = 0;
    int needValue = 0;

    // Whether `a` comes first.
    static bool Sort(const OffTreasureData& a, const OffTreasureData& b) { return a.SortValue > b.SortValue; }
};

struct OffTreasureGroupData {
    std::string GroupName;
    int SortValue = 0;
    std::vector<OffTreasureData> OffTreasureList;

    static bool Sort(const OffTreasureGroupData& a, const OffTreasureGroupData& b) { return a.SortValue > b.SortValue; }
};

}  // namespace QZ::Game
