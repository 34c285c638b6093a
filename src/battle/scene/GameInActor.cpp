/*
 * Shows one fighter in the battle scene and keeps its model, motions, bars, buff effects and death
 * in step with the fight data in Data. Init picks a loader by the kind letter in the actor key,
 * and the loader finds either a skeletal player (commonPlayer) or an Animator; the animation
 * methods branch on which of the two is set. Buff effects hang under one root, which exists only
 * once EffRoot has run on a loaded model. The melee routines, the animation calls and PlayToDie
 * share mIsMovingAttack and mLastPlayAnimName.
 */
#include "battle/scene/GameInActor.h"

#include <algorithm>
#include <limits>
#include <set>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "battle/actors/DungeonActor.h"
#include "battle/buffs/ActorBuffBase.h"
#include "battle/buffs/ActorBuffManager.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/scene/FightHost.h"
#include "battle/scene/GameInActorList.h"
#include "battle/scene/GameInCtrl.h"
#include "battle/scene/GameInEffects.h"
#include "battle/scene/GameInMAFlag.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/animation/Tween.h"
#include "platform/base/Numbers.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/buffs/BuffStaticInfo.h"
#include "tables/store/TableDef.h"
#include "ui/figures/SkeloManager.h"
#include "ui/figures/UISkeloChange.h"
#include "ui/overlay/DunActorUIInfo.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(GameInActor);

namespace {

// Null when the application object does not exist, so callers test the result before use.
GameInCtrl* Ctrl() { return GlobalAPI::Exists() ? API().GameInCtrl().Get() : nullptr; }

// Starts a routine on the battle scene, so that it ends with it; without one it does not run.
void OnCtrl(Routine routine) {
    if (GameInCtrl* ctrl = Ctrl()) ctrl->Async(std::move(routine));
}

BuffIconShowData ShowDataOf(const ActorBuffBase& buff) {
    return {
        .BuffID = buff.BuffID, .BuffIcon = buff.BInfo->Icon, .Count = buff.CurCount(), .IsBuffDel = buff.IsBuffDel()};
}

// What a skeletal pet plays without going back to its idle.
bool IsBasicMotion(std::string_view name) {
    return name == "Idle" || name == "CeIdle" || name == "Attack" || name == "BeAttack" || name == "Die";
}

// Skeletal figures call their idle "CeIdle"; other names pass through unchanged.
std::string SkeletonName(const std::string& name) { return name == "Idle" ? "CeIdle" : name; }

}  // namespace

// Keeps the scale away from zero, where the model would vanish. Text that is not a number gives 1,
// 0.004 becomes 0.01 and -0.004 becomes -0.01; 0.5 and -2 pass unchanged. Zero itself takes the
// negative branch.
float FightScaleOf(std::string_view cell) {
    const std::optional<float> read = ParseFloat(cell);
    if (!read) return 1;
    const float scale = *read;
    if (scale > 0 && scale < 0.01f) return 0.01f;
    if (scale <= 0 && scale > -0.01f) return -0.01f;
    return scale;
}

void GameInActor::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    OPTIONAL_FIELDS(HPBarPos, SkillPos, AtkPosTF);
}

// ---- Models

Routine GameInActor::Init(ActorPtr data) {
    // Any model from an earlier call is destroyed first, so Init can run again on the same
    // component; null data leaves the place empty.
    Data = std::move(data);
    if (mObjActor) mObjActor->Destroy();
    mObjActor = nullptr;
    if (!Data) co_return;
    mActorKey = Data->DunActorKey();
    // The kind is the key's second character; a shorter key gives '\0' instead of reading past the
    // end.
    mActorKind = mActorKey.size() > 1 ? mActorKey[1] : '\0';
    switch (mActorKind) {
        case ACTORKIND_MONSTER:
            co_await InitAsNPC();
            break;
        case ACTORKIND_USER:
            co_await InitAsPlayer();
            break;
        case ACTORKIND_FIGHTPET:
            co_await InitAsFightPet();
            break;
        default:
            break;
    }
    // The loaders can suspend, and meanwhile this component may have been destroyed or its data
    // cleared, so both are tested again.
    if (!IsAlive() || !Data) co_return;
    if (!Data->IsDieOrQuit()) {
        RefreshHPBar();
        if (mUIInfo) {
            mUIInfo->Object().SetActive(true);
            mUIInfo->SetNick(Data->ShowName());
        }
    } else if (mUIInfo) {
        mUIInfo->Object().SetActive(false);
    }
}

