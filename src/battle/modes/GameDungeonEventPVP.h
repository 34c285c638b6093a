// The team fight of the adventure events: the player's team against another, three against three, every fighter but
// the player's own built from another player's fight data.
#pragma once

#include "battle/modes/GameDungeonVersus.h"
#include "player/records/GameEventPVPTeam.h"

namespace QZ::Game {

struct PVEVPCTrackingData {
    std::string TrackingVPCName;
    int TrackingVPCMinTotalHealth = 0;

    bool IsLegal() const { return !TrackingVPCName.empty(); }
};

class GameDungeonEventPVP : public GameDungeonVersus {
public:
    using BuildUserAndActor =
        std::function<void(const std::optional<DungeonEventPVPUser>&, const std::shared_ptr<DungeonEventPVPActor>&)>;

    explicit GameDungeonEventPVP(int dunid) : GameDungeonVersus(dunid, false) {}

    std::string DungeonKeyPre() const override { return "CBU_"; }
    QZBase::KeyValues MakeDungeonOverParamList() override;
    void LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie) override;
    void CheckMakeNPCList() override;

    platform::Routine TryCreateActor(int uid, char16_t camp, int pos, BuildUserAndActor callback);

    const GameEventPVPTeam& MyTeam() const { return mPVPMyTeamData; }
    const GameEventPVPTeam& EnemyTeam() const { return mPVPEnemyTeamData; }
    const PVEVPCTrackingData& TrackingData() const { return m_PVEVPCTrackingData; }

protected:
    void ReadSetup(const QZBase::MemoryStreamDic& msg) override;
    platform::Routine BuildOthers() override;
    // Takes the free slots of `camp`, in order, for the members of `team` other than the player.
    platform::Routine BuildTeam(GameEventPVPTeam team, char16_t camp, std::vector<int> slots);
    void CheckPVEVPCTrackingDataForInit();
    void CheckPVEVPCTrackingDataForUpdate();

private:
    // The first of camp B, in slot order, that is built and set up.
    DungeonEventPVPActor* FirstOpponent() const;

    GameEventPVPTeam mPVPMyTeamData;
    GameEventPVPTeam mPVPEnemyTeamData;
    PVEVPCTrackingData m_PVEVPCTrackingData;
};

}  // namespace QZ::Game
