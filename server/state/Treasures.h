// The collection book as the server keeps it: every piece, pet and rune that a role has ever held counts once, and
// its points pay the awards of "宝鉴_收集奖励".
#pragma once

#include <optional>
#include <string>

namespace QZ::Server {

struct PlayerRecord;

// What a row that the book lists is worth: one point a quality step, at least one. 0 for a row that is no entry of the
// book (its table's group cell is empty).
int TreasurePoints(int rowKey);
// Adds to the record what its bags and the pieces and pets worn hold that it has not collected yet, with their
// points. Whether anything was added.
bool CollectTreasures(PlayerRecord& record);

// One award of "宝鉴_收集奖励": the points that it needs and its item group.
struct TreasureAward {
    int Points = 0;
    std::string Group;
};
// The award that a claim of so many points names: the first one of the list with those points whose group is a row of
// "itemgroup". None when the list has no such award.
std::optional<TreasureAward> TreasureAwardFor(int points);

}  // namespace QZ::Server
