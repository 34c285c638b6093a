/*
 * Drives a battle without showing it, by putting a counting scene into the shared Battle()
 * services and stepping clock, battle and routines by hand. Build has to run first, then Frame or
 * RunToEnd. Routines are started with the scene as their owner, which lets them be stopped
 * together at the end. Because the previous bus and scene are put back on destruction, overlapping
 * instances must be destroyed in reverse order.
 */
#include "battle/host/HeadlessBattle.h"

#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/GameDungeon.h"
#include "platform/routines/Time.h"

namespace QZ::Game {

HeadlessBattleScene::~HeadlessBattleScene() { platform::Scheduler::StopAllOf(this); }

void HeadlessBattleScene::GameInAsync(platform::Routine routine) {
    platform::Scheduler::Start(std::move(routine), this);
}

void HeadlessBattleScene::PlayActorUseSkill(const ActorSkillShowData& data) {
    ++SkillUses;
    if (KeepHits) Uses.push_back(data);
}

void HeadlessBattleScene::PlayActorEffDamage(const ActorSkillEffShowData& data) {
    ++HitCount;
    if (KeepHits) Hits.push_back(data);
}

void HeadlessBattleScene::OnDropItems(const std::string&, const std::vector<DropResult>& drops) {
    Drops += static_cast<int>(drops.size());
}

void HeadlessBattleScene::OnDropItemsNow(const std::string&, const std::vector<DropResult>& drops) {
    DropsNow += static_cast<int>(drops.size());
}

HeadlessBattle::HeadlessBattle(std::shared_ptr<GameDungeon> dungeon)
    : mDungeon(std::move(dungeon)), mPreviousBus(Battle().Bus), mPreviousScene(Battle().Scene) {
    // With a bus already in place nothing is registered here, and the destructor likewise
    // unregisters nothing.
    if (!Battle().Bus) {
        mOwnBus = std::make_unique<NotifyManager>();
        Battle().Bus = mOwnBus.get();
        // The battle registered its handler before there was a bus.
        Battle().Bus->Reg("OnCreateActorOK", {mDungeon.get(), &GameDungeon::OnCreateActorOK});
    }
    Battle().Scene = &mScene;
}

HeadlessBattle::~HeadlessBattle() {
    // Stops the routines while the dungeon and the services they may use still exist.
    platform::Scheduler::StopAllOf(&mScene);
    if (mOwnBus) mOwnBus->UnReg("OnCreateActorOK", {mDungeon.get(), &GameDungeon::OnCreateActorOK});
    Battle().Bus = mPreviousBus;
    Battle().Scene = mPreviousScene;
}

void HeadlessBattle::Build() {
    const platform::RoutineHandle build = platform::Scheduler::Start(mDungeon->InitGameDungeon(), &mScene);
    // The limit of 10000 steps is about 167 seconds of clock time. It keeps a routine that does
    // not finish from hanging the program; the code then goes on with the next step.
    for (int i = 0; i < 10000 && !build.IsDone(); ++i) {
        platform::Time::Advance(1.0f / 60);
        platform::Scheduler::Resume(platform::Routine::Moment::Frame);
    }
    const platform::RoutineHandle enter = platform::Scheduler::Start(mDungeon->EnterSceneAfter(), &mScene);
    for (int i = 0; i < 10000 && !enter.IsDone(); ++i) {
        platform::Time::Advance(1.0f / 60);
        platform::Scheduler::Resume(platform::Routine::Moment::Frame);
    }
    mDungeon->IsBuildSceneOver = true;
    mDungeon->ResetAListPosEffect();
    mDungeon->ResetBListPosEffect();
    // A shown battle's first fighters have their figures by the time its scene is entered.
    MakeBornFightersReady();
}

void HeadlessBattle::MakeBornFightersReady() {
    for (const ActorList* camp : {&mDungeon->ListA(), &mDungeon->ListB()}) {
        for (const ActorPtr& actor : *camp) {
            // Fighters already prepared are passed over, so calling this every frame does not
            // announce them again.
            if (actor && actor->IsInitOver && !actor->IsPrepareOK()) {
                Battle().Notify("OnCreateActorOK", "data", actor, "actor", actor->DunActorKey());
            }
        }
    }
}

// In the order of a shown frame: the battle's update comes before the routines, its delayed effects among them,
// and a figure is ready at the earliest in the frame in which its fighter was born.
void HeadlessBattle::Frame(float dt) {
    platform::Time::Advance(dt);
    mDungeon->OnMainUpdate(dt);
    platform::Scheduler::Resume(platform::Routine::Moment::Frame);
    MakeBornFightersReady();
    mElapsed += dt;
    ++mFrames;
}

// The limit is compared with the time since the first Frame, not since this call: after 30 seconds
// already played, a limit of 60 leaves about 30 more.
bool HeadlessBattle::RunToEnd(float dt, float maxSeconds) {
    while (mDungeon->OverKind == DungeonOverKind::NotOver && mElapsed < maxSeconds) Frame(dt);
    return mDungeon->OverKind != DungeonOverKind::NotOver;
}

}  // namespace QZ::Game
