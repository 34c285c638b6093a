// A monster: a row of the monster table at a level. It drops items when it dies.
#pragma once

#include "battle/actors/DungeonActor.h"
#include "player/records/UserStaticBuffManager.h"

namespace QZ::Game {

// Holds the row id, the name and the strength that scales growth. BaseAttr depends on Level,
// mStrengthen and StaticBuffMgr as they are when BuildBeforeAttribute runs; later changes to them
// need another build to show there.
class DungeonNPC : public DungeonActor {
public:
    DungeonNPC(int npcid, std::string actorkey, int level);

    int UID() const override { return mNPCID; }
    int NPCID() const { return mNPCID; }
    const std::string& Nick() const override { return mNick; }
    std::string ShowName() const override;
    // Strength 1.5 at Level 20 grows like level 30, while Level itself stays 20.
    float AttrLevel() const override { return mStrengthen * static_cast<float>(Level); }
    bool IsPrepareOK() const override { return IsInitOver && mIsPrepareOK; }
    bool IsMonster() const override { return true; }
    float PVPDamageRate(const DungeonActor*) const override { return 1; }
    std::string GetDebugInfo() const override;
    std::vector<std::string> GetDieDropList() const override;
    void OnThisBeKill(const ActorPtr& killer) override;
    void AddSkillStaticBeBuff(const BuffStaticInfo& bsi) override;
    void BuildBeforeAttribute() override;
    void BuildBaseAttribute() override;

    // Cleared and refilled in BuildBeforeAttribute, where its sums go into BaseAttr.
    UserStaticBuffManager StaticBuffMgr;

protected:
    int mNPCID;
    std::string mNick;
    float mStrengthen = 1;
};

}  // namespace QZ::Game