// Drops the references into the old model. If the next load fails they stay null, and the
// animation methods then do nothing.
void GameInActor::ResetModel() {
    commonPlayer = nullptr;
    mMainAnimator = nullptr;
    mAniFlag = nullptr;
}

// Each lookup may find nothing. Without mAniFlag, for instance, OnPlayMoveAttack falls back to the
// plain tween.
void GameInActor::TakeModel(const Ref<SceneObject>& model, float scale) {
    mObjActor = model;
    mMainAnimator = model->GetInChildren<Animator>();
    mAniFlag = model->GetInChildren<GameInMAFlag>();
    commonPlayer = model->GetInChildren<UISkeloChange>();
    mActorInsID = model->InstanceId();
    model->SetLocalScale(Vec3(scale));
}

void GameInActor::RaiseCreateOK() {
    if (!GlobalAPI::Exists()) return;
    API().NotifyMgr->Notify("OnCreateActorOK", "data", Data, "actor", Ref<GameInActor>(this));
}

Routine GameInActor::InitAsNPC() {
    ResetModel();
    // For a monster the UID is its row id in the NPC table, not a player's id.
    const int id = Data->UID();
    const std::string path = "prefibs/sceneobj/" + TableDef::GetTableString(TableDef::NPC, id, TABNPC::Model);
    const float scale = FightScaleOf(TableDef::GetTableString(TableDef::NPC, id, TABNPC::FightScale));
    co_await LoadModel(path, scale, true);
}

Routine GameInActor::InitAsFightPet() {
    ResetModel();
    const int id = Data->UID();
    const std::string model = TableDef::GetTableString(TableDef::FIGHTPET, id, TABFightPet::Model);
    const std::string path = CheckIsSkeloPet(id) ? TableDef::GetSkeloPetPath(model) : "prefibs/sceneobj/" + model;
    GameLog("战宠模型 {} {} {}", id, TableDef::GetTableString(TableDef::FIGHTPET, id, TABFightPet::SKey), path);
    const float scale = FightScaleOf(TableDef::GetTableString(TableDef::FIGHTPET, id, TABFightPet::FightScale));
    co_await LoadModel(path, scale, false);
}

Routine GameInActor::LoadModel(std::string path, float scale, bool isMonster) {
    Ref<SceneObject> loaded;
    // The callback writes to a local of this routine, which stays valid because the routine is
    // suspended until the load is over.
    co_await LoadManager::AsyncLoadSceneobj(path, Object(),
                                            {this, [&loaded](const Ref<SceneObject>& object) { loaded = object; }});
    if (!IsAlive()) co_return;
    if (loaded) {
        TakeModel(loaded, scale);
        // Clearing commonPlayer after TakeModel makes monsters animate through the Animator even
        // when their model holds a skeletal player. Pets keep theirs.
        if (isMonster) {
            commonPlayer = nullptr;
            loaded->SetActive(true);
        }
        // Must follow TakeModel: EffRoot gives null without mObjActor, and a new root is tied to
        // the body that mAniFlag names.
        EffRoot();
        PlaceAnchorsOverModel();
    }
    RaiseCreateOK();
}

Routine GameInActor::InitAsPlayer() {
    ResetModel();
    int work = Data->ClassType;
    // Outside 1 to 5 the player's own fighter takes the class from MyUser and anyone else class 1,
    // so a rival with class 9 is drawn as class 1.
    if (work < 1 || work > 5) {
        GameLogError("错误的玩家职业类型：UID={} Nick={} Work={}", Data->UID(), Data->Nick(), work);
        const MyUserData& me = *API().MyUser;
        work = Data->UID() == me.UID ? static_cast<int>(me.Work) : 1;
    }
    const std::string path = TableDef::GetSkeloRenderPlayerPath(work);
    const Ref<SceneObject> model = LoadManager::LoadSceneobj(path, Object());
    if (!model) {
        // Reported all the same, as for monsters: a fighter that is never ready would never act, nor fall.
        GameLog("未能加载模型 {}:{}:{}", Data->Nick(), work, path);
        RaiseCreateOK();
        co_return;
    }
    TakeModel(model, 0.6f);
    model->SetLocalPosition(Vec3(0));
    model->SetActive(true);
    EffRoot();
    RaiseCreateOK();
    // Dressing comes last, as it needs the skeletal player that TakeModel found and the two tree
    // ids from Data.
    if (commonPlayer && Data) {
        commonPlayer->CombineSkelo(SuitType::Weapon, Data->ModelWeaponTreeID(), SuitType::Body,
                                   Data->ModelClothTreeID(), false);
    }
}

