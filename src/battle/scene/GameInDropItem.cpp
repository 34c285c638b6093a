/*
 * Moves a dropped item through three phases held in Flag: 1 bounces, 2 lies still, 3 flies to the
 * end point, and 0 is idle. Make sets the start, the end, the icon and a random throw, and
 * OnUpdate advances the phases until Arrive destroys the object. SetDropItemEffect separately
 * attaches a glow chosen by quality, which Arrive returns to its pool.
 */
#include "battle/scene/GameInDropItem.h"

#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

REGISTER_COMPONENT(GameInDropItem);

void GameInDropItem::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(IsTest, SpeedChangeRate, SpeedChange, StaySec);
    OPTIONAL_FIELDS(Sprite, EffectRoot);
}

void GameInDropItem::OnWake() {
    mIsSetUp = true;
    // Without a root of its own, the effect hangs on the item itself and moves with it.
    if (!EffectRoot) EffectRoot = Object();
}

// Needs OnWake to have run; before that it only stores its arguments and Flag stays unchanged.
void GameInDropItem::Make(const DropResult& drop, Vec3 from, Vec3 to, bool isHeadScale) {
    mFrom = from;
    mTo = to;
    mIsHeadScale = isHeadScale;
    if (!mIsSetUp) return;
    Object().SetPosition(from);
    if (Sprite) Sprite->Object().SetLocalPosition(Vec3(0));
    // What is shown draws from the scene's own stream, never from the battle's.
    const float a = SceneRandom();
    const float b = SceneRandom();
    float c = (a - 0.5f) * 1.5f;
    // Pushes the sideways speed at least 1 away from zero, so no item goes straight up: a draw of
    // 0.9 gives 0.6, then 1.6. SpeedChange.x then gets the opposite sign, to brake that drift.
    c = c < 0 ? c - 1 : c + 1;
    SpeedChange.x = c < 0 ? std::abs(SpeedChange.x) : -std::abs(SpeedChange.x);
    mMoveSpeed1 = Vec3(c, 10 * b + 15, 0);

    std::string icon;
    switch (drop.Kind) {
        case DropKind::Item:
            icon = TableDef::GetTableString(TableDef::ITEM, drop.ID, TABItem::Icon);
            break;
        case DropKind::Equip:
            icon = TableDef::GetTableString(TableDef::EQUIP, drop.ID, TABEquip::Icon);
            break;
        case DropKind::Pet:
            icon = TableDef::GetTableString(TableDef::FIGHTPET, drop.ID, TABFightPet::Icon);
            break;
        default:
            break;
    }
    if (Sprite) Sprite->SetSprite(icon.empty() ? nullptr : API().IconMgr->GetComAtlasImg(icon));
    Flag = 1;
    mChgCount = 4;
}

void GameInDropItem::OnUpdate() {
    const float dt = Time::Delta();
    if (Flag == 1) {
        mMoveSpeed1.x += SpeedChange.x * dt;
        mMoveSpeed1.y += SpeedChange.y * dt;
        Vec3 pos = Object().Position();
        pos.x += mMoveSpeed1.x * dt;
        pos.y += mMoveSpeed1.y * dt;
        // The start height is the floor. Four landings bounce, each with the speed scaled by
        // SpeedChangeRate and turned upward; the fifth ends the phase.
        if (pos.y <= mFrom.y) {
            pos.y = mFrom.y;
            if (mChgCount > 0) {
                mMoveSpeed1.y = std::abs(mMoveSpeed1.y * SpeedChangeRate);
                --mChgCount;
            } else {
                Flag = 2;
                mWaitSec2 = StaySec;
            }
        }
        Object().SetPosition(pos);
        return;
    }
    if (Flag == 2) {
        mWaitSec2 -= dt;
        if (mWaitSec2 > 0) return;
        // Falls through, so the flight begins in this same update, with a share of 0.09 after the
        // first step. The share grows by 0.01 per update.
        Flag = 3;
        mMoveToHeadLerp = 0.08f;
    }
    if (Flag != 3) return;
    mMoveToHeadLerp += 0.01f;
    const Vec3 pos = Lerp(Object().Position(), mTo, mMoveToHeadLerp);
    Object().SetPosition(pos);
    if (std::abs(pos.x - mTo.x) <= 0.05f && std::abs(pos.y - mTo.y) <= 0.05f) Arrive();
}

void GameInDropItem::Arrive() {
    Flag = 0;
    if (mIsHeadScale && GlobalAPI::Exists()) API().NotifyMgr->Notify("OnMainUIBarViewShowHeadGetItem");
    // The effect goes back to the pool before the object is destroyed, or it would be destroyed
    // along with its parent.
    if (mEffectPool && mEffTF) mEffectPool->PutTransform(mEffTF);
    mEffTF = nullptr;
    Object().Destroy();
}

std::string GameInDropItem::GetEffectNameByQuality(int quality) {
    switch (quality) {
        case 3:
            return "qzdllanse";
        case 4:
            return "qzdljinse";
        case 5:
            return "qzdlchengse";
        case 6:
            return "qzdlzise";
        default:
            return "qzdllvse";
    }
}

std::string GameInDropItem::GetEffectName(const DropResult& drop) {
    if (drop.Kind == DropKind::Item) {
        return GetEffectNameByQuality(TableDef::GetTableInt(TableDef::ITEM, drop.ID, TABItem::Quality));
    }
    if (drop.Kind == DropKind::Equip) {
        return GetEffectNameByQuality(TableDef::GetTableInt(TableDef::EQUIP, drop.ID, TABEquip::Quality));
    }
    // Kinds without a quality lookup use 0, which ends in the default effect.
    return GetEffectNameByQuality(0);
}

Routine GameInDropItem::SetDropItemEffect(DropResult drop, Ref<ObjectPoolByName> effectPool) {
    if (!effectPool) co_return;
    mEffectPool = effectPool;
    const std::string name = GetEffectName(drop);
    mEffTF = effectPool->GameCreateGObj(name, EffectRoot, {});
    if (mEffTF) co_return;
    Ref<SceneObject> loaded;
    co_await LoadManager::AsyncLoadSceneobj("prefibs/sceneeff/" + name, EffectRoot,
                                            {this, [&loaded](const Ref<SceneObject>& object) { loaded = object; }});
    // The item may have arrived while the effect was loading.
    if (!IsAlive() || !loaded) co_return;
    loaded->SetName(name);
    mEffTF = loaded;
}

}  // namespace QZ::Game
