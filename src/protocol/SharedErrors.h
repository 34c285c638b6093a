// The error numbers that many calls answer, with the texts that most of them show.
#pragma once

#include "protocol/Declaration.h"

namespace QZ::Game {

inline constexpr RequestError kBadData{10010, "数据错误"};
inline constexpr RequestError kNoMaterials{10021, "材料不足"};
inline constexpr RequestError kNoGold{10021, "金币不足"};
inline constexpr RequestError kNoDiamonds{10022, "钻石不足"};

}  // namespace QZ::Game