// A skeletal pet must be listed here by id; one that is not listed is looked for among the scene
// objects instead.
bool GameInActor::CheckIsSkeloPet(int petId) {
    static const std::set<int> kSkeletal = {37149384,  80051224,  92003000,  107923608, 141483352,
                                            214281592, 217631672, 227694936, 244693304};
    return kSkeletal.contains(petId);
}

// ---- The effect root

SceneObject& GameInActor::ActorEffRootTemplate() {
    // Built on first use and kept across scene changes. It stays inactive, so only the clones that
    // EffRoot activates are seen.
    Ref<SceneObject>& made = mActorEffRootTemplate;
    if (!made) {
        made = SceneObject::Create("ActorEffRoot");
        made->KeepAcrossScenes();
        made->SetActive(false);
        made->Add<GameInEffectRoot>();
        made->SetLocalPosition(Vec3(0));
        // Effects are drawn for a figure at the scale of the heroine's.
        made->SetLocalScale(0.6f);
    }
    return *made;
}

Ref<GameInEffectRoot> GameInActor::EffRoot() {
    if (!mObjActor) {
        GameLog("mEffRoot:>> ObjActor==null True");
        return nullptr;
    }
    if (mEffRoot) return mEffRoot;
    // A root already below this object is adopted before a new one is cloned, so that a fighter
    // does not end up with two.
    mEffRoot = Object().GetInChildren<GameInEffectRoot>();
    if (!mEffRoot) {
        const Ref<SceneObject> copy = ActorEffRootTemplate().Clone(Object());
        copy->SetName("ActorEffRoot");
        // Ties the effects to the body while the model moves; PlayToDie unties them again.
        if (mAniFlag && mAniFlag->TFBody) copy->Add<GameInPositionFollow>()->Target = mAniFlag->TFBody;
        copy->SetActive(true);
        mEffRoot = copy->Get<GameInEffectRoot>();
    }
    mEffRoot->Object().SetLocalPosition(Vec3(0));
    return mEffRoot;
}

Ref<SceneObject> GameInActor::TFEffRoot() const { return mEffRoot ? Ref<SceneObject>(mEffRoot->Object()) : nullptr; }

// ---- Place and the battle screen

void GameInActor::ReMakeNormalPos() {
    // Call this once the fighter stands in its place: mOPos is the point that the plain melee move
    // returns to, and a stale value would send the fighter back to its old spot.
    mAtkPos = AtkPosTF ? AtkPosTF->Position() : Object().Position();
    mOPos = Object().Position();
}

// The order matters: the object moves first, then ReMakeNormalPos reads the new position, and the
// bar and skill icon are projected again from anchors that moved along.
void GameInActor::TryRePos(Vec3 localPosition) {
    Object().SetLocalPosition(localPosition);
    ReMakeNormalPos();
    if (mUIInfo) BindUIInfo(mUIInfo, mUIInfo->Object().Parent());
    RefreshHPBar();
    if (mActSkillIcon) BuildUISkill(mActSkillIcon, mActSkillIcon->Object().Parent());
}

void GameInActor::BindUIInfo(const Ref<DunActorUIInfo>& info, const Ref<SceneObject>& uiParent) {
    // Stored before the anchor is tested, so HP and MP updates reach the bar even without
    // HPBarPos. Passing null unbinds it.
    mUIInfo = info;
    if (!info || !HPBarPos) return;
    info->Object().SetLocalPosition(MapToScreen(*HPBarPos, uiParent));
    PlaceOnScreen();
    // The hook is empty until the shell plugs it in, and calling an empty std::function throws.
    if (!FightHost::Get().Dungeon) return;
    if (const auto dun = FightHost::Get().Dungeon()) {
        if (const DungeonPosEffect* eff = dun->GetPosEff(mActorKey)) info->SetCDBar(eff->CurCD(), eff->MaxCD);
    }
}

