// The adventure battle: the player with up to two pets against the event's monsters, fed by the wave maker, and
// the tracking of one monster for the result check.
#pragma once

#include <memory>

#include "battle/dungeon/GameDungeon.h"
#include "battle/dungeon/UserMyData.h"
#include "battle/others/DungeonOtherActors.h"

namespace QZ::Game {

class DungeonPlayer;

// The tracked monster of the result check.
struct PVENPCTrackingData {
    int TrackingNPCID = 0;
    int TrackingNPCMinTotalHealth = 0;
    float TrackingOpponentMaxRatioInjuryToHealthFromOneAttack = 0;
    int TrackingOpponentInitTotalHealth = 0;
    ActorAttr actorAttr;

    bool IsLegal() const { return TrackingNPCID != 0; }
};

class GameDungeonPVE : public GameDungeon {
public:
    using BuildOtherUserAndActor =
        std::function<void(const std::optional<DungeonCountryUser>&, const std::shared_ptr<DungeonCountryActor>&)>;

    explicit GameDungeonPVE(int dunid);

    std::string DungeonKeyPre() const override { return "PVE_"; }
    platform::Routine InitGameDungeon() override;
    platform::Routine BuildPlayer() override;
    platform::Routine BuildMonster() override { co_return; }
    // Queues one player whose power lies in `powerlist` ([minimum, maximum]) and who is not among `exclusions`,
    // to which its user id is then added.
    // For `uid` above 0, fetches that player and places it in that slot; `callback` gets both, or nothing.
    platform::Routine TryCreateActor(int uid, char16_t camp, int pos, BuildOtherUserAndActor callback);
    platform::Routine LoadPVEPlayerDataByPower(std::vector<int> powerlist,
                                               std::shared_ptr<std::vector<int>> exclusions);
    std::vector<DropResult> GetDropListData() const override { return {}; }
    void CheckMakeNPCList() override;
    void LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie) override;
    QZBase::KeyValues MakeDungeonOverParamList() override;

    // The guide battle's loans.
    void AddGuideDungeonPet(UserMyData& umd) const;
    static void AddGuideDungeonEquip(DungeonPlayer& player);
    static void SetPetSkillList(int petId, std::vector<int>& skillList);
    static void AddGuideDungeonPlayerSkill(DungeonActor& player, int uw);
    static void AddGuideDungeonHelperSkill(DungeonActor& player, int uw);
    static void AddGuideDungeonHelperSkill(DungeonActor& player, int skillid, int helperid);
    static void CheckPveAttrChange(ActorAttr* oldAttr, const ActorAttr* newAttr);

    bool IsGuideDungeon();
    const PVENPCTrackingData& TrackingData() const { return m_PVENPCTrackingData; }
    const std::vector<int>& NeedTrackingNPCIDList() const { return m_NeedTrackingNPCIDList; }

    // The two allies of a group-boss event.
    std::optional<DungeonCountryUser> LeftUser, RightUser;
    std::shared_ptr<DungeonCountryActor> LeftActor, RightActor;

protected:
    // The event's player-power windows, as minimum, maximum, minimum, maximum, ...
    virtual std::vector<int> PlayerPowerList() const;
    void CheckPVENPCTrackingDataForInit();
    void CheckPVENPCTrackingDataForUpdate();

    int mGuideDungeonSysID = 0;
    PVENPCTrackingData m_PVENPCTrackingData;
    std::vector<int> m_NeedTrackingNPCIDList;
};

}  // namespace QZ::Game
