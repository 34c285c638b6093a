#include "battle/BattleReach.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/actors/AttackData.h"
#include "battle/buffs/ActorBuffBase.h"
#include "battle/buffs/ActorBuffManager.h"
#include "battle/skills/ActorSkillInfo.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "staticdata/buffs/BuffFinalData.h"
#include "staticdata/buffs/BuffStaticInfo.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/skills/SkillEffectStaticInfo.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game::BattleReach {

namespace {

using QZBase::StringEx::ToInt;

constexpr int 幸运 = 5, 攻击加成 = 43;
// Single precision rounds each step to the nearest: a margin above the exact product, and half a unit more for each
// step that rounds, keep the bound above them.
constexpr double kRounding = 1.0001;

double RoundedUp(double value) { return value * kRounding + 0.5; }

bool Has(int accept, DamageAccept bit) { return (accept & static_cast<int>(bit)) != 0; }

// The key of an effect piece, without its target code ("503:效果_…").
std::string EffectKey(std::string_view piece) {
    const std::size_t colon = piece.find(':');
    return std::string(colon == std::string_view::npos ? piece : piece.substr(colon + 1));
}

std::vector<std::string> EffectsOf(int skillid) {
    std::vector<std::string> keys;
    const std::string text = TableDef::GetTableString(TableDef::SKILL, skillid, TABSkill::Effect);
    for (const std::string& piece : platform::Split(text, "|", platform::EmptyPieces::Drop))
        keys.push_back(EffectKey(piece));
    return keys;
}

std::string FormulaOf(int effid) { return TableDef::GetTableString(TableDef::SKILLEFF, effid, TABSkillEff::DmgCalc); }

// The buffs that an effect may give: every one of its choice, "null" aside.
std::vector<int> BuffsOfEffect(int effid) {
    std::vector<int> buffs;
    for (const SkillEffectAddBuffGroup::VO& vo : SkillEffectStaticInfo::Get(effid).mBuffMaker.List) {
        if (!vo.BuffID.empty() && vo.BuffID != "null") buffs.push_back(ToInt(vo.BuffID));
    }
    return buffs;
}

ActorBuffBase BuffOf(int buffid) {
    ActorBuffBase buff;
    buff.Init(buffid);
    return buff;
}

// What the side can have in a battle: its fighters' buffs from the start, and every buff that its skills' effects,
// its slot effects and its triggers can give, followed through the triggers of those.
std::set<int> BuffsOfSide(const ActorList& side) {
    std::set<int> buffs;
    std::vector<int> effects;
    for (const ActorPtr& fighter : side) {
        for (const auto& held : fighter->BuffMgr->AllBuffs()) buffs.insert(held->BuffID);
        for (const auto& skill : fighter->SkillList()) {
            for (const std::string& key : EffectsOf(skill->SkillID)) effects.push_back(ToInt(key));
        }
        for (const int skill : fighter->CurTempleSkills.value_or(std::vector<int>{})) {
            for (const std::string& key : EffectsOf(skill)) effects.push_back(ToInt(key));
        }
    }
    std::vector<int> open(buffs.begin(), buffs.end());
    while (!effects.empty() || !open.empty()) {
        for (const int effid : std::exchange(effects, {})) {
            for (const int buff : BuffsOfEffect(effid)) {
                if (buffs.insert(buff).second) open.push_back(buff);
            }
        }
        for (const int buffid : std::exchange(open, {})) {
            const ActorBuffBase buff = BuffOf(buffid);
            for (const BuffBattleTake& take : buff.Triggers()) effects.push_back(ToInt(take.EffSys));
            for (const BuffDHOTEffect& dot : buff.DHOTEffects()) effects.push_back(ToInt(dot.EffSys));
        }
    }
    return buffs;
}

// Raises the fighter's attributes by every helpful buff of the side at its most layers, the gains only.
void RaiseBy(DungeonActor& fighter, const std::set<int>& buffs) {
    BuffFinalData sums;
    for (const int buffid : buffs) {
        const BuffStaticInfo& info = BuffStaticInfo::Get(buffid);
        if (HasFlag(info.Flag, BUFFKind::减益BUFF)) continue;
        info.AddCalc(sums, 1, false, std::clamp(info.MaxCount, 1, ActorBuffBase::MaxAppendCount));
    }
    for (int slot = 1; slot < ActorAttr::Length; ++slot) {
        const double raised = (1.0 + std::max(sums.Percent(slot), 0.0f)) *
                              (static_cast<double>(fighter.Attr[slot]) + std::max(sums.Fixed(slot), 0));
        fighter.Attr.Set(slot, static_cast<int>(std::min(raised * kRounding + 1, double{INT_MAX})));
    }
}

// The most that one hit of `value` can take of the target, by the steps of `DungeonActor::Attack`.
double MostOfOneHit(double value, DamageKind kind, int accept, const DungeonActor* attacker, bool skillHit,
                    const Target& target) {
    // Only these lower hit points; a loss of mana does not.
    if (kind != DamageKind::致命一击 && kind != DamageKind::物理伤害 && kind != DamageKind::魔法伤害) return 0;
    if (value < 1) return 0;
    double d = value;
    if (skillHit && attacker) {
        const float x = static_cast<float>(attacker->Attr[攻击加成]) / 100.0f;
        d = RoundedUp(d * (1 + std::clamp(x, -0.9f, DungeonActor::MostAttackAddition)));
    }
    if (!Has(accept, DamageAccept::不可浮动)) {
        const int luck = attacker ? attacker->Attr[幸运] : 0;
        const double top = std::min(static_cast<double>(luck + 5000) / 5000.0, double{DungeonActor::MostDamageLuck});
        d = std::max(RoundedUp(d * top), 1.0);
    }
    if (!Has(accept, DamageAccept::不可暴击)) d *= 2;
    if (!Has(accept, DamageAccept::不可加深)) d = RoundedUp(d * (1 + DungeonActor::MostInjuryDeepened));
    // Every fighter takes it from any but a monster, whatever the battle.
    const float pvp = Tables().GetParameter<float>("PVP伤害衰减系数");
    if (pvp > 1) d = RoundedUp(d * pvp);
    return std::min(RoundedUp(d) + 1, static_cast<double>(target.OneHitCap) + 10);
}

// The most of one landing of an effect on one target, `formula` read as the effect's source reads it.
double MostOfEffect(int effid, int accept, const DungeonActor* attacker, bool skillHit, double formula,
                    const Target& target) {
    const SkillEffectStaticInfo& info = SkillEffectStaticInfo::Get(effid);
    return MostOfOneHit(formula, info.DmgKind, info.Flag | accept, attacker, skillHit, target);
}

// One skill as its fighter's timers allow it: the damage of one use, how long it keeps the fighter, how often it can
// be used, and the hits of one use.
struct SkillUse {
    double Damage = 0;
    double Busy = 0;
    double Uses = 0;
    double Hits = 0;
    bool OwnTimer = false;  // a companion's, which the player's tap starts past the shared cooldown
};

SkillUse UseOf(const DungeonActor& fighter, const ActorSkillInfo& skill, const Target& target, int msec,
               double& mostHit) {
    SkillUse use;
    const SkillInfoStaticInfo& info = *skill.SInfo;
    if (info.STarget == SKILLTarget::被动技能 || info.STarget == SKILLTarget::三路塔技能) return use;
    const int duration = info.SkillDuration >= ActorSkillInfo::MinSkillMilSec ? info.SkillDuration : 0;
    const int interval = std::max(info.SkillInterval, 1);
    const double pulses = duration == 0 ? 1 : 2 + duration / interval;
    const bool tapped = skill.HelperID != 0;
    // A tap breaks the skill under way after its first pulse, which then took no more than the shared cooldown.
    use.Busy = tapped ? std::max(duration - info.SkillInterval, 0)
                      : std::min<double>(std::max(duration - info.SkillInterval, 0) + DungeonActor::LeastPubCD,
                                         pulses * DungeonActor::LeastPubCD);
    const float fastest = DungeonActor::AttackSpeedFactor(DungeonActor::FastestAttackSpeed);
    const double ownCD = std::max(static_cast<double>(info.CD) * fastest, 1.0);
    const double apart =
        std::max(duration - info.SkillInterval, 0) + std::max(ownCD, tapped ? 1.0 : double{DungeonActor::LeastPubCD});
    use.Uses = std::floor(msec / apart) + 1;
    use.OwnTimer = tapped;
    for (const std::string& key : EffectsOf(skill.SkillID)) {
        const int effid = ToInt(key);
        const double value = DamageCalcAnalyze(FormulaOf(effid)).CalcDamage(&fighter, target.Model.get());
        const double hit = MostOfEffect(effid, 0, &fighter, true, value, target);
        mostHit = std::max(mostHit, hit);
        use.Damage += pulses * target.Count * hit;
        if (DEFDamageKind::IsDamageKind(SkillEffectStaticInfo::Get(effid).DmgKind)) use.Hits += pulses * target.Count;
    }
    return use;
}

// A fighter's skills: each at most as often as its cooldown allows, and together no longer than the battle, the
// richest first; the one begun last may run past the end. Gives the damage and counts the hits.
double SkillDamage(const DungeonActor& fighter, const Target& target, int msec, double& hits, double& mostHit) {
    std::vector<SkillUse> uses;
    double longest = 0;
    double damage = 0;
    for (const auto& skill : fighter.SkillList()) {
        const SkillUse use = UseOf(fighter, *skill, target, msec, mostHit);
        if (use.Uses == 0) continue;
        if (use.OwnTimer) {
            damage += use.Uses * use.Damage;
            hits += use.Uses * use.Hits;
        } else {
            uses.push_back(use);
            longest = std::max(longest, use.Busy);
        }
    }
    std::ranges::sort(uses, std::greater{}, [](const SkillUse& u) { return u.Damage / std::max(u.Busy, 1.0); });
    double time = msec + longest;
    for (const SkillUse& use : uses) {
        if (time <= 0) break;
        const double taken = std::min(use.Uses, time / std::max(use.Busy, 1.0));
        damage += taken * use.Damage;
        hits += std::ceil(taken) * use.Hits;
        time -= taken * std::max(use.Busy, 1.0);
    }
    return damage;
}

// Slot effects fire once per cooldown on whoever their code names, reading the one they land on.
double SlotDamage(const DungeonActor& fighter, const Target& target, int msec) {
    double damage = 0;
    for (const int skill : fighter.CurTempleSkills.value_or(std::vector<int>{})) {
        if (skill == 0) continue;
        const double fires = std::floor(msec / std::max(SkillInfoStaticInfo::Get(skill).CD, 1)) + 1;
        for (const std::string& key : EffectsOf(skill)) {
            const int effid = ToInt(key);
            const double value = DamageCalcAnalyze(FormulaOf(effid)).CalcDamageDHOT(target.Model.get());
            const int accept = static_cast<int>(DamageAccept::不可闪避) | static_cast<int>(DamageAccept::不可触发效果);
            damage += fires * target.Count * MostOfEffect(effid, accept, nullptr, false, value, target);
        }
    }
    return damage;
}

// Damage over time: each buff that the side can put on the target ticks at its pace for the whole battle, at its
// most layers, reading the target.
double OverTimeDamage(const std::set<int>& buffs, const Target& target, int msec) {
    double damage = 0;
    const int accept = static_cast<int>(DamageAccept::不可闪避) | static_cast<int>(DamageAccept::不可抵消) |
                       static_cast<int>(DamageAccept::不可触发效果);
    for (const int buffid : buffs) {
        const ActorBuffBase buff = BuffOf(buffid);
        if (buff.DHOTEffects().empty()) continue;
        const double ticks = std::floor(msec / std::max(buff.BInfo->DHOTInterval, 1)) + 1;
        for (const BuffDHOTEffect& dot : buff.DHOTEffects()) {
            const int effid = ToInt(dot.EffSys);
            const double value =
                buff.MaxCount *
                static_cast<double>(DamageCalcAnalyze(FormulaOf(effid)).CalcDamageDHOT(target.Model.get()));
            damage += ticks * target.Count * MostOfEffect(effid, accept, nullptr, false, value, target);
        }
    }
    return damage;
}

// The hits that fighters can land in `msec`, all their skills' effects on every pulse.
double HitsOf(const ActorList& fighters, const Target& target, int msec) {
    double hits = 0;
    double mostHit = 0;
    for (const ActorPtr& fighter : fighters) SkillDamage(*fighter, target, msec, hits, mostHit);
    return hits;
}

// Every trigger of the side's buffs fires on every hit, of either side, with the most that one hit deals as the
// damage that set it off.
double TriggerDamage(const ActorList& side, const std::set<int>& buffs, const Target& target, double events,
                     double mostHit) {
    double damage = 0;
    AtkTriggerData td;
    td.EffAccepter = target.Model;
    td.Damage = static_cast<int>(std::min(mostHit, double{INT_MAX}));
    for (const int buffid : buffs) {
        const ActorBuffBase buff = BuffOf(buffid);
        for (const BuffBattleTake& take : buff.Triggers()) {
            const int effid = ToInt(take.EffSys);
            double most = 0;
            for (const ActorPtr& owner : side) {
                td.EffInitiator = owner;
                const double value = DamageCalcAnalyze(FormulaOf(effid)).CalcAtkTriggerDamage(td);
                most = std::max(most, MostOfEffect(effid, static_cast<int>(DamageAccept::不可触发效果), owner.get(),
                                                   false, value, target));
            }
            damage += events * static_cast<double>(side.size()) * most;
        }
    }
    return damage;
}

}  // namespace

