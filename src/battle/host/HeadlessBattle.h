// A battle without a screen: it plays the scene's part (runs the delayed effect routines, makes every born fighter
// ready) and drives the battle frame by frame. Checks and tests run battles this way.
#pragma once

#include <memory>
#include <vector>

#include "battle/BattleScene.h"
#include "battle/skills/ActorSkillShowData.h"

namespace QZ::Game {

class HeadlessBattleScene : public IBattleScene {
public:
    ~HeadlessBattleScene() override;

    void GameInAsync(platform::Routine routine) override;
    void PlayActorUseSkill(const ActorSkillShowData& data) override;
    void PlayActorEffDamage(const ActorSkillEffShowData& data) override;
    void PlayActorBeAttackDamage(DamageKind, const std::string&, const std::string&, int, const std::string&,
                                 const std::string&) override {}
    void HandleBuffAdd(DungeonActor&, const ActorBuffBase&) override { ++BuffsAdded; }
    void HandleBuffDelete(DungeonActor&, const ActorBuffBase&) override { ++BuffsRemoved; }
    void OnDropItems(const std::string&, const std::vector<DropResult>& drops) override;
    void OnDropItemsNow(const std::string&, const std::vector<DropResult>& drops) override;
    void ShowPosCD(const std::string&, int, int) override {}
    void PlayerActorDie(const std::string&, int) override {}

    // What it was shown, for checks. Hits are kept only while `KeepHits` is set.
    bool KeepHits = false;
    std::vector<ActorSkillEffShowData> Hits;
    std::vector<ActorSkillShowData> Uses;
    int SkillUses = 0;
    int HitCount = 0;
    int BuffsAdded = 0;
    int BuffsRemoved = 0;
    int Drops = 0;
    int DropsNow = 0;
};

class HeadlessBattle {
public:
    // Installs its scene, and an event bus when the program has none, into `Battle()` while it lives; the other
    // services stay as the program set them.
    explicit HeadlessBattle(std::shared_ptr<GameDungeon> dungeon);
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // Builds the battle: the build routine to its end, then the scene is ready.
    void Build();
    // One frame of `dt` seconds: the engine clock and the scene's routines, then the battle.
    void Frame(float dt);
    // Frames until the battle ends or `maxSeconds` of battle time pass; answers whether it ended.
    bool RunToEnd(float dt, float maxSeconds);

    GameDungeon& Dungeon() { return *mDungeon; }
    HeadlessBattleScene& Scene() { return mScene; }
    float Elapsed() const { return mElapsed; }
    int Frames() const { return mFrames; }

private:
    void MakeBornFightersReady();

    std::shared_ptr<GameDungeon> mDungeon;
    HeadlessBattleScene mScene;
    std::unique_ptr<NotifyManager> mOwnBus;
    NotifyManager* mPreviousBus;
    IBattleScene* mPreviousScene;
    float mElapsed = 0;
    int mFrames = 0;
};

}  // namespace QZ::Game
