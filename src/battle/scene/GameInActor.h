// The figure of one battle fighter in the battle scene: it loads the model of the fighter's kind, plays the animations
// and melee moves that the battle scene asks for, shows buff effects, keeps the fighter's panel and skill icon on the
// battle screen in place, lets its drops fly and plays its death.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "battle/BattleTypes.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "platform/animation/Animator.h"
#include "tables/values/DropResult.h"

namespace QZ::Game {

class ActorBuffBase;
class ActorSkillIcon;
class DunActorUIInfo;
class GameInEffectRoot;
class GameInMAFlag;
class UISkeloChange;

class GameInActor : public QZ3DVelk {
public:
    // The second character of a fighter key.
    static constexpr char ACTORKIND_USER = 'U';
    static constexpr char ACTORKIND_FIGHTPET = 'P';
    static constexpr char ACTORKIND_MONSTER = 'M';

    Routine Init(ActorPtr data);
    Routine InitAsNPC();
    Routine InitAsPlayer();
    Routine InitAsFightPet();

    // ---- Place and the battle screen
    void TryRePos(Vec3 localPosition);
    void ReMakeNormalPos();
    void BindUIInfo(const Ref<DunActorUIInfo>& info, const Ref<SceneObject>& uiParent);
    void BuildUISkill(const Ref<ActorSkillIcon>& icon, const Ref<SceneObject>& uiParent);
    void RefreshHPBar() const;
    void RefrashMPBar() const;
    void SetUseSkill(int skillId) const;
    void SetCDMSec(int msec, int maxMsec) const;
    void SetCDIcon(std::string_view icon) const;

    // ---- Animations and melee moves
    void PlayAnimation(const std::string& name);
    void PlayBeAttack(const std::string& name);
    Routine OnPlayMoveAttack(Vec3 point);
    Routine OnPlayDefaultMoveAttack(Vec3 point);
    Routine PlayDefaultPlayMove(Vec3 point);
    Routine PlayNormalAttackMove(Vec3 point);
    Routine PlayCtrlAttackMove(Vec3 point);
    void PlayCtrlAttackMoveOver();
    void CheckMoveEndAction();
    // For the model's animation events.
    void ResetPlayMoveFlag() const;

    // ---- Buffs
    void RefreshActorBuffShow();
    void HandleBuffAdd(const ActorBuffBase& buff);
    void HandleBuffDelete(const ActorBuffBase& buff);
    Routine LoadBuffEffs(int buffId, int msec);

    // ---- Drops and death
    void SetDropList(const std::vector<DropResult>& list) { mDropList = list; }
    void MakeDropListNow(const std::vector<DropResult>& list);
    void OnCreateDropItems();
    Routine PlayToDie();
    Routine WaitForDestroyEffect();
    void DestroyEffect();
    void DestroyGameInActor();
    static bool CheckIsSkeloPet(int petId);
    void ClearActor() {}

    // ---- What others read
    const std::string& ActorKey() const { return mActorKey; }
    char ActorKind() const { return mActorKind; }
    bool IsNull() const { return !Data; }
    const ActorPtr& GetData() const { return Data; }
    Vec3 OPos() const { return mOPos; }
    Vec3 AtkPos() const { return mAtkPos; }
    // Where a striker's figure stands to strike this one, in world units.
    Vec3 StrikePointFor(const GameInActor& striker) const;
    // How far what the figure draws reaches in front of it, in world units; 0 without a figure.
    float FrontReach() const;
    // What the figure draws, in screen pixels; empty without a figure.
    Rect FigureOnScreen() const;
    bool IsMovingAttack() const { return mIsMovingAttack; }
    const std::string& LastPlayAnimName() const { return mLastPlayAnimName; }
    const Ref<SceneObject>& ObjActor() const { return mObjActor; }
    const Ref<Animator>& MainAnimator() const { return mMainAnimator; }
    const Ref<UISkeloChange>& CommonPlayer() const { return commonPlayer; }
    const Ref<DunActorUIInfo>& UIInfo() const { return mUIInfo; }
    const Ref<ActorSkillIcon>& ActSkillIcon() const { return mActSkillIcon; }
    const std::vector<DropResult>& DropList() const { return mDropList; }
    // Made when needed; none without a model.
    Ref<GameInEffectRoot> EffRoot();
    Ref<SceneObject> TFEffRoot() const;
    static SceneObject& ActorEffRootTemplate();

    void Declare(Fields& fields) override;

    Ref<SceneObject> HPBarPos;
    Ref<SceneObject> SkillPos;
    Ref<SceneObject> AtkPosTF;

private:
    void OnWake() override { ReMakeNormalPos(); }
    void ResetModel();
    void TakeModel(const Ref<SceneObject>& model, float scale);
    // Loads the figure as the model, and says the fighter is made whether it came or not. A monster plays through
    // its animator alone, never through a skeleton's dressing.
    Routine LoadModel(std::string path, float scale, bool isMonster);
    void PlaceAnchorsOverModel();
    Vec3 MapToScreen(const SceneObject& anchor, const Ref<SceneObject>& uiParent) const;
    void PlaceOnScreen();
    void RaiseCreateOK();
    void PlayOnceThenIdle(const std::string& name);
    void BackToIdle(const std::string& finished);
    bool SkeletonPlays(std::string_view clip) const;

    // Made once for the whole run.
    static inline Ref<SceneObject> mActorEffRootTemplate;
    Ref<UISkeloChange> commonPlayer;
    Ref<Animator> mMainAnimator;
    Ref<GameInMAFlag> mAniFlag;
    Ref<DunActorUIInfo> mUIInfo;
    Ref<ActorSkillIcon> mActSkillIcon;
    Ref<GameInEffectRoot> mEffRoot;
    ActorPtr Data;
    std::string mActorKey;
    char mActorKind = 0;
    bool mIsMovingAttack = false;
    Vec3 mOPos{0};
    Vec3 mAtkPos{0};
    Ref<SceneObject> mObjActor;
    int mActorInsID = 0;
    std::string mLastPlayAnimName;
    std::vector<DropResult> mDropList;
    RoutineHandle mCtrlMove;
};

// The fighting scale column of a monster or pet: unreadable gives 1, and a scale too near 0 is pushed away from it.
float FightScaleOf(std::string_view cell);

}  // namespace QZ::Game
