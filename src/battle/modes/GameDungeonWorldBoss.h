// The world boss: a monster whose hit points the server keeps, fought by the player and fight pets. Damage milestones
// drop awards during the fight, and the report tells the damage dealt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/actors/DungeonNPC.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/records/DungeonSetupRecords.h"

namespace QZ::Game {

class DungeonNPCWorldBoss : public DungeonNPC {
public:
    static constexpr float kMinAcceptDamageRate = 0.0001f;
    static constexpr float kMaxAcceptDamageRate = 0.1f;

    DungeonNPCWorldBoss(int npcid, std::string actorkey, int hp, int tolhp, int level);

    void BuildBeforeAttribute() override;
    void ResetHPMP() override;
    // At most the rate's share of its full hit points, give or take ten, and at least 1.
    int MaxAcceptDamageForOne(int damage) const override;
    std::vector<std::string> GetDieDropList() const override { return {}; }
    // Its fall gives no drops and counts as no kill.
    void OnThisBeKill(const ActorPtr&) override {}

    float MaxAcceptDamageRate() const { return mMaxAcceptDamageRate; }

private:
    int mBossTolHP;
    int mBossHP;
    float mMaxAcceptDamageRate = kMinAcceptDamageRate;
};

class GameDungeonWorldBoss : public GameDungeon {
public:
    struct DamageAward {
        int Dmg = 0;
        std::string AwardSys;
    };

    explicit GameDungeonWorldBoss(int dunid) : GameDungeon(dunid) {}

    std::string DungeonKeyPre() const override { return "WB_"; }
    void InitDataFromMsg(const QZBase::MemoryStreamDic* msg) override;
    platform::Routine BuildPlayer() override;
    platform::Routine BuildMonster() override { co_return; }
    std::vector<DropResult> GetDropListData() const override { return {}; }
    void LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie) override;
    std::string MakeAllKillDropSys() const override;
    QZBase::KeyValues MakeDungeonOverParamList() override;

    void DropDamageAward(const std::string& dropsys);

    // The server's hit points as a fighter can hold them.
    static int SaturatedHP(std::int64_t hp);

    const WorldBossOpenDungeonData& WBDunData() const { return mWBDunData; }
    const std::shared_ptr<DungeonNPCWorldBoss>& Boss() const { return mBossNPC; }
    int DamageOfWorldBoss() const { return mDamageOfWorldBoss; }
    const std::vector<DamageAward>& DamageAwardList() const { return mDamageAwardList; }

private:
    WorldBossOpenDungeonData mWBDunData;
    std::shared_ptr<DungeonNPCWorldBoss> mBossNPC;
    int mCurBossHP = 0;
    int mDamageOfWorldBoss = 0;
    std::string mDamageDropSys;
    std::vector<DamageAward> mDamageAwardList;
};

}  // namespace QZ::Game
