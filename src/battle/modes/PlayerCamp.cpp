/*
 * Puts fighters into a battle's camps and builds the player's side. PlacePlayer waits for the
 * player's record, then seats the player and, if asked, the pets; PlacePet and PlacePlayer both go
 * through PlaceFighter, which registers the actor's key as well as its slot.
 */
#include "battle/modes/PlayerCamp.h"

#include "battle/BattleScene.h"
#include "battle/actors/DungeonFightPet.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/dungeon/UserMyData.h"
#include "battle/others/OtherPlayerServices.h"

namespace QZ::Game {

// The actor must not be null, and any camp other than CampA counts as camp B.
void PlaceFighter(GameDungeon& dungeon, char16_t camp, int pos, const ActorPtr& actor) {
    dungeon.LinkActorKey(actor->DunActorKey(), actor);
    camp == CampA ? dungeon.AddToListA(pos, actor) : dungeon.AddToListB(pos, actor);
}

// The result lets a caller count only pets that exist, as GameDungeonDuel does for MaxNPCCount.
bool PlacePet(GameDungeon& dungeon, const ActorPtr& owner, const std::optional<FightPetItem>& pet, int pos) {
    if (!pet) return false;
    const char16_t camp = owner->CampFlag();
    PlaceFighter(dungeon, camp, pos,
                 std::make_shared<DungeonFightPet>(owner, *pet, dungeon.MakeActorKey(camp, KindPet)));
    return true;
}

platform::Routine PlacePlayer(std::shared_ptr<GameDungeon> dungeon, bool pets) {
    auto data = std::make_shared<std::optional<UserMyData>>();
    if (Battle().GetMyFightData) co_await Battle().GetMyFightData(data, true, 5);
    // The battle can be replaced during the wait, so this is checked before the message or any
    // placing.
    if (!OtherPlayers().IsStillCurrent(*dungeon)) co_return;
    if (!*data) {
        Battle().MessageRed("创建战斗失败，请检查您的网络或重新登录！");
        co_return;
    }
    const UserMyData& umd = **data;
    const DungeonRoleData role = Battle().RoleData ? Battle().RoleData() : DungeonRoleData{};
    const auto player = std::make_shared<DungeonPlayer>(&role, &umd, dungeon->MakeActorKey(CampA, KindPlayer));
    PlaceFighter(*dungeon, CampA, 1, player);
    if (!pets) co_return;
    PlacePet(*dungeon, player, umd.FPet1, 0);
    PlacePet(*dungeon, player, umd.FPet2, 2);
}

}  // namespace QZ::Game
