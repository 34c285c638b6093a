// What the role pays and what it is given: items, currencies, experience and drops.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "player/records/AwardResultData.h"
#include "player/records/PetItem.h"
#include "tables/declarations/Enums.h"
#include "tables/values/DropResult.h"

namespace QZ::Server {

class LocalServer;
class Player;
struct PlayerRecord;

// The error numbers that the requests share.
namespace Errors {
constexpr int kData = 10010;
constexpr int kBagFull = 10011;    // the equipment bag
constexpr int kNotEnough = 10021;  // materials, gold or items
constexpr int kNoDiamonds = 10022;
constexpr int kLevel = 10151;
}  // namespace Errors

// A parameter "first|second|first|second…", in pairs.
std::vector<std::pair<std::string, std::string>> ParameterPairs(std::string_view name);
// The number that the pairs of a parameter give an item: how much stamina one restores, say. 0 for one not listed.
int NumberForItem(std::string_view parameter, int itemId);

int CountItems(const PlayerRecord& record, int itemId);
// Refuses the call with `errNo` when there are fewer. The stack's slot empties with its last unit.
void TakeItems(PlayerRecord& record, int itemId, int count, int errNo = Errors::kNotEnough);
// The refusals of `TakeGoods` when the role has too few items, too little gold or too few diamonds.
struct Shortage {
    int Items = Errors::kNotEnough;
    int Gold = Errors::kNotEnough;
    int Diamonds = Errors::kNoDiamonds;
};
// Takes an item as the client counts it: gold and diamonds from the purse, any other from the bag.
void TakeGoods(PlayerRecord& record, int itemId, int count, Shortage refusals = {});
// Refuses the call when the role has too little: 10022 for diamonds, 10021 for the others.
void Pay(PlayerRecord& record, Game::CurrencyType currency, int amount);

// Also the levels that it completes, by the experience table.
void AddExp(PlayerRecord& record, int exp);
// One roll of a row of the drop table. Nothing for a row that is missing.
std::vector<Game::DropResult> RollDrop(std::string_view dropSys);
// A pet as its row brings it: of its first quality and level, with the least spirit of the row's range (raises take it
// further), and its innate skills, the row's first three. Nothing of it is rolled: so the award cards show it.
Game::PetItem NewPet(int petId);
// The companion in the companion bag or the battle team; none when she is in neither.
const Game::HelperItem* OwnedHelper(const PlayerRecord& record, int helperId);
// Whether the companion is in the companion bag or the battle team.
bool OwnsHelper(const PlayerRecord& record, int helperId);
// A companion as her row brings her: of its quality, level, training and grade, with its own affixes.
Game::HelperItem NewHelper(int helperId);
// What a companion who is owned already turns into when she is given again: a tenth of her price in keepsake
// crystals, at least one.
Game::DropResult KeepsakeOf(int helperId);
// A pet as it is given: `NewPet` with its places after the innate skills filled by rolled ones, three skills in all
// as far as other pets' skills reach.
Game::PetItem BornPet(int petId);
// How many more pieces the equipment bag takes before it is full.
int EquipmentRoom(const PlayerRecord& record);
// How many pieces of equipment the drops give.
int EquipmentIn(std::span<const Game::DropResult> drops);
// Leaves out of what a battle dropped the pets that the pet bag has no room for: a full pet bag takes no pet that a
// battle drops, as the adventure page warns, while a pet that is given is kept beyond its capacity.
void LeavePetsWithoutRoom(const PlayerRecord& record, std::vector<Game::DropResult>& drops);
// Puts each into the bags, or adds it to the purse, and lists it as the client shows awards. A full equipment bag
// takes no more pieces: those are not listed, and are added to `left` when it is given. A pet is kept beyond the pet
// bag's capacity, and so is a star soul. A companion joins the companion bag, unless she is owned already: then she
// is listed with her keepsake, which the item bag takes. A mount joins the mounts once. A kind that is not goods
// refuses the call.
Game::AwardResultData Grant(PlayerRecord& record, std::span<const Game::DropResult> drops,
                            std::vector<Game::DropResult>* left = nullptr);
// Grants a role what it has won. The pieces that its full bag cannot take wait in a mail until it has room; those of
// another class, which no mail gives it, are sold at their price into that mail's gold.
Game::AwardResultData Grant(LocalServer& server, Player& player, std::span<const Game::DropResult> drops);

}  // namespace QZ::Server
