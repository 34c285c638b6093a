// What the player puts into the alchemy box for one formula.
#pragma once

#include <array>
#include <optional>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct AlchemyBoxCostVO {
    int Kind = 0;
    int Pos = 0;  // in the bag of that kind; -1 for none, and for money

    // Not sent.
    int Probability = 0;
    int ID = 0;
    int BagCount = 0;
    int NeedCount = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Kind);
        tag(2, Pos);
    }
};

struct AlchemyBoxCost {
    static constexpr int kSlots = 5;

    int SysID = 0;  // the formula
    // One for each cost entry of the formula.
    std::array<std::optional<AlchemyBoxCostVO>, kSlots> AllList;

    void SetAlchemyBoxCostVO(int index, int kind, int pos) {
        if (index >= 0 && index < kSlots) AllList[index] = {.Kind = kind, .Pos = pos};
    }

    void Tags(QZBase::RecordTags& tag) {
        tag(1, SysID);
        for (int i = 0; i < kSlots; ++i) tag(11 + i, AllList[i]);
    }
};

}  // namespace QZ::Game
