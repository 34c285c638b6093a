/*
 * Runs a fighter of the world scene: its figure, animations, skills, dash attack, buff effects and
 * shadow, along with the hook award and a timed position change. SetModelObject comes first,
 * because it finds the animator, skeleton and group that animations and skills rely on, and the
 * effect root that buff effects hang under. Skills are passed to the group, while animations go to
 * the skeleton if there is one and to the animator otherwise. Dashes and position changes run over
 * several frames and finish through callbacks.
 */
#include "battle/scene/world/MMOActor.h"

#include "app/resources/LoadManager.h"
#include "battle/scene/GameInEffects.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "battle/scene/world/MMOWorldFightGroup.h"
#include "foundation/log/LogManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Tween.h"
#include "platform/render/WorldSprite.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "staticdata/buffs/BuffStaticInfo.h"
#include "ui/figures/SkeloManager.h"
#include "ui/figures/UISkeloChange.h"

namespace QZ::Game {
namespace {

constexpr char kIdle[] = "Idle";
constexpr char kFightIdle[] = "CeIdle";
constexpr char kDie[] = "Die";
constexpr char kAwardPath[] = "prefibs/sceneobj/guajiaward/ohaward";
constexpr float kDashSeconds = 0.2f;
constexpr float kDashHold = 0.1f;

}  // namespace

REGISTER_COMPONENT(MMOActor);
REGISTER_COMPONENT(MMOActorShadow);
REGISTER_COMPONENT(MMOWorldOnHookAward);
REGISTER_COMPONENT(PositionSync3DFollow);

void MMOActor::SetModelObject(const Ref<SceneObject>& figure) {
    ObjModel = figure;
    if (!figure) return;
    mAnimator = figure->Get<Animator>();
    mSkelo = figure->Get<UISkeloChange>();
    Group = Object().GetInParents<MMOWorldFightGroup>();

    // The figures carry no melee holder of their own, so the root and the shadow follow the fighter.
    if (!mEffRoot) {
        mEffRoot = Object().GetInChildren<GameInEffectRoot>();
        if (!mEffRoot) mEffRoot = SceneObject::Create("ActorEffRoot", Object())->Add<GameInEffectRoot>();
        SceneObject& root = mEffRoot->Object();
        root.SetActive(true);
        root.SetLocalScale(1);
        root.SetLocalPosition(Vec3(0));
    }
    if (!BodyShadow && GlobalAPI::Exists() && API().MMOWorldCtrl()) {
        BodyShadow = API().MMOWorldCtrl()->CreateNewShadow(Object());
        if (BodyShadow) {
            const auto sprite = Object().GetInChildren<WorldSprite>();
            // The shadow follows the sprite if the actor has one, and otherwise the actor itself.
            BodyShadow->TFBody = sprite ? Ref<SceneObject>(&sprite->Object()) : Ref<SceneObject>(&Object());
        }
    }
}

Ref<SceneObject> MMOActor::TFEffRoot() const { return mEffRoot ? Ref<SceneObject>(&mEffRoot->Object()) : nullptr; }

void MMOActor::InitDefaultPos(Vec3 localPosition) {
    Object().SetLocalPosition(localPosition);
    // Kept as a world position, since the dash returns here with a world move. It has to be set
    // before the first dash.
    OPos = Object().Position();
}

void MMOActor::InitSkillList(const std::vector<int>* skills) {
    mSkillList = skills ? *skills : std::vector<int>();
    mCurShowSkillIndex = 0;
}

Routine MMOActor::PlayShowSkill() {
    if (mSkillList.empty()) co_return;
    // The index may stand one past the end after the last skill and wraps here on the next call.
    // With skills 11, 0, 12, successive calls play 11, nothing, 12, then 11 again: a 0 still uses
    // up its turn.
    if (mCurShowSkillIndex >= std::ssize(mSkillList)) mCurShowSkillIndex = 0;
    if (mCurShowSkillIndex < 0) co_return;
    const int skill = mSkillList[mCurShowSkillIndex++];
    if (skill == 0) co_return;
    co_await PlaySkill(skill);
}

Routine MMOActor::PlaySkill(int skill) {
    if (!Group) {
        GameLog("播放技能动作 未能关联到 FightGroup !!!");
        co_return;
    }
    co_await Group->ASyncPlayActorUseSkill(this, skill);
}

// Death is read from the running skeleton animation, not from a stored state, so a figure without
// a skeleton is never dead here.
bool MMOActor::IsDead() const { return mSkelo && mSkelo->CurrentAnimation() == kDie; }

void MMOActor::PlayAnimation(const std::string& name) {
    if (!mSkelo) {
        if (mAnimator) mAnimator->Play(name);
        return;
    }
    const std::string translated = SkeloManager::GetSkillActionName(name);
    const std::string& motion = translated.empty() ? name : translated;
    if (motion == kIdle) return mSkelo->PlayFightAnimation(kFightIdle, true);
    // A name with no entry among the skill actions plays once as given, and nothing here leads it
    // back to the idle.
    if (translated.empty()) return mSkelo->PlayFightAnimation(motion, false);
    mSkelo->PlayFightAnimation(motion, false, {this, [this](const std::string&) {
                                                   // Checked when the motion ends, because a death
                                                   // animation may have started meanwhile and must not
                                                   // be replaced by the idle.
                                                   if (!IsDead()) mSkelo->PlayFightAnimation(kFightIdle, true);
                                               }});
}

void MMOActor::PlayBeAttack(const std::string& name) {
    if (!mSkelo) return PlayAnimation(name.empty() ? "BeAttack" : name);
    // A hit shows only over the fight idle, so it cannot cut short a skill or a death that is
    // playing.
    if (mSkelo->CurrentAnimation() != kFightIdle) return;
    mSkelo->PlayFightAnimation(name, false, {this, [this](const std::string&) {
                                                 if (!IsDead()) mSkelo->PlayFightAnimation(kFightIdle, true);
                                             }});
}

void MMOActor::PlayDefaultPlayMove(Vec3 target) {
    mIsMovingAttack = true;
    const auto done = [this] {
        if (mIsDestroyed) return;
        mIsMovingAttack = false;
        CheckMoveEndAction();
    };
    // The way back is a tween of its own, started by a callback, so the sequence needs the second
    // interval to wait for it. The dash arrives at 0.2 seconds, turns back at 0.3 and is done at
    // 0.5.
    const auto back = [this] {
        if (!mIsDestroyed) Tween::Move(Object(), OPos, kDashSeconds).SetEase(Ease::InQuart);
    };
    Tween::Sequence(Object())
        .Append(Tween::Move(Object(), target, kDashSeconds).SetEase(Ease::OutQuart))
        .AppendInterval(kDashHold)
        .AppendCallback({this, back})
        .AppendInterval(kDashSeconds)
        .AppendCallback({this, done});
}

void MMOActor::CheckMoveEndAction() {
    if (mSkelo || (mAnimator && mAnimator->State() != kDie)) PlayAnimation(kIdle);
}

Routine MMOActor::LoadBuffEffs(int buff, int milliseconds) {
    if (buff == 0 || !ObjModel || !mEffRoot) co_return;
    mEffRoot->Object().SetActive(true);
    const std::string effect = BuffStaticInfo::Get(buff).Effect;
    if (effect.empty()) co_return;
    // A buff that comes again reuses its effect and only restarts the time; an empty entry is
    // loaded anew.
    if (const auto found = buffEffectDic.find(buff); found != buffEffectDic.end() && found->second) {
        found->second->ResetBuffTime(milliseconds);
        co_return;
    }
    co_await LoadManager::AsyncLoadSceneobj("prefibs/sceneeff/" + effect, TFEffRoot(),
                                            [&](const Ref<SceneObject>& loaded) {
                                                loaded->SetName(effect);
                                                loaded->SetActive(true);
                                                const auto shown = loaded->GetOrAdd<GameInBuffEffect>();
                                                shown->ResetBuffTime(milliseconds);
                                                buffEffectDic[buff] = shown;
                                            });
}

void MMOActor::DeleteBuff(int buff) {
    // The effect is hidden but its entry stays, which lets LoadBuffEffs show it again without a
    // load.
    if (const auto found = buffEffectDic.find(buff); found != buffEffectDic.end() && found->second)
        found->second->DestroyNow();
}

void MMOActor::OnDestroy() {
    for (const auto& [buff, effect] : buffEffectDic) {
        if (effect) effect->DestroyEffect();
    }
    buffEffectDic.clear();
    // Tells the dash callbacks to leave the actor alone if they still fire.
    mIsDestroyed = true;
}

void MMOActorShadow::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    OPTIONAL_FIELDS(TFBody);
    FIELDS(YPos);
}

