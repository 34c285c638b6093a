// Placing fighters, and the player's own side as every battle against a boss or another player builds it.
#pragma once

#include <memory>
#include <optional>

#include "battle/dungeon/GameDungeon.h"
#include "player/records/PetItem.h"

namespace QZ::Game {

void PlaceFighter(GameDungeon& dungeon, char16_t camp, int pos, const ActorPtr& actor);
// A pet fighter of `owner` in that slot of its camp, when there is a pet.
bool PlacePet(GameDungeon& dungeon, const ActorPtr& owner, const std::optional<FightPetItem>& pet, int pos);
// Fetches the player's fighting record and places the player in camp A slot 1, with its fight pets in slots 0 and 2
// when `pets` is set. Without a record it says so and places nobody; once `dungeon` is no longer current it ends
// without a word.
platform::Routine PlacePlayer(std::shared_ptr<GameDungeon> dungeon, bool pets);

}  // namespace QZ::Game
