/*
 * Tracks the ladder opponent through the fight and reports the extremes. A first snapshot is taken
 * when the opponent is initialised, each later update can only push it towards the weaker side,
 * and the end report sends the result.
 */
#include "battle/modes/DungeonLadderPVE.h"

namespace QZ::Game {

void DungeonLadderPVE::CheckMakeNPCList() {
    GameDungeonDuel::CheckMakeNPCList();
    // Only the first snapshot counts; taking another would wipe out the extremes gathered so far.
    if (m_LadderPVETrackingData.IsLegal() || !LadderActor || !LadderActor->IsInitOver) return;
    ActorAttr snapshot;
    snapshot.CloneFrom(LadderActor->GetAttr());
    m_LadderPVETrackingData = {LadderActor->MaxHP(), snapshot};
}

void DungeonLadderPVE::LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie) {
    GameDungeonDuel::LateUpateForList(msec, alllistadie, alllistbdie);
    LadderPVETrackingData& tracking = m_LadderPVETrackingData;
    if (!tracking.IsLegal() || !LadderActor || !LadderActor->IsInitOver) return;
    tracking.TrackingOpponentMinTotalHealth = std::min(tracking.TrackingOpponentMinTotalHealth, LadderActor->MaxHP());
    CheckPveAttrChange(&tracking.actorAttr, &LadderActor->GetAttr());
    tracking.TrackingOpponentMaxInjuryFromOneAttack =
        std::max(tracking.TrackingOpponentMaxInjuryFromOneAttack, LadderActor->MaxInjuryFromOneAttack());
}

void DungeonLadderPVE::CheckPveAttrChange(ActorAttr* oldAttr, const ActorAttr* newAttr) {
    if (!oldAttr || !newAttr) return;
    for (int kind = 0; kind < ActorAttr::Length; ++kind) {
        const bool takenKind = kind == ALLAttrDef::物理受伤加成 || kind == ALLAttrDef::魔法受伤加成;
        // For the two damage-taken kinds, 10 followed by 30 keeps 30. For other kinds, 500
        // followed by 450 keeps 450, even if the value later returns to 500.
        const int weaker =
            takenKind ? std::max((*oldAttr)[kind], (*newAttr)[kind]) : std::min((*oldAttr)[kind], (*newAttr)[kind]);
        oldAttr->Set(kind, weaker);
    }
}

QZBase::KeyValues DungeonLadderPVE::MakeDungeonOverParamList() {
    const LadderPVETrackingData& tracking = m_LadderPVETrackingData;
    QZBase::KeyValues list = ReportHead();
    list.push_back({"OUID", mLadderData.OpponentUID});
    list.push_back({"LDR_CHCK_MINTTLHP", tracking.TrackingOpponentMinTotalHealth});
    // Before the opponent was set up there is no snapshot, and the empty text says so.
    list.push_back({"LDR_CHCK_ATTRLIST", tracking.IsLegal() ? tracking.actorAttr.GetCheckDataString() : std::string()});
    list.push_back({"LDR_CHCK_MAXINJURY", tracking.TrackingOpponentMaxInjuryFromOneAttack});
    AppendCheckDataToParamList(list);
    return list;
}

}  // namespace QZ::Game