StandIn::StandIn(std::string key, const ActorAttr& attr, const std::vector<int>& skills, int work)
    : DungeonActor(std::move(key)), mNick(DunActorKey()) {
    for (const int skill : skills) AddSkill(skill);
    AddPlayerNormalAttack(work);
    Attr.CloneFrom(attr);
    ResetHPMP();
    IsInitOver = true;
}

ActorPtr ModelOf(const ActorList& opponents) {
    ActorAttr most;
    for (const ActorPtr& fighter : opponents) {
        for (int slot = 0; slot < ActorAttr::Length; ++slot) most.Set(slot, std::max(most[slot], fighter->Attr[slot]));
    }
    const auto model = std::make_shared<StandIn>("BR0000", most, std::vector<int>{});
    RaiseBy(*model, BuffsOfSide(opponents));
    model->ResetHPMP();
    return model;
}

int MostBattleTime(std::chrono::milliseconds lasted) {
    const std::int64_t msec = std::max<std::int64_t>(lasted.count(), 0);
    // Two frames more for the one under way at either end.
    const std::int64_t frames = msec * platform::Time::kHighestFrameRate / 1000 + 2;
    return static_cast<int>(std::min<std::int64_t>(msec + (frames + 1) / 2, INT_MAX));
}

std::int64_t MostDamage(const ActorList& side, const ActorList& opponents, const Target& target, int msec) {
    if (!target.Model || side.empty()) return 0;
    msec = std::max(msec, 0);
    const std::set<int> buffs = BuffsOfSide(side);
    ActorList raised;
    for (const ActorPtr& fighter : side) {
        if (!fighter) continue;
        RaiseBy(*fighter, buffs);
        raised.push_back(fighter);
    }
    double damage = OverTimeDamage(buffs, target, msec);
    double hits = 0;
    double mostHit = 0;
    for (const ActorPtr& fighter : raised) {
        damage += SkillDamage(*fighter, target, msec, hits, mostHit);
        damage += SlotDamage(*fighter, target, msec);
    }
    damage += TriggerDamage(raised, buffs, target, hits + HitsOf(opponents, target, msec), mostHit);
    return static_cast<std::int64_t>(std::min(std::ceil(damage), 9.0e18));
}

}  // namespace QZ::Game::BattleReach
