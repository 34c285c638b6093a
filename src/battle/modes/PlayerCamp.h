// Placing fighters, and the player's own side as every battle against a boss or another player builds it.
#pragma once

#include <memory>
#include <optional>

#include "battle/dungeon/GameDungeon.h"
#include "battle/others/OtherPlayerServices.h"
#include "player/records/PetItem.h"

namespace QZ::Game {

void PlaceFighter(GameDungeon& dungeon, char16_t camp, int pos, const ActorPtr& actor);
// A pet fighter of `owner` in that slot of its camp, when there is a pet.
bool PlacePet(GameDungeon& dungeon, const ActorPtr& owner, const std::optional<FightPetItem>& pet, int pos);
// Fetches the player's fighting record and places the player in camp A slot 1, with its fight pets in slots 0 and 2
// when `pets` is set. Without a record it says so and places nobody; once `dungeon` is no longer current it ends
// without a word.
platform::Routine PlacePlayer(std::shared_ptr<GameDungeon> dungeon, bool pets);

// Fills `user` with the fight data of `uid`; leaves it alone when the fetch fails.
template <class User>
platform::Routine FetchUser(int uid, std::shared_ptr<std::optional<User>> user) {
    if (!OtherPlayers().LoadFightData) co_return;
    auto data = std::make_shared<std::optional<QZBase::MemoryStreamDic>>();
    co_await OtherPlayers().LoadFightData(uid, data);
    if (!*data) co_return;
    user->emplace();
    (*user)->InitFromMSG(**data);
}

// For `uid` above 0, fetches that player and places its fighter in that slot. `callback` then gets the record and
// the fighter, both absent when no fetch was made or it failed.
template <class Actor, class User>
platform::Routine TryCreateOtherActor(
    std::shared_ptr<GameDungeon> dungeon, int uid, char16_t camp, int pos,
    std::function<void(const std::optional<User>&, const std::shared_ptr<Actor>&)> callback) {
    auto user = std::make_shared<std::optional<User>>();
    std::shared_ptr<Actor> actor;
    if (uid > 0) {
        co_await FetchUser(uid, user);
        if (*user) {
            actor = std::make_shared<Actor>(**user, dungeon->MakeActorKey(camp, KindPlayer));
            PlaceFighter(*dungeon, camp, pos, actor);
        }
    }
    if (callback) callback(*user, actor);
}

}  // namespace QZ::Game