void GameInActor::BuildUISkill(const Ref<ActorSkillIcon>& icon, const Ref<SceneObject>& uiParent) {
    mActSkillIcon = icon;
    if (!icon || !SkillPos) return;
    icon->Object().SetLocalPosition(MapToScreen(*SkillPos, uiParent));
    PlaceOnScreen();
}

void GameInActor::RefreshHPBar() const {
    if (Data && mUIInfo) mUIInfo->SetHP(Data->HP(), Data->MaxHP());
}

void GameInActor::RefrashMPBar() const {
    if (Data && mUIInfo) mUIInfo->SetMP(Data->MP(), Data->MaxMP());
}

void GameInActor::SetUseSkill(int skillId) const {
    if (mActSkillIcon) mActSkillIcon->SetUseSkill(skillId);
}

void GameInActor::SetCDMSec(int msec, int maxMsec) const {
    if (mUIInfo) mUIInfo->SetCDBar(msec, maxMsec);
}

void GameInActor::SetCDIcon(std::string_view icon) const {
    if (mUIInfo) mUIInfo->SetCDBarIcon(icon);
}

// ---- Animations

bool GameInActor::SkeletonPlays(std::string_view clip) const {
    return commonPlayer && commonPlayer->CurrentAnimation() == clip;
}

void GameInActor::BackToIdle(const std::string& finished) {
    GameLog("{} 动作结束 {}", mActorKey, finished);
    // A fallen figure keeps its death pose, so the idle is not started while "Die" is the current
    // clip.
    if (commonPlayer && !SkeletonPlays("Die")) commonPlayer->PlayFightAnimation("CeIdle", true);
}

void GameInActor::PlayOnceThenIdle(const std::string& name) {
    commonPlayer->PlayFightAnimation(name, false, {this, &GameInActor::BackToIdle});
}

// Once a skeletal figure plays "Die", later requests are ignored. A pet's special motions and a
// player's mapped skill motions return to idle through BackToIdle; the rest play without that
// callback. A pet asked for "Idle" plays "CeIdle", and one asked for "Attack" plays just that.
void GameInActor::PlayAnimation(const std::string& name) {
    if (commonPlayer) {
        if (SkeletonPlays("Die")) return;
        std::string played;
        if (mActorKind == ACTORKIND_FIGHTPET && !IsBasicMotion(name)) {
            played = name;
            PlayOnceThenIdle(played);
        } else if (const std::string mapped = SkeloManager::GetSkillActionName(name);
                   mActorKind == ACTORKIND_USER && !mapped.empty()) {
            played = mapped;
            PlayOnceThenIdle(played);
        } else {
            played = SkeletonName(name);
            commonPlayer->PlayFightAnimation(played, false);
        }
        // Keeps the name really played, not the one asked for, because PlayCtrlAttackMove compares
        // it with the skeleton's current clip.
        mLastPlayAnimName = played;
        return;
    }
    if (!mMainAnimator) return;
    mLastPlayAnimName = name;
    mMainAnimator->Play(name);
}

// A hit reaction starts only from idle, so it never cuts short an attack or a death. The skeletal
// branch leaves mLastPlayAnimName alone, so a routine watching that name is not misled.
void GameInActor::PlayBeAttack(const std::string& name) {
    if (commonPlayer) {
        if (!SkeletonPlays("CeIdle")) return;
        GameLog("{} 被击 {}", mActorKey, name);
        commonPlayer->PlayFightAnimation(name, false, {this, &GameInActor::BackToIdle});
        return;
    }
    if (mMainAnimator && mMainAnimator->State() == "Idle") PlayAnimation(name);
}

void GameInActor::ResetPlayMoveFlag() const {
    if (mMainAnimator) mMainAnimator->SetParameter("MoveAttackFlag", 1);
}

// ---- Melee moves

Routine GameInActor::OnPlayMoveAttack(Vec3 point) {
    if (!mAniFlag) {
        co_await OnPlayDefaultMoveAttack(point);
        co_return;
    }
    // The earlier move is stopped first, so that two routines do not steer the same fighter. The
    // new one runs on the battle scene, and this method returns without waiting for it.
    mCtrlMove.Stop();
    if (GameInCtrl* ctrl = Ctrl()) mCtrlMove = ctrl->Async(PlayCtrlAttackMove(point));
}

