/*
 * Sets up a fight with teammates on both sides and tracks the lowest maximum health of the main
 * opponent. BuildOthers creates the other fighters one by one; once the main opponent is
 * initialised, CheckMakeNPCList records the starting value, which later updates can only lower.
 * The end report carries that value with the fight data.
 */
#include "battle/modes/GameDungeonCountryBUSI.h"

#include "battle/modes/PlayerCamp.h"

namespace QZ::Game {

void GameDungeonCountryBUSI::ReadSetup(const QZBase::MemoryStreamDic& msg) {
    mBUSIData = msg.Get<CountryFightBUSI>("DunData").value_or(CountryFightBUSI());
}

platform::Routine GameDungeonCountryBUSI::TryCreateActor(int uid, char16_t camp, int pos, BuildUserAndActor callback) {
    co_await TryCreateOtherActor<DungeonCountryActor, DungeonCountryUser>(shared_from_this(), uid, camp, pos,
                                                                          std::move(callback));
}

platform::Routine GameDungeonCountryBUSI::BuildOthers() {
    struct Slot {
        int UID;
        char16_t Camp;
        int Pos;
        std::optional<DungeonCountryUser>* User;
        std::shared_ptr<DungeonCountryActor>* Actor;
        bool Locked;
    };
    // Slot 1 of camp A is not filled here. Only the main opponent keeps its helper skill unlocked.
    const Slot slots[] = {
        {mBUSIData.Teammate1UID, CampA, 0, &CTeamUser1, &TeamActor1, true},
        {mBUSIData.Teammate2UID, CampA, 2, &CTeamUser2, &TeamActor2, true},
        {mBUSIData.OpponentUID, CampB, 1, &COpponentUser, &OpponentActor, false},
        {mBUSIData.OpponentTeammate1UID, CampB, 0, &COpponentUser1, &OpponentActor1, true},
        {mBUSIData.OpponentTeammate2UID, CampB, 2, &COpponentUser2, &OpponentActor2, true},
    };
    for (const Slot& slot : slots) {
        // Emptied first, so that a fighter who cannot be created leaves nothing from an earlier
        // build behind.
        slot.User->reset();
        slot.Actor->reset();
        // The slot is captured by value, so the callback does not depend on the loop variable; its
        // pointers lead to members of this battle.
        co_await TryCreateActor(slot.UID, slot.Camp, slot.Pos, [this, slot](const auto& user, const auto& actor) {
            *slot.User = user;
            *slot.Actor = actor;
            if (!actor) return;
            actor->SetIsLockHelperSkill(slot.Locked);
            // Counts only opponents that were really created, so the total can be below three.
            if (slot.Camp == CampB) ++MaxNPCCount;
        });
        // Another battle may have taken over during the wait; the remaining fighters are then not
        // built.
        if (!OtherPlayers().IsStillCurrent(*this)) co_return;
    }
}

void GameDungeonCountryBUSI::CheckMakeNPCList() {
    GameDungeonVersus::CheckMakeNPCList();
    CheckBUSINPCTrackingDataForInit();
}

void GameDungeonCountryBUSI::LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie) {
    GameDungeonVersus::LateUpateForList(msec, alllistadie, alllistbdie);
    CheckBUSINPCTrackingDataForUpdate();
}

void GameDungeonCountryBUSI::CheckBUSINPCTrackingDataForInit() {
    if (m_BUSIVPCTrackingData.IsLegal() || !OpponentActor || !OpponentActor->IsInitOver) return;
    m_BUSIVPCTrackingData = {OpponentActor->Nick(), OpponentActor->MaxHP()};
}

void GameDungeonCountryBUSI::CheckBUSINPCTrackingDataForUpdate() {
    if (!m_BUSIVPCTrackingData.IsLegal() || !OpponentActor || !OpponentActor->IsInitOver) return;
    m_BUSIVPCTrackingData.TrackingVPCMinTotalHealth =
        std::min(m_BUSIVPCTrackingData.TrackingVPCMinTotalHealth, OpponentActor->MaxHP());
}

QZBase::KeyValues GameDungeonCountryBUSI::MakeDungeonOverParamList() {
    QZBase::KeyValues list = ReportHead();
    list.push_back({"DunData", mBUSIData});
    // Without a recorded start the key is left out, not sent as zero.
    if (m_BUSIVPCTrackingData.IsLegal())
        list.push_back({"BUSI_CHCK_VPC_MINTTLHP", m_BUSIVPCTrackingData.TrackingVPCMinTotalHealth});
    AppendCheckDataToParamList(list);
    return list;
}

}  // namespace QZ::Game
