#include "battle/modes/GameDungeonDuel.h"

#include "battle/modes/PlayerCamp.h"

namespace QZ::Game {

platform::Routine GameDungeonDuel::BuildOthers() {
    auto user = std::make_shared<std::optional<DungeonLadderUser>>();
    co_await FetchUser(OpponentUID(), user);
    // Without its fight data there is no opponent to fight, rather than an empty one.
    if (!*user || !OtherPlayers().IsStillCurrent(*this)) co_return;
    LadderUser = **user;
    LadderActor = std::make_shared<DungeonLadderActor>(LadderUser, MakeActorKey(CampB, KindPlayer));
    PlaceFighter(*this, CampB, 1, LadderActor);
    MaxNPCCount = 1;
    if (PlacePet(*this, LadderActor, LadderActor->Pet1, 0)) ++MaxNPCCount;
    if (PlacePet(*this, LadderActor, LadderActor->Pet2, 2)) ++MaxNPCCount;
}

}  // namespace QZ::Game
