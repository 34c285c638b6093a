#include "battle/modes/GameDungeonVersus.h"

#include "battle/modes/PlayerCamp.h"

namespace QZ::Game {

void GameDungeonVersus::InitDataFromMsg(const QZBase::MemoryStreamDic* msg) {
    if (!msg) return;
    DunWorldKey = msg->Get<std::string>("WorldKey");
    DunKey = msg->Get<std::string>("DunKey");
    NetKey = msg->Get<int>("NetKey");
    ReadSetup(*msg);
    // No monster is ever made: the refilling of camp B finds nothing.
    NPCMaker.Clear();
    MaxNPCCount = NPCMaker.LeftCount();
}

platform::Routine GameDungeonVersus::InitGameDungeon() {
    co_await BuildPlayer();
    co_await BuildMonster();
    mStartTime = QZBase::DateTime::Now();
    mLeftDungeonTime = 3600;
    co_await BuildOthers();
    if (!OtherPlayers().IsStillCurrent(*this)) co_return;
    // Whatever failed to come, a battle against nobody is no battle to report as won.
    if (std::ranges::none_of(mListB, [](const ActorPtr& actor) { return actor != nullptr; })) {
        if (OtherPlayers().LeaveWithoutOpponent) OtherPlayers().LeaveWithoutOpponent(*this);
    }
    co_await InitPosEff();
    CountLeftNPC();
    IsBuildDungeonOver = true;
}

platform::Routine GameDungeonVersus::BuildPlayer() { co_await PlacePlayer(shared_from_this(), mPlayerPets); }

QZBase::KeyValues GameDungeonVersus::ReportHead() const {
    return {
        {"WorldKey", DunWorldKey}, {"DunKey", DunKey}, {"NetKey", NetKey}, {"OverKind", static_cast<int>(OverKind)}};
}

}  // namespace QZ::Game
