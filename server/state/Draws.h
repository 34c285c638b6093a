// The recruitment draws' rules that the server keeps: the pool's rows, the daily count and the roll itself.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/util/DateTime.h"
#include "tables/parameters/FeatureParameters.h"

namespace QZ::Server {

struct PlayerRecord;

namespace Draws {

// The pool's parameter, whose hash the client sends as "SysID".
inline constexpr std::string_view kPool = "我要界面抽卡定义";
inline constexpr std::string_view kOnePrice = "援助单抽抽卡消耗钻石";
inline constexpr std::string_view kTenPrice = "援助十抽抽卡消耗钻石";
inline constexpr std::string_view kKey = "通用物品_抽卡_钥匙";
inline constexpr std::string_view kKeyString = "通用物品_抽卡_钥匙串";
// A day's draws; the count that the client shows runs down from it.
inline constexpr int kADay = 9999;
// The history keeps the latest so many.
inline constexpr int kHistory = 50;

// The pool as the parameter table holds it; none without the row.
std::optional<Game::STabParamShopPrizeDraw::DataVO> Pool();
// The draws that are left today, by the server's day.
int LeftToday(const PlayerRecord& record, QZBase::DateTime now);
// Counts the draws made now: the day starts again once the date has changed.
void CountDraws(PlayerRecord& record, QZBase::DateTime now, int count);
// The companions that one roll of a drop row brings, in its order.
std::vector<int> Roll(std::string_view dropRow);

}  // namespace Draws
}  // namespace QZ::Server
