// One staged duel of the world scene: a fighter on the left and one on the right, with their names, trading show
// skills for ever. The player's own duel is a kind of it.
#pragma once

#include <optional>
#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "foundation/util/DateTime.h"
#include "player/records/WorldRecords.h"

namespace platform {
class Text;
}

namespace QZ::Game {

class MMOActor;

// Who fights in a group. Side B is the monster while `TargetUID` is 0 or less.
struct MMOWorldFightGroupData {
    int UID = 0;
    int TargetNPCID = 0;
    int TargetUID = 0;
};

class MMOWorldFightGroup : public QZ3DVelk {
public:
    static constexpr Vec3 LeftPos{-2.5f, 0, 0};
    static constexpr Vec3 RightPos{2.5f, 0, 0};
    static constexpr Color Color_OtherPlayer = Color::FromBytes(207, 164, 89);
    static constexpr Color Color_MyPlayer = Color::FromBytes(190, 50, 255);
    static constexpr Color Color_Enemy = Color::FromBytes(194, 11, 63);

    Routine RefreshShow(MMOWorldFightGroupData data);
    Routine OnPlayDie(bool sideALoses, float seconds);
    void SetAsActorA(const Ref<MMOActor>& actor, const std::string& name);
    void SetAsActorB(const Ref<MMOActor>& actor, const std::string& name);
    Ref<MMOActor> GetTarget(const MMOActor& actor) const;
    Vec3 GetTargetPos(const MMOActor& actor) const;
    Routine ASyncPlayActorUseSkill(Ref<MMOActor> actor, int skill);
    Routine CreateComPlayer(int uid, int side);
    Routine CreateNPC(int npcId, int side);
    Routine PlayRandomSkill();
    void DestroyThis();

    const MMOWorldFightGroupData& Data() const { return mData; }
    // Stands each name just over the top of what its own figure draws, once for each figure that comes.
    void PlaceNames();
    // Where PlaceNames stood the name, in world x, before any step aside; none before its figure has come.
    std::optional<float> NamePlace(const Text& nick) const { return mNameX[&nick == Nick2.Get() ? 1 : 0]; }

    void Declare(Fields& fields) override;

    Ref<Text> Nick1;
    Ref<Text> Nick2;
    Ref<MMOActor> ActorA;
    Ref<MMOActor> ActorB;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static int Slot(int side) { return side == 1 ? 0 : 1; }
    void StopCreation(int side);
    bool IsCurrent(int side, int creation) const { return mCreation[Slot(side)] == creation; }

    RoutineHandle mCreate[2];
    // Which creation each side waits for; one that was stopped or replaced finds itself unwanted after its waits.
    int mCreation[2]{};
    int mCreations = 0;
    int mRefreshes = 0;
    int mDTCount = 0;
    DateTime mDTUpdate;
    MMOWorldFightGroupData mData;
    // The figures whose names have been placed over them.
    const MMOActor* mNamed[2]{};
    std::optional<float> mNameX[2];
};

// The player's own duel in the main city: her figure against the monster or player that the server names.
class MMOWorldMyFightGroup : public MMOWorldFightGroup {
public:
    void LoadPlayerModel();
    Routine BuildMyTarget(std::optional<MMOUserBaseInfo> baseInfo);
    Routine TestLoadMonster();

    Ref<SceneObject> ObjMyModel;
    Ref<MMOActor> mmoActor;
};

}  // namespace QZ::Game
