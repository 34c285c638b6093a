// The roster of the battle scene: a figure for every fighter of both camps, each on one of six fixed slot anchors,
// camp B mirrored. Figures are reused across rebuilds while key and fighter still match.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "battle/BattleTypes.h"
#include "foundation/behaviours/QZ3DVelk.h"

namespace QZ::Game {

class GameInActor;

// One roster entry.
struct DunActorinfCache {
    std::string DunKey;
    ActorPtr Data;
    Ref<GameInActor> Actor;
    int ListPos = 0;
    bool IsInAList = false;
    Vec3 Pos{0};
};

class GameInActorList : public QZ3DVelk {
public:
    Routine BuildActors();
    Routine RefreshNPC();

    // 100 to 102 for camp A's slots, 200 to 202 for camp B's; anything else is the origin.
    Vec3 GetPos(int code) const;
    int GetActorIndex(Vec3 position) const;
    static std::string GetPosEffIconByPos(char16_t camp, int pos);
    Ref<GameInActor> GetActor(std::string_view key) const;
    Ref<GameInActor> GetActorByPos(int pos) const;
    std::vector<Ref<GameInActor>> GetOwnSideActor() const;
    // The figure of the same side that stands on the slot `step` lanes to the front of this one's (-1: the lane
    // behind, higher on the screen); none for a figure on no slot, or where no figure stands.
    Ref<GameInActor> InLaneBeside(const GameInActor& actor, int step) const;

    const std::vector<DunActorinfCache>& Roster() const { return mActorDic; }
    int BuildFlag() const { return mBuildActorFlag; }
    void Declare(Fields& fields) override;

    Vec3 Pos11{0}, Pos12{0}, Pos13{0};
    Vec3 Pos21{0}, Pos22{0}, Pos23{0};
    Ref<GameInActor> ActorTemplate;

private:
    // In registration order: camp A's fighters, then camp B's.
    std::vector<DunActorinfCache> mActorDic;
    int mBuildActorFlag = 0;
};

}  // namespace QZ::Game
