// How a fighter takes a hit. The servers check these numbers: single precision, this order of steps and draws.
#include <algorithm>

#include "battle/BattleScene.h"
#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/skills/ActorSkillShowData.h"
#include "foundation/util/QZRandom.h"
#include "platform/base/Numbers.h"
#include "staticdata/constants/GameConstants.h"

namespace QZ::Game {

namespace {

using platform::ToInt;

// Slots of the Attr table. Capped in DungeonActorBuild.cpp bounds several of them by bare number,
// so renumbering has to happen in both places. Slots 18, 19, 42, 43 and 44 get no cap there, which
// is why the methods below limit what they derive from them.
constexpr int 幸运 = 5, 物攻 = 8, 物防 = 9, 命中 = 10, 闪避 = 11, 暴击 = 12, 攻速 = 13, 魔攻 = 14, 魔防 = 15,
              物理受伤加成 = 18, 魔法受伤加成 = 19, 抗晕 = 31, 抗冰 = 32, 抗毒 = 33, 抗封 = 34, 伤害减免 = 42,
              攻击加成 = 43, 魔法抵消 = 44;

// A missing attacker counts as 0 for the attribute asked. Position and damage-over-time hits
// arrive without one.
int AttrOf(const DungeonActor* actor, int kind) { return actor ? actor->Attr[kind] : 0; }

bool IsHitKind(DamageKind k) { return DEFDamageKind::IsDamageKind(k); }

float Scaled(float factor, int value) { return factor * static_cast<float>(value); }

}  // namespace

// The chance in percent is twice the hit value over the sum of hit and miss, cut at 100. Hit 300
// against miss 500 gives 600 / 800 * 100 = 75, and hit equal to miss already gives 100. A sum
// below 2 is divided as 1, which avoids a division by zero.
bool DungeonActor::IfHitTarget(int hit, int exhit, int miss) {
    const int t = hit + exhit + miss;
    float x = static_cast<float>(2 * (hit + exhit)) / static_cast<float>(t < 2 ? 1 : t) * 100.0f;
    x = std::min(x, 100.0f);
    return QZBase::QZRandom::NextInt(100) <= ToInt(x);
}

// Luck moves the upper end of the draw while the lower end stays at 0.9. Luck 0 gives a factor
// between 0.9 and 1.0, luck 500 one between 0.9 and 1.1, and MostDamageLuck cuts the top.
float DungeonActor::DamageLuck(int luck) {
    const float max = static_cast<float>(luck + 5000) / 5000.0f - 0.9f;
    return std::min(0.9f + QZBase::QZRandom::NextFloat(0, max), MostDamageLuck);
}

// The slot holds a percentage: 25 turns 200 damage into 250. The lower clamp of -0.9 keeps a tenth
// of the damage however large the penalty is.
void DungeonActor::AttackAddition(AttackData& atkdata) {
    if (!IsHitKind(atkdata.Kind) || atkdata.Damage == 0) return;
    float x = static_cast<float>(AttrOf(atkdata.Attacker.get(), 攻击加成)) / 100.0f;
    if (x == 0) return;
    x = std::clamp(x, -0.9f, MostAttackAddition);
    atkdata.Damage = ToInt(Scaled(1 + x, atkdata.Damage));
}

// Returns the share of the damage that defence takes away, def / (def + 3 * attack). Defence 300
// against attack 300 gives 300 / 1200 = 0.25, and attack 0 gives 1, a full block. Without an
// attacker, or for another kind, nothing is blocked.
float DungeonActor::CalcDamageDefent(const AttackData& atkdata) {
    if (!atkdata.Attacker) return 0;
    int attack = 0;
    int defence = 0;
    if (atkdata.Kind == DamageKind::物理伤害) {
        attack = atkdata.Attacker->Attr[物攻];
        defence = AttrOf(atkdata.Target.get(), 物防);
    } else if (atkdata.Kind == DamageKind::魔法伤害) {
        attack = atkdata.Attacker->Attr[魔攻];
        defence = AttrOf(atkdata.Target.get(), 魔防);
    } else {
        return 0;
    }
    const int def = defence < 2 ? 1 : defence;
    int c = def + 3 * std::max(attack, 0);
    if (c < 2) c = 1;
    return static_cast<float>(def) / static_cast<float>(c);
}

// mycrit is the defender's own crit value, which works as resistance here. The blocked share
// lowers the chance too: crit 200 against mycrit 100 with defent 0.25 gives 200 / 400 * 0.75 * 75
// = 28.125. The chance does not exceed 75.
bool DungeonActor::CalcCrit(int crit, int excrit, int mycrit, float defent) {
    const int b = std::max(crit + excrit, 0);
    const int m = mycrit < 2 ? 1 : mycrit;
    const float d = std::clamp(defent, 0.0f, 1.0f);
    const float chance = static_cast<float>(b) / static_cast<float>(2 * m + b) * (1 - d) * 75.0f;
    return QZBase::QZRandom::NextInt(100) <= ToInt(chance);
}

// Reads the defender's own slots. Slot 42 at 25 and slot 18 at 50 give b = 0.25, so a physical hit
// of 200 becomes 250.
void DungeonActor::InjuryDeepened(AttackData& atkdata) const {
    if (!IsHitKind(atkdata.Kind) || atkdata.Damage == 0) return;
    float b = -(static_cast<float>(Attr[伤害减免]) / 100.0f);
    if (atkdata.Kind == DamageKind::物理伤害) b += static_cast<float>(Attr[物理受伤加成]) / 100.0f;
    if (atkdata.Kind == DamageKind::魔法伤害) b += static_cast<float>(Attr[魔法受伤加成]) / 100.0f;
    if (b == 0) return;
    b = std::clamp(b, -0.9f, MostInjuryDeepened);
    atkdata.Damage = ToInt(Scaled(1 + b, atkdata.Damage));
}

// The rate applies to attackers that are neither monsters nor this actor itself. A hit without an
// attacker keeps 1.
float DungeonActor::PVPDamageRate(const DungeonActor* attacker) const {
    if (!attacker || attacker == this || mPVPDamageRate == 1 || attacker->IsMonster()) return 1;
    return mPVPDamageRate;
}

// MP pays for part of the damage, at most nine tenths. With slot 44 at 50, a hit of 100 asks for
// 50: MP 80 falls to 30 and 50 damage remains, while MP 30 falls to 0 and 70 remains.
bool DungeonActor::CalcDamageShield(AttackData& atkdata) {
    if (atkdata.Damage == 0 || mCurMP < 1) return false;
    const float x = static_cast<float>(Attr[魔法抵消]) / 100.0f;
    if (x <= 0) return false;
    const int a = ToInt(Scaled(std::min(x, 0.9f), atkdata.Damage));
    if (mCurMP < a) {
        atkdata.Damage -= mCurMP;
        mCurMP = 0;
    } else {
        mCurMP -= a;
        atkdata.Damage -= a;
    }
    return true;
}

bool DungeonActor::CheckStateDefence(int state) const {
    // The draw comes before the switch, so a state without a resistance uses up a random number as
    // well. Moving it would shift the later draws.
    const int r = QZBase::QZRandom::NextInt(100);
    int v = 0;
    switch (state) {
        case static_cast<int>(ActorState::封印状态):
            v = Attr[抗封];
            break;
        case static_cast<int>(ActorState::眩晕状态):
            v = Attr[抗晕];
            break;
        case static_cast<int>(ActorState::冰冻状态):
            v = Attr[抗冰];
            break;
        case static_cast<int>(ActorState::中毒状态):
            v = Attr[抗毒];
            break;
        default:
            return false;
    }
    // Two points of resistance make one point of chance: 100 resists when the roll is below 50.
    return v >= 1 && r < v / 2;
}

// Speed 100 is neutral with factor 1, speed 0 gives 1.5 and speed -100 gives 2, the slowest.
float DungeonActor::AttackSpeedFactor(int speed) {
    const int s = std::clamp(speed, -100, FastestAttackSpeed);
    return 1 - static_cast<float>(s - 100) / 200.0f;
}

void DungeonActor::CalcCDByAttackSpeed(int& cd, int& pubcd) const {
    const float f = AttackSpeedFactor(Attr[攻速]);
    if (cd > 0) cd = ToInt(Scaled(f, cd));
    if (pubcd > 0) pubcd = ToInt(Scaled(f, pubcd));
}

void DungeonActor::CalcSkillInterval(int& interval) const {
    const float f = AttackSpeedFactor(Attr[攻速]);
    if (interval >= 1) interval = ToInt(Scaled(f, interval));
}

// The offset added to kind tells a buff manager which role its owner plays: 20000 the one hit,
// 10000 the initiator, 50000 a companion and 40000 a companion other than the one hit, 60000 an
// enemy and 30000 an enemy other than the initiator. One actor can thus get several calls for one
// event.
void DungeonActor::OnBeAttackTrigger(int kind, AtkTriggerData& td) {
    const ActorPtr self = Self();
    BuffMgr->OnBattleTakeTrigger(kind + 20000, td);
    if (td.Initiator) td.Initiator->BuffMgr->OnBattleTakeTrigger(kind + 10000, td);
    if (!Dungeon) return;
    // Copies: a trigger may change a camp.
    const ActorList companions = Dungeon->GetCompanionList(*this);
    for (const ActorPtr& actor : companions) {
        if (!actor) continue;
        actor->BuffMgr->OnBattleTakeTrigger(kind + 50000, td);
        if (actor != self) actor->BuffMgr->OnBattleTakeTrigger(kind + 40000, td);
    }
    // Fetched after the companions' triggers ran, so a camp they changed counts here.
    const ActorList enemies = Dungeon->GetEnemyList(*this);
    for (const ActorPtr& actor : enemies) {
        if (!actor) continue;
        actor->BuffMgr->OnBattleTakeTrigger(kind + 60000, td);
        if (actor != td.Initiator) actor->BuffMgr->OnBattleTakeTrigger(kind + 30000, td);
    }
}

// Works on atkdata.Damage in place, so each step sees the result of the one before it and the
// caller's object ends up with the final number. With skillid 0 the hit gets no attack bonus and
// causes no stiffness.
void DungeonActor::Attack(AttackData& atkdata, int skillid) {
    const DamageKind k = atkdata.Kind;
    // A revival needs a dead target, other kinds a living one.
    if (k == DamageKind::复活治疗 ? mCurHP >= 1 : mCurHP < 1) return;
    if (atkdata.Damage < 1) return;

    const ActorPtr self = Self();
    const DungeonActor* attacker = atkdata.Attacker.get();
    AtkTriggerData td;
    td.Me = self;
    td.Accepter = self;
    td.Initiator = atkdata.Attacker;
    td.AttData = &atkdata;
    td.DmgKind = k;

    const auto show = [&](SkillResultKind result, int damage) {
        if (!Battle().Scene) return;
        ActorSkillEffShowData data{.SkillID = 0,
                                   .EffectID = atkdata.EffectID,
                                   .ResultKind = result,
                                   .DmgKind = k,
                                   .Damage = damage,
                                   .Attker = atkdata.Attacker,
                                   .Target = self};
        Battle().Scene->PlayActorEffDamage(data);
    };

    // The flag is tested first, so an undodgeable hit uses no random draw. A dodge ends here, with
    // HP and stiffness as they were and no RFI record.
    if (!atkdata.Has(DamageAccept::不可闪避) && IsHitKind(k) && !IfHitTarget(AttrOf(attacker, 命中), 0, Attr[闪避])) {
        show(SkillResultKind::miss, 0);
        if (!atkdata.Has(DamageAccept::不可触发效果)) OnBeAttackTrigger(static_cast<int>(AtkTrigger::闪避), td);
        return;
    }
    if (skillid != 0 && attacker) AttackAddition(atkdata);
    if (!atkdata.Has(DamageAccept::不可浮动)) {
        atkdata.Damage = ToInt(Scaled(DamageLuck(AttrOf(attacker, 幸运)), atkdata.Damage));
        if (atkdata.Damage < 1) atkdata.Damage = 1;
    }
    // r stays 1 when the defence step is skipped, and CalcCrit then works out a chance of 0.
    float r = 1;
    bool defended = false;
    if (!atkdata.Has(DamageAccept::不可抵消)) {
        if (DEFDamageKind::IsDefentDmgKind(k)) {
            r = CalcDamageDefent(atkdata);
            atkdata.Damage = ToInt(Scaled(1 - r, atkdata.Damage));
        }
        // A fully blocked hit still costs 1 and is shown as defended even if it then crits.
        if (atkdata.Damage < 1) {
            atkdata.Damage = 1;
            defended = true;
        }
    }
    bool crit = false;
    if (!atkdata.Has(DamageAccept::不可暴击)) {
        // A forced crit skips CalcCrit and its draw.
        crit = atkdata.Has(DamageAccept::必定暴击) || CalcCrit(AttrOf(attacker, 暴击), 0, Attr[暴击], r);
        if (crit) atkdata.Damage *= 2;
    }
    if (!atkdata.Has(DamageAccept::不可加深)) InjuryDeepened(atkdata);
    const float f = PVPDamageRate(attacker);
    if (f != 1) atkdata.Damage = ToInt(Scaled(std::max(f, 0.01f), atkdata.Damage));
    // The shield comes last, so MP pays for the damage after crit, injury and rate.
    if (!atkdata.Has(DamageAccept::不可吸收) && DEFDamageKind::IsMPDefentDmgKind(k)) CalcDamageShield(atkdata);

    int shown = 0;
    int& d = atkdata.Damage;
    int triggered = 0;
    switch (k) {
        case DamageKind::治疗:
        case DamageKind::复活治疗:
        case DamageKind::吸血:
            // Gains are reported as negative numbers: a heal of 50 is shown and triggered as -50.
            d = std::max(d, 1);
            SetHP(mCurHP + d);
            shown = -d;
            triggered = -d;
            break;
        case DamageKind::回蓝:
        case DamageKind::吸蓝:
            d = std::max(d, 1);
            SetMP(mCurMP + d);
            shown = -d;
            triggered = -d;
            break;
        case DamageKind::损失魔法:
            shown = d;
            if (d <= 0) d = 1;
            SetMP(mCurMP - d);
            triggered = d;
            if (skillid != 0) mStiffness = 200;
            break;
        default:
            d = std::max(d, 1);
            d = MaxAcceptDamageForOne(d);
            SetHP(mCurHP - d);
            m_MaxInjuryFromOneAttack = std::max(m_MaxInjuryFromOneAttack, d);
            // Damage over time cannot kill: a tick that empties HP leaves 1. This has to come
            // before the death checks below.
            if (mCurHP < 1 && atkdata.AtkSource == AttackSource::DHOT) mCurHP = 1;
            shown = d;
            triggered = d;
            if (skillid != 0) mStiffness = 200;
            break;
    }
    td.Damage = triggered;

    if (!atkdata.Has(DamageAccept::不可触发效果)) {
        if (IsHitKind(k)) {
            OnBeAttackTrigger(static_cast<int>(AtkTrigger::攻击命中), td);
            OnBeAttackTrigger(static_cast<int>(crit ? AtkTrigger::暴击 : AtkTrigger::命中未暴击), td);
            // mCurHP is read again after the hit triggers, and once more before MakeMarkAsDie, so
            // HP that a trigger restores counts.
            if (mCurHP < 1) OnBeAttackTrigger(static_cast<int>(AtkTrigger::死亡), td);
        } else if (k == DamageKind::治疗) {
            OnBeAttackTrigger(static_cast<int>(AtkTrigger::治疗), td);
        }
    }
    if (mCurHP < 1) MakeMarkAsDie(atkdata.Attacker);
    show(defended ? SkillResultKind::defense : (crit ? SkillResultKind::crit : SkillResultKind::normal), shown);

    if (Dungeon && Dungeon->RFIFlag() != 0 && Battle().ToStat) {
        // These numbers have no names, so their order is the format.
        const std::vector<int> list{static_cast<int>(defended ? SkillResultKind::defense
                                                     : crit   ? SkillResultKind::crit
                                                              : SkillResultKind::normal),
                                    d,
                                    static_cast<int>(k),
                                    atkdata.EffectID,
                                    skillid,
                                    mCurHP,
                                    MaxHP()};
        Battle().ToStat("RFI", {{"FK", Dungeon->RFIFlag()},
                                {"Nick", Nick()},
                                {"Kind", 3},
                                {"Atker", attacker ? attacker->Nick() : std::string()},
                                {"AtkList", list}});
    }
}

}  // namespace QZ::Game