void MMOActorShadow::OnLateUpdate() {
    if (!TFBody) return;
    const Vec3 body = TFBody->Position();
    // Height comes from YPos alone, so the shadow stays on the ground while the body rises or
    // falls.
    const Vec3 ground(body.x, YPos, body.z);
    if (Object().Position() != ground) Object().SetPosition(ground);
}

void MMOWorldOnHookAward::ClearOldAward() { Object().DestroyChildren(); }

void MMOWorldOnHookAward::LoadPlayerModel(int level) {
    ClearOldAward();
    // The level is appended to the path, so level 3 loads the object whose name ends in ohaward3.
    const auto look = LoadManager::LoadSceneobj(kAwardPath + std::to_string(level), &Object());
    if (!look) return;
    look->SetName("Award");
    look->SetLocalPosition(Vec3(0));
    look->SetLocalRotation(Vec3(0));
    look->SetActive(true);
}

void PositionSync3DFollow::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    OPTIONAL_FIELDS(Follow);
}

void PositionSync3DFollow::StartChange(Vec3 start, Vec3 end, PositionSync3DFollowType mode, float seconds,
                                       Handler<> completion) {
    mStart = start;
    mEnd = end;
    mMode = mode;
    mRemain = seconds;
    mCompletion = std::move(completion);
    // Apply does nothing unless the change is started and the component enabled, so both are set
    // here.
    mStarted = true;
    SetEnabled(true);
}

void PositionSync3DFollow::OnUpdate() {
    // The time only limits how long the change lasts; the point along the way comes from Follow's
    // PosLerp. Without Follow the object stays put until Complete moves it to the end.
    if (mRemain <= 0) return Complete();
    mRemain -= Time::Delta();
    if (Follow) Apply(Follow->PosLerp);
}

void PositionSync3DFollow::Complete() {
    // Has to precede the two lines below, after which Apply would return without moving anything.
    Apply(1);
    SetEnabled(false);
    mStarted = false;
    // The handler is taken out before it is called, so it can call StartChange again without its
    // new completion being lost.
    if (auto completion = std::exchange(mCompletion, {})) completion();
}

void PositionSync3DFollow::Apply(float value) {
    if (!mStarted || !IsEnabled()) return;
    // From x 0 to 10, a value of 0.25 gives 2.5; values outside 0 to 1 stop at the ends.
    const Vec3 point = mStart + (mEnd - mStart) * std::clamp(value, 0.0f, 1.0f);
    if (mMode == PositionSync3DFollowType::LocalPosition) {
        Object().SetLocalPosition(point);
    } else {
        Object().SetPosition(point);
    }
}

}  // namespace QZ::Game