Routine GameInActor::OnPlayDefaultMoveAttack(Vec3 point) { co_await PlayDefaultPlayMove(point); }

Routine GameInActor::PlayDefaultPlayMove(Vec3 point) {
    if (mUIInfo) RefrashMPBar();
    mIsMovingAttack = true;
    if (mActorKind == ACTORKIND_MONSTER) {
        // A monster first hops one unit along x and y: from a home of (3, 2, 0) it goes to (4, 3,
        // 0), then strikes from there.
        co_await Tween::Move(Object(), {mOPos.x + 1, mOPos.y + 1, mOPos.z}, 0.07f).SetEase(Ease::InQuad);
        if (!IsAlive()) co_return;
    }
    co_await PlayNormalAttackMove(point);
}

Routine GameInActor::PlayNormalAttackMove(Vec3 point) {
    co_await Tween::Move(Object(), point, 0.16f).SetEase(Ease::InQuart);
    if (!IsAlive()) co_return;
    co_await Seconds{0.1f};
    if (!IsAlive()) co_return;
    co_await Tween::Move(Object(), mOPos, 0.2f).SetEase(Ease::OutElastic);
    if (!IsAlive()) co_return;
    mIsMovingAttack = false;
    CheckMoveEndAction();
}

// Returns to idle unless the fighter died during the move, since the idle would replace the death
// pose.
void GameInActor::CheckMoveEndAction() {
    if (!commonPlayer) {
        if (!mMainAnimator || mMainAnimator->State() == "Die") return;
    } else if (SkeletonPlays("Die")) {
        return;
    }
    PlayAnimation("Idle");
}

Routine GameInActor::PlayCtrlAttackMove(Vec3 point) {
    if (mUIInfo) RefrashMPBar();
    if (mAniFlag) mAniFlag->SetStartMove(point);
    if (mLastPlayAnimName == "idle") {
        PlayCtrlAttackMoveOver();
        co_return;
    }
    co_await Seconds{0.1f};
    if (!IsAlive()) co_return;
    // Read after the wait, so a clip started within that 0.1 s is the one watched. The move ends
    // when the clip is no longer current or another name is recorded, and at once if the clip is
    // not playing.
    const std::string watched = mLastPlayAnimName;
    if (SkeletonPlays(watched)) {
        while (IsAlive() && SkeletonPlays(watched) && watched == mLastPlayAnimName) co_await EndOfFrame{};
    } else if (mMainAnimator) {
        // The Animator is polled on every third frame, so the end may be noticed a few frames
        // late.
        while (IsAlive() && mMainAnimator && mMainAnimator->State() == watched && watched == mLastPlayAnimName) {
            co_await EndOfFrame{};
            co_await EndOfFrame{};
            co_await EndOfFrame{};
        }
    }
    if (!IsAlive()) co_return;
    PlayCtrlAttackMoveOver();
    // Drops the handle of the finished routine, so the next attack has nothing old to stop.
    mCtrlMove = {};
}

void GameInActor::PlayCtrlAttackMoveOver() {
    if (mAniFlag) mAniFlag->ResetAndStop();
    mIsMovingAttack = false;
}

// ---- Buffs

void GameInActor::RefreshActorBuffShow() {
    if (!Data || !Data->BuffMgr) return;
    std::set<int> taken;
    for (const ActorBuffBase* buff : Data->BuffMgr->ShowBuffList()) {
        // Buffs with the same id share one effect, timed by the first that has not ended: two of
        // id 7 with 3000 and 5000 left give one effect with 3000. Ended buffs are skipped before
        // their id is taken, so they do not hide a live one.
        if (!buff || buff->IsBuffEnd() || !taken.insert(buff->BuffID).second) continue;
        OnCtrl(LoadBuffEffs(buff->BuffID, buff->TimeLeft));
    }
}

// The icon changes at once, while the effect loads in a routine on the battle scene; without that
// scene only the icon changes.
void GameInActor::HandleBuffAdd(const ActorBuffBase& buff) {
    if (mUIInfo && mUIInfo->BuffList) mUIInfo->BuffList->AddBuff(ShowDataOf(buff));
    OnCtrl(LoadBuffEffs(buff.BuffID, buff.TimeLeft));
}

