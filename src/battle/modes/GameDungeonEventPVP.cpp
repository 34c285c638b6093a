/*
 * Runs a fight between two teams whose records come with the start push: ReadSetup stores them,
 * then BuildOthers fetches the members one after another and seats them. CheckMakeNPCList starts a
 * record of one opponent's name and maximum hit points, LateUpateForList lowers it when that
 * maximum falls, and MakeDungeonOverParamList adds it to the report.
 */
#include "battle/modes/GameDungeonEventPVP.h"

#include "battle/BattleScene.h"
#include "battle/modes/PlayerCamp.h"

namespace QZ::Game {

void GameDungeonEventPVP::ReadSetup(const QZBase::MemoryStreamDic& msg) {
    SetUserGameEventData(msg.Get<UserGameEventData>("EData"));
    mPVPMyTeamData = msg.Get<GameEventPVPTeam>("ATeam").value_or(GameEventPVPTeam());
    mPVPEnemyTeamData = msg.Get<GameEventPVPTeam>("DTeam").value_or(GameEventPVPTeam());
}

platform::Routine GameDungeonEventPVP::TryCreateActor(int uid, char16_t camp, int pos, BuildUserAndActor callback) {
    co_await TryCreateOtherActor<DungeonEventPVPActor, DungeonEventPVPUser>(shared_from_this(), uid, camp, pos,
                                                                            std::move(callback));
}

// Team and slots come by value, so the routine owns them across its waits. With UIDs {me, 7, 9}
// and slots {0, 2}, 7 gets slot 0 and 9 gets slot 2; BuildPlayer has put the player in slot 1.
platform::Routine GameDungeonEventPVP::BuildTeam(GameEventPVPTeam team, char16_t camp, std::vector<int> slots) {
    const int me = Battle().LocalPlayerUID ? Battle().LocalPlayerUID() : 0;
    for (const int uid : {team.UID1, team.UID2, team.UID3}) {
        if (uid == 0 || uid == me || slots.empty()) continue;
        // The slot is taken before the fetch, so a failed one leaves it empty.
        const int slot = slots.front();
        slots.erase(slots.begin());
        co_await TryCreateActor(uid, camp, slot, [this, camp](const auto&, const auto& actor) {
            if (actor && camp == CampB) ++MaxNPCCount;
        });
        if (!OtherPlayers().IsStillCurrent(*this)) co_return;
    }
}

platform::Routine GameDungeonEventPVP::BuildOthers() {
    co_await BuildTeam(mPVPMyTeamData, CampA, {0, 2});
    // From here the count means opponents built, since only camp B adds to it.
    MaxNPCCount = 0;
    co_await BuildTeam(mPVPEnemyTeamData, CampB, {1, 0, 2});
}

// Slot order is not building order: enemies 11, 12 and 13 take slots 1, 0 and 2, so 12 is found
// first once it is set up.
DungeonEventPVPActor* GameDungeonEventPVP::FirstOpponent() const {
    for (const ActorPtr& actor : mListB) {
        auto* fighter = dynamic_cast<DungeonEventPVPActor*>(actor.get());
        if (fighter && fighter->IsInitOver) return fighter;
    }
    return nullptr;
}

void GameDungeonEventPVP::CheckMakeNPCList() {
    GameDungeonVersus::CheckMakeNPCList();
    CheckPVEVPCTrackingDataForInit();
}

void GameDungeonEventPVP::LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie) {
    GameDungeonVersus::LateUpateForList(msec, alllistadie, alllistbdie);
    CheckPVEVPCTrackingDataForUpdate();
}

void GameDungeonEventPVP::CheckPVEVPCTrackingDataForInit() {
    if (m_PVEVPCTrackingData.IsLegal()) return;
    if (const DungeonEventPVPActor* first = FirstOpponent()) m_PVEVPCTrackingData = {first->Nick(), first->MaxHP()};
}

void GameDungeonEventPVP::CheckPVEVPCTrackingDataForUpdate() {
    // Before an opponent is taken the minimum is 0, and std::min would keep it there.
    if (!m_PVEVPCTrackingData.IsLegal()) return;
    if (const DungeonEventPVPActor* first = FirstOpponent()) {
        // This follows maximum, not current, hit points: 5000, then 4200, then 6000 leaves 4200.
        m_PVEVPCTrackingData.TrackingVPCMinTotalHealth =
            std::min(m_PVEVPCTrackingData.TrackingVPCMinTotalHealth, first->MaxHP());
    }
}

QZBase::KeyValues GameDungeonEventPVP::MakeDungeonOverParamList() {
    QZBase::KeyValues list = ReportHead();
    list.push_back({"UED", EData()});
    list.push_back({"TeamID", mPVPEnemyTeamData.TeamID});
    if (m_PVEVPCTrackingData.IsLegal())
        list.push_back({"PVP_CHCK_VPC_MINTTLHP", m_PVEVPCTrackingData.TrackingVPCMinTotalHealth});
    AppendCheckDataToParamList(list);
    return list;
}

}  // namespace QZ::Game
