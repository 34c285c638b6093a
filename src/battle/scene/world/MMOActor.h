// The figures of the world scene: a fighter that only shows its skills, its ground shadow, the idle-award pile, and a
// mover that slides an object as an animated value runs from 0 to 1.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "platform/base/Signal.h"

namespace platform {
class Animator;
}

namespace QZ::Game {

class AnimationActor;
class GameInBuffEffect;
class GameInEffectRoot;
class MMOActorShadow;
class MMOWorldFightGroup;
class UISkeloChange;

// A fighter of the world scene. It has no hit points and nothing simulated behind it: it cycles through its show
// skills, and its fight group and the world controller play what they look like.
class MMOActor : public QZ3DVelk {
public:
    void SetModelObject(const Ref<SceneObject>& figure);
    void SetUID(int uid) { UID = uid; }
    void InitDefaultPos(Vec3 localPosition);
    void InitSkillList(const std::vector<int>* skills);

    virtual Routine PlayShowSkill();
    virtual Routine PlaySkill(int skill);

    void PlayAnimation(const std::string& name);
    void PlayBeAttack(const std::string& name);
    void PlayDefaultPlayMove(Vec3 target);
    void CheckMoveEndAction();

    Routine LoadBuffEffs(int buff, int milliseconds);
    void DeleteBuff(int buff);

    const Ref<GameInEffectRoot>& EffRoot() const { return mEffRoot; }
    Ref<SceneObject> TFEffRoot() const;
    const std::vector<int>& SkillList() const { return mSkillList; }
    bool HasFigure() const { return ObjModel != nullptr; }

    Ref<SceneObject> ObjModel;
    int UID = 0;
    Vec3 OPos{0};
    Ref<MMOWorldFightGroup> Group;
    Ref<MMOActorShadow> BodyShadow;

private:
    void OnDestroy() override;
    bool IsDead() const;

    Ref<UISkeloChange> mSkelo;
    Ref<Animator> mAnimator;
    Ref<GameInEffectRoot> mEffRoot;
    std::map<int, Ref<GameInBuffEffect>> buffEffectDic;
    std::vector<int> mSkillList;
    int mCurShowSkillIndex = 0;
    bool mIsMovingAttack = false;
    bool mIsDestroyed = false;
};

// Keeps a dark ellipse on the ground under its body, whatever the body's jumps.
class MMOActorShadow : public QZ3DVelk {
public:
    void Declare(Fields& fields) override;

    Ref<SceneObject> TFBody;
    float YPos = 0;

private:
    void OnLateUpdate() override;
};

// The pile of idle earnings; its one child is its current look.
class MMOWorldOnHookAward : public QZ3DVelk {
public:
    // 1 to 4.
    void LoadPlayerModel(int level);
    void ClearOldAward();
};

enum class PositionSync3DFollowType { LocalPosition, Position };
constexpr std::string_view EnumNames(PositionSync3DFollowType) { return "local world"; }

// Slides its object from one point to another as `PosLerp` of the followed figure's animation runs from 0 to 1.
class PositionSync3DFollow : public QZ3DVelk {
public:
    void StartChange(Vec3 start, Vec3 end, PositionSync3DFollowType mode, float seconds, Handler<> completion = {});

    void Declare(Fields& fields) override;

    Ref<AnimationActor> Follow;

private:
    void OnUpdate() override;
    void Apply(float value);
    void Complete();

    Vec3 mStart{0};
    Vec3 mEnd{0};
    PositionSync3DFollowType mMode = PositionSync3DFollowType::Position;
    float mRemain = 0;
    bool mStarted = false;
    Handler<> mCompletion;
};

}  // namespace QZ::Game
