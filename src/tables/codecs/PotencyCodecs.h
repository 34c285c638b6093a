// The cells of a potency: what opens it, and where its charts lie.
#pragma once

#include <string>

#include "tables/codecs/CellCodec.h"

namespace QZ::Game {

// earlier potency:count:level
struct ActiveConditionVO {
    std::string LastSys;
    int NeedCount = 0;
    int NeedLevel = 0;
    // The game reads only ':'. A cell written with '|' is still understood here, and written back as it came.
    char Separator = ':';

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(Separator, LastSys, NeedCount, NeedLevel); }
};

using GSDBFieldTabActiveCondition = RecordCodec<ActiveConditionVO, Normalise::Always>;

// chart:x:y
struct TabSysPosVO {
    std::string Sys;
    float PosX = 0;
    float PosY = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Sys, PosX, PosY); }
};

using GSDBFieldTabSysPos = ListCodec<TabSysPosVO, KeepEntries::All>;

}  // namespace QZ::Game
