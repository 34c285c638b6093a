// The robbing battle of an empire trade run: the player and two teammates against an opponent and the opponent's two
// teammates, all of them other players but the player.
#pragma once

#include "battle/modes/GameDungeonVersus.h"
#include "player/records/CountryFightRecords.h"

namespace QZ::Game {

// The opponent as the report tells the server of it: its weakest maximum hit points.
struct BUSIVPCTrackingData {
    std::string TrackingVPCName;
    int TrackingVPCMinTotalHealth = 0;

    bool IsLegal() const { return !TrackingVPCName.empty(); }
};

class GameDungeonCountryBUSI : public GameDungeonVersus {
public:
    using BuildUserAndActor =
        std::function<void(const std::optional<DungeonCountryUser>&, const std::shared_ptr<DungeonCountryActor>&)>;

    explicit GameDungeonCountryBUSI(int dunid) : GameDungeonVersus(dunid, false) {}

    std::string DungeonKeyPre() const override { return "CBU_"; }
    QZBase::KeyValues MakeDungeonOverParamList() override;
    void LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie) override;
    void CheckMakeNPCList() override;

    // Fetches `uid` and places its fighter; `callback` gets both, or neither when nothing was built.
    platform::Routine TryCreateActor(int uid, char16_t camp, int pos, BuildUserAndActor callback);

    const CountryFightBUSI& BUSIData() const { return mBUSIData; }
    const BUSIVPCTrackingData& TrackingData() const { return m_BUSIVPCTrackingData; }

    std::optional<DungeonCountryUser> CTeamUser1, CTeamUser2, COpponentUser, COpponentUser1, COpponentUser2;
    std::shared_ptr<DungeonCountryActor> TeamActor1, TeamActor2, OpponentActor, OpponentActor1, OpponentActor2;

protected:
    void ReadSetup(const QZBase::MemoryStreamDic& msg) override;
    platform::Routine BuildOthers() override;
    void CheckBUSINPCTrackingDataForInit();
    void CheckBUSINPCTrackingDataForUpdate();

private:
    CountryFightBUSI mBUSIData;
    BUSIVPCTrackingData m_BUSIVPCTrackingData;
};

}  // namespace QZ::Game