void GameInActor::HandleBuffDelete(const ActorBuffBase& buff) {
    if (mUIInfo && mUIInfo->BuffList) mUIInfo->BuffList->DelBuff(ShowDataOf(buff));
    // The icon list is told of each call, but the effect in the scene goes only when the buff
    // itself is marked as deleted.
    if (!buff.IsBuffDel()) return;
    const Ref<SceneObject> root = TFEffRoot();
    if (!root || buff.BInfo->Effect.empty()) return;
    for (const Ref<SceneObject>& child : root->Children()) {
        if (child->Name() != buff.BInfo->Effect) continue;
        if (const auto effect = child->Get<GameInBuffEffect>()) effect->DestroyNow();
        return;
    }
}

Routine GameInActor::LoadBuffEffs(int buffId, int msec) {
    if (buffId == 0 || !mObjActor) co_return;
    // TFEffRoot only reads the root and never makes one, so no effect is loaded before EffRoot has
    // run.
    const Ref<SceneObject> root = TFEffRoot();
    if (!root) co_return;
    root->SetActive(true);
    const std::string name = BuffStaticInfo::Get(buffId).Effect;
    if (name.empty()) co_return;
    // An effect of this name that is already showing gets a new time instead of a second copy on
    // top. Buffs with different ids but the same Effect therefore share one object.
    for (const Ref<SceneObject>& child : root->Children()) {
        if (child->Name() != name) continue;
        if (const auto effect = child->Get<GameInBuffEffect>()) effect->ResetBuffTime(msec);
        co_return;
    }
    Ref<SceneObject> loaded;
    co_await LoadManager::AsyncLoadSceneobj("prefibs/sceneeff/" + name, root,
                                            {this, [&loaded](const Ref<SceneObject>& object) { loaded = object; }});
    if (!loaded) co_return;
    // This lookup and HandleBuffDelete find the effect by this name, so it must equal the buff's
    // Effect text.
    loaded->SetName(name);
    loaded->SetActive(true);
    loaded->Add<GameInBuffEffect>()->ResetBuffTime(msec);
}

// ---- Drops and death

void GameInActor::MakeDropListNow(const std::vector<DropResult>& list) {
    GameInCtrl* ctrl = Ctrl();
    if (list.empty() || !ctrl) return;
    const Vec3 from = HPBarPos ? HPBarPos->Position() : Object().Position();
    for (const DropResult& drop : list) ctrl->MakeNewDropItem(drop, from);
}

void GameInActor::OnCreateDropItems() {
    // The list is emptied before the items are made, so a second call does not drop them again.
    const std::vector<DropResult> kept = std::exchange(mDropList, {});
    MakeDropListNow(kept);
}

Routine GameInActor::PlayToDie() {
    // A fighter with hit points left does not fall; missing data counts as fallen.
    if (Data && Data->HP() > 0) co_return;
    if (mUIInfo) mUIInfo->Object().SetActive(false);
    // Gives a melee move at most five waits of 0.01 s, 0.05 s in all, to finish; a longer one does
    // not hold the death back.
    for (int wait = 0; wait < 5 && mIsMovingAttack; ++wait) {
        co_await Seconds{0.01f};
        if (!IsAlive()) co_return;
    }
    // Hidden again, because the bar may have been shown or bound anew during the wait.
    if (mUIInfo) mUIInfo->Object().SetActive(false);
    PlayAnimation("Die");
    OnCreateDropItems();
    if (const Ref<SceneObject> root = TFEffRoot()) {
        // Leaves the effects where they are instead of letting them follow the falling body, until
        // WaitForDestroyEffect removes them 0.4 s later.
        if (const auto follow = root->Get<GameInPositionFollow>()) follow->Target = nullptr;
        StartRoutine(WaitForDestroyEffect());
    }
}

Routine GameInActor::WaitForDestroyEffect() {
    co_await Seconds{0.4f};
    if (IsAlive()) DestroyEffect();
}

void GameInActor::DestroyEffect() {
    if (mEffRoot) mEffRoot->Object().Destroy();
    // With the reference cleared TFEffRoot gives null, so later buffs load no effects on a fallen
    // fighter.
    mEffRoot = nullptr;
}

void GameInActor::DestroyGameInActor() {
    // The bar hangs under a parent of its own in the interface and would not go with this object.
    // The object itself comes last, since this component goes with it.
    if (mUIInfo) mUIInfo->Object().Destroy();
    DestroyEffect();
    Object().Destroy();
}

}  // namespace QZ::Game
