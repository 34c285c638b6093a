// A battle pet beside its owner, built from the owner's pet record and the pet table.
#pragma once

#include "battle/actors/DungeonActor.h"
#include "player/records/PetItem.h"

namespace QZ::Game {

class DungeonFightPet : public DungeonActor {
public:
    DungeonFightPet(const ActorPtr& user, const FightPetItem& fpi, std::string actorkey);

    int UID() const override { return mUID; }
    int PetID() const { return mUID; }
    const std::string& Nick() const override { return mNick; }
    // A pet that its owner has not named goes by its kind.
    std::string ShowName() const override;
    bool IsPrepareOK() const override { return IsInitOver && mIsPrepareOK; }
    bool IsQuit() const override;
    bool IsDieOrQuit() const override;
    bool OnBirth() override;
    void BuildBeforeAttribute() override;
    void BuildBaseAttribute() override { BuildCappedAttribute(AttrCaps::Pet); }

    std::weak_ptr<DungeonActor> ParentActor;
    FightPetItem FPItem;
    PetItem PItem;

private:
    int mUID = 0;
    std::string mNick;
};

}  // namespace QZ::Game
