// The battle scene's side of a running battle. The battle calls it with plain records (a skill use, a hit result, a
// buff change, a death, drops, a slot countdown) and it turns them into animations, moves, effects, floating texts,
// sounds and flying drops on the figures of its roster. It also hosts the battle's delayed skill routines, so they end
// with the scene, and maps the battle camera's positions onto the battle screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/Game.h"
#include "battle/BattleScene.h"
#include "battle/actions/AckPkg.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "foundation/behaviours/ScenePools.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "tables/codecs/SkillCodecs.h"

namespace QZ::Game {

class FlagNotify;
class GameInActor;
class GameInActorList;
class GameInDropItem;
class GameInEffect;
class NotifyParams;

class GameInCtrl : public QZ3DVelk, public IBattleScene {
public:
    // ---- What the battle calls
    void GameInAsync(Routine routine) override { Async(std::move(routine)); }
    void PlayActorUseSkill(const ActorSkillShowData& data) override;
    void PlayActorEffDamage(const ActorSkillEffShowData& data) override;
    void PlayActorBeAttackDamage(DamageKind dk, const std::string& userKey, const std::string& targetKey, int effectId,
                                 const std::string& action, const std::string& effect) override;
    void HandleBuffAdd(DungeonActor& actor, const ActorBuffBase& buff) override;
    void HandleBuffDelete(DungeonActor& actor, const ActorBuffBase& buff) override;
    void OnDropItems(const std::string& actorKey, const std::vector<DropResult>& drops) override;
    void OnDropItemsNow(const std::string& actorKey, const std::vector<DropResult>& drops) override;
    void ShowPosCD(const std::string& actorKey, int cd, int maxCd) override;
    // Started on the application object.
    void PlayerActorDie(const std::string& actorKey, int hp) override;
    Routine PlayerActorDieRoutine(std::string actorKey, int hp);

    // ---- For the scene and the battle screen
    Routine AsyncBuildSceneResource();
    bool World2UI(Vec3 worldPos, const Ref<SceneObject>& uiParent, Vec2& out) const;
    Ref<GameInActor> GetActor(std::string_view key) const;
    void OnDestroyEffect(GameInEffect& effect);
    void OnEffectPlayOver(Animator& animator);
    RoutineHandle Async(Routine routine) { return StartRoutine(std::move(routine)); }
    static void StopAsync(const RoutineHandle& handle) { handle.Stop(); }
    void StopPlayActorSkill(std::string_view actorKey, int skillId) const;
    static void ForAllApkVOSkillData(const AckPkg::VO* vo,
                                     const std::function<void(std::uint8_t, const AckPkg::Value&)>& action);
    void MakeNewDropItem(const DropResult& drop, Vec3 worldPos);
    bool JudgeIsDropItem(const GameInActor& actor) const;
    void ClearAllPool();
    void CheckAdapter();

    // ---- The presentation's own steps, open to the battle's tests
    Routine PlaySkillEffect(GSDBSkillActionPlay::Data data, Ref<GameInActor> user, Ref<GameInActor> target);
    Routine PlayActorSkillEffect(std::string effect, Ref<GameInActor> actor, int delayMsec, std::string action);
    Routine PlayFullScreenEffect(std::string effect, bool mirrored);
    Routine PlayActorPointerSkillEffect(std::string effect, Ref<GameInActor> user, Ref<GameInActor> target);
    Routine LoadAndPlayEffect(std::string effect, Ref<SceneObject> parent, Vec3 worldPos,
                              std::function<void(SceneObject&)> callback);
    Routine PlayActorDamage(std::string text, Color color, Ref<GameInActor> actor, int hp, float delay);
    std::string GetRandomBeAttackSound(SkillResultKind kind, const DungeonActor* attacker,
                                       const DungeonActor* target) const;
    static std::string GetRandomStringFromStringList(const std::vector<std::string>* list);
    static void SetDropItemSound(const DropResult& drop);
    // After a while the piece of equipment turns into five flying coins.
    Routine SetHaveEquipConvertCoinAnim(Ref<SceneObject> dropObject, Vec2 position);
    // The words and colour of one hit result.
    static std::pair<std::string, Color> DamageText(int damage, DamageKind dk, SkillResultKind kind);

    void Declare(Fields& fields) override;

    Ref<SceneObject> EffectRoot;
    Ref<UixObjectPool> Pools;
    Ref<ObjectPoolByName> EfectPool;
    Ref<GameInActorList> ActorList;
    Ref<Camera> GameInCamera;
    Ref<GameInDropItem> DropTemplate;
    Ref<SceneObject> DropRoot;
    Ref<SceneObject> DropMoveEndPos;
    // The hidden holder of the scene's templates.
    Ref<SceneObject> Templates;

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnInit();
    Routine ASyncPlayActorUseSkill(ActorSkillShowData data);
    void OnEffectFlagNotify(int fromFlag, int toFlag, FlagNotify& flag);
    void OnGameInActorBirth(const NotifyParams& params);
    void GameInActorSwitchPos(const NotifyParams& params);
    Routine HandleActorBuffChange(std::string actorKey, const ActorBuffBase* buff, bool added);
    int PlayBeAttackActRate();

    int mPlayBeAttackActRate = -1;
    // Be-hit sound candidates by sound key, read once for the whole run.
    static inline std::map<std::string, std::vector<std::string>, std::less<>> mSoundPoolDic;
};

}  // namespace QZ::Game
