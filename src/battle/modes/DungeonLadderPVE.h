// A ladder challenge: the player and fight pets against the chosen opponent and theirs. Its report tells the server
// the weakest state in which the opponent was seen.
#pragma once

#include "battle/modes/GameDungeonDuel.h"
#include "player/records/LadderFightRecords.h"

namespace QZ::Game {

struct LadderPVETrackingData {
    LadderPVETrackingData() = default;
    LadderPVETrackingData(int maxHP, const ActorAttr& attr)
        : TrackingOpponentMinTotalHealth(maxHP), initFinished(true), actorAttr(attr) {}

    int TrackingOpponentMinTotalHealth = 0;
    int TrackingOpponentMaxInjuryFromOneAttack = 0;
    bool initFinished = false;
    ActorAttr actorAttr;

    bool IsLegal() const { return initFinished; }
};

class DungeonLadderPVE : public GameDungeonDuel {
public:
    using GameDungeonDuel::GameDungeonDuel;

    std::string DungeonKeyPre() const override { return "LAD_"; }
    QZBase::KeyValues MakeDungeonOverParamList() override;
    void LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie) override;
    void CheckMakeNPCList() override;

    // Keeps in `oldAttr` the weaker of each pair of values: the larger damage taken, the smaller of the rest.
    static void CheckPveAttrChange(ActorAttr* oldAttr, const ActorAttr* newAttr);

    const LadderDungeonData& LadderData() const { return mLadderData; }
    const LadderPVETrackingData& TrackingData() const { return m_LadderPVETrackingData; }

protected:
    void ReadSetup(const QZBase::MemoryStreamDic& msg) override {
        mLadderData = msg.Get<LadderDungeonData>("LData").value_or(LadderDungeonData());
    }
    int OpponentUID() const override { return mLadderData.OpponentUID; }

private:
    LadderDungeonData mLadderData;
    LadderPVETrackingData m_LadderPVETrackingData;
};

}  // namespace QZ::Game
