// How a skill effect reaches its targets: at once for buffs and scripts, after its presentation delays for the hit.
#include "battle/BattleScene.h"
#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/skills/ActorSkillShowData.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/skills/SkillEffectStaticInfo.h"
#include "tables/codecs/SkillCodecs.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

namespace {

using QZBase::StringEx::ToInt;

// Kinds without an entry give 0, so no immunity bit is tied to the kind itself.
int BaseImmuneMask(DamageKind dk) {
    switch (dk) {
        case DamageKind::致命一击:
            return static_cast<int>(DamageImmuneState::致命一击免疫);
        case DamageKind::物理伤害:
            return static_cast<int>(DamageImmuneState::物理攻击免疫);
        case DamageKind::魔法伤害:
            return static_cast<int>(DamageImmuneState::魔法攻击免疫);
        default:
            return 0;
    }
}

SkillEffShowVO ShowOf(int effid) {
    return GSDBSkillEffShow::AnalyzeSkillEffShow(
        CellText(TableDef::GetTableString(TableDef::SKILLEFF, effid, TABSkillEff::ShowEff)));
}

bool Contains(const ActorList& list, const ActorPtr& actor) {
    return std::find(list.begin(), list.end(), actor) != list.end();
}

}  // namespace

// Splits a key of the form type:effect. "101:abc" gives et = 101 and leaves "abc" in effsys, while
// a key without a colon keeps et at 0 and takes the skill's own targets. A type that is not a
// number also counts as 0. Because effsys is rewritten, the caller must turn it into an effect id
// after this call.
void DungeonActor::ConvertSkillEffectTarget(ActorSkillInfo* skill, std::string& effsys, ActorList& targets,
                                            ActorList& immunetargets, int& et, DamageKind& dk) {
    targets.clear();
    et = 0;
    const std::vector<std::string> pieces = platform::Split(effsys, ":");
    if (pieces.size() >= 2) {
        et = platform::ParseInt(pieces[0]).value_or(0);
        effsys = pieces[1];
    }
    if (et != 0) {
        if (Dungeon) Dungeon->GetTempTarget(this, et, targets);
    } else if (skill) {
        for (const ActorPtr& target : skill->Targets) {
            if (target) targets.push_back(target);
        }
        // The focus heads or replaces only the targets of a skill aimed at enemies: a heal or buff of one's own side
        // must never be turned onto the enemy.
        const ActorPtr focus = Dungeon ? Dungeon->GetPointedTarget(*this) : nullptr;
        // The first target's camp stands for the whole list.
        const bool enemyTargets = !targets.empty() && targets.front()->CampFlag() != mCampFlag;
        if (focus && enemyTargets && !Contains(skill->Targets, focus)) {
            // With targets A and B and focus C the list becomes C, A, B, while a lone A is
            // replaced by C.
            if (targets.size() == 1) {
                targets = {focus};
            } else {
                targets.insert(targets.begin(), focus);
            }
            // Stored back so that later effects of the same skill find the focus already in the
            // list and do not add it again.
            skill->Targets = targets;
        }
    }
    // This filter runs after the store above, so skill->Targets may still hold actors that cannot
    // be selected.
    std::erase_if(targets, [](const ActorPtr& actor) { return !actor || !actor->ISCanSelAsTarget(); });

    const int effid = ToInt(effsys);
    dk = SkillEffectStaticInfo::Get(effid).DmgKind;
    // The mask collects the immunity bits that matter for this hit, and a target with one of them
    // set is taken out below. Types 101 to 104 and 201 clear it, so immunity does not stop those.
    int mask = BaseImmuneMask(dk);
    switch (et) {
        case 0:
            if (skill && skill->SInfo->STarget == SKILLTarget::单个敌人) mask |= 1;
            if (skill && skill->SInfo->STarget == SKILLTarget::所有敌人) mask |= 2;
            break;
        case 101:
        case 102:
        case 103:
        case 104:
        case 201:
            mask = 0;
            break;
        case 501:
        case 502:
        case 503:
        case 504:
            mask |= 1;
            break;
        case 601:
            mask |= 2;
            break;
        default:
            break;
    }
    immunetargets.clear();
    // Immunity applies to damage kinds alone, and for other kinds immunetargets stays empty. An
    // immune target leaves targets altogether, so HandleSkillEffect gives it neither buff nor
    // script.
    if (DEFDamageKind::IsDamageKind(dk)) {
        ActorList kept;
        for (const ActorPtr& target : targets) {
            ((target->ImmuneState() & mask) != 0 ? immunetargets : kept).push_back(target);
        }
        targets = std::move(kept);
    }
}

// Buffs and scripts act at once, while the immunity display, the effect and the damage each run as
// a routine of the scene. Without a scene even the immediate part is left out.
void DungeonActor::HandleSkillEffect(ActorSkillInfo* skill, std::string_view effsys) {
    if (effsys.empty()) return;
    std::string key(effsys);
    ActorList targets;
    ActorList immune;
    int et = 0;
    DamageKind dk = DamageKind::Null;
    ConvertSkillEffectTarget(skill, key, targets, immune, et, dk);
    const int effid = ToInt(key);
    IBattleScene* scene = Battle().Scene;
    if (!scene) return;

    // The MP cost is reported while the skill is Active and as 0 otherwise.
    const bool first = skill && skill->State == ActorSkillState::Active;
    scene->PlayActorUseSkill({.SkillID = skill ? skill->SkillID : 0,
                              .IsFirst = first,
                              .CostMP = first ? skill->SInfo->SkillCost : 0,
                              .ActorAttker = Self(),
                              .Targets = targets});
    for (const ActorPtr& target : targets) {
        // A script run for an earlier target may have ended this one.
        if (target->IsDieOrQuit()) continue;
        target->OnEffectBuff(effid);
        target->OnEffectScripts(effid);
    }
    if (dk == DamageKind::Null) return;
    const SkillEffShowVO show = ShowOf(effid);
    const int skillid = skill ? skill->SkillID : 0;
    if (!immune.empty()) scene->GameInAsync(OnDelayPlayerImmune(dk, skillid, effid, immune, show.EffDelay));
    if (targets.empty()) return;
    scene->GameInAsync(
        OnDelaySkillEffect(dk, skillid, effid, targets, show.Action, show.Effect, show.EffDelay, show.AudioName));
    scene->GameInAsync(OnDelaySkillDamage(dk, skillid, effid, targets, show.DmgDelay));
}

// Runs on the actor that receives the buff. An immune actor returns before CheckStateDefence and
// so does not use its random draw. A buff that passes the checks is added at level 1.
void DungeonActor::OnEffectBuff(int effid) {
    const SkillEffectStaticInfo& info = SkillEffectStaticInfo::Get(effid);
    if (&info == &SkillEffectStaticInfo::Null() || info.EffectID == 0) return;
    const auto choice = info.RandomBuff();
    if (choice.BuffID.empty() || choice.BuffID == "null") return;
    const BuffStaticInfo& buff = BuffStaticInfo::Get(ToInt(choice.BuffID));
    if (QZ::Game::HasFlag(buff.Flag, BUFFKind::减益BUFF) &&
        QZ::Game::HasFlag(ImmuneState(), DamageImmuneState::异常状态免疫)) {
        return;
    }
    if (CheckStateDefence(buff.AbnormalState)) return;
    BuffMgr->AddBuff(BuffAddDB::Get(buff.BuffID, 1));
}

void DungeonActor::OnEffectScripts(int effid) {
    for (const std::string& name : SkillEffectStaticInfo::Get(effid).Scripts) {
        if (const SkillEffectScript* script = SkillEffectScript::Get(name)) script->HandleScripts(this);
    }
}

// The list is passed by value because the routine outlives the caller's variables, and a reference
// would dangle after the wait. The same holds for the lists and strings of the two routines below.
platform::Routine DungeonActor::OnDelayPlayerImmune(DamageKind dk, int skillid, int effid, ActorList targetlist,
                                                    int delay) {
    // The delay is in milliseconds: 250 waits 0.25 seconds.
    if (delay > 0) co_await platform::Seconds{static_cast<float>(delay) / 1000.0f};
    if (IsDieOrQuit()) co_return;
    for (const ActorPtr& target : targetlist) AddAttackImmuneToAckPkg(skillid, effid, dk, target);
}

platform::Routine DungeonActor::OnDelaySkillEffect(DamageKind dk, int skillid, int effid, ActorList targetlist,
                                                   std::string act, std::string eff, int delay, std::string audio) {
    if (delay > 0) co_await platform::Seconds{static_cast<float>(delay) / 1000.0f};
    if (IsDieOrQuit()) co_return;
    if (!audio.empty() && Battle().PlayEffect) Battle().PlayEffect(audio);
    OnHandleSkillEffect(dk, skillid, effid, targetlist, act, eff);
}

platform::Routine DungeonActor::OnDelaySkillDamage(DamageKind dk, int skillid, int effid, ActorList targetlist,
                                                   int delay) {
    if (delay > 0) co_await platform::Seconds{static_cast<float>(delay) / 1000.0f};
    // A caster who died or left during the delay deals no damage.
    if (IsDieOrQuit()) co_return;
    const DamageCalcAnalyze formula(TableDef::GetTableString(TableDef::SKILLEFF, effid, TABSkillEff::DmgCalc));
    const int accept = TableDef::GetTableInt(TableDef::SKILLEFF, effid, TABSkillEff::DmgAccept);
    const ActorPtr self = Self();
    for (const ActorPtr& target : targetlist) {
        if (!target || target->IsDieOrQuit()) continue;
        // Worked out after the wait, so the formula sees both actors as they are at impact,
        // including changes from hits on earlier targets.
        const int damage = formula.CalcDamage(this, target.get());
        if (damage == 0) continue;
        // Attack rewrites Damage, so each target needs a fresh object.
        AttackData hit(effid, AttackSource::Skill, self, target, dk, damage, accept);
        target->Attack(hit, skillid);
    }
}

void DungeonActor::OnHandleSkillEffect(DamageKind dk, int, int effid, const ActorList& targetlist,
                                       const std::string& act, const std::string& eff) {
    IBattleScene* scene = Battle().Scene;
    if (!scene) return;
    for (const ActorPtr& target : targetlist) {
        if (target && !target->IsDieOrQuit()) {
            scene->PlayActorBeAttackDamage(dk, mDunActorKey, target->DunActorKey(), effid, act, eff);
        }
    }
}

// Shows the immunity without calling Attack, so no random draw, trigger or HP change comes from
// it.
void DungeonActor::AddAttackImmuneToAckPkg(int skillid, int effid, DamageKind dk, const ActorPtr& target) {
    if (!Battle().Scene) return;
    Battle().Scene->PlayActorEffDamage({.SkillID = skillid,
                                        .EffectID = effid,
                                        .ResultKind = SkillResultKind::immune,
                                        .DmgKind = dk,
                                        .Damage = 0,
                                        .Attker = Self(),
                                        .Target = target});
}

// The first half shared by HandlePosEff, OnAtkTrigger and OnDHOT: buff and scripts act on this
// actor, then the damage formula and flags come back. A Null kind gives nullopt, and the caller
// stops there. The caller's flags are added to those of the table, so a table row cannot take them
// away.
std::optional<DungeonActor::EffectHit> DungeonActor::OnEffect(int effid, DamageKind dk, int accept) {
    OnEffectBuff(effid);
    OnEffectScripts(effid);
    if (dk == DamageKind::Null) return std::nullopt;
    return EffectHit{
        .Formula = DamageCalcAnalyze(TableDef::GetTableString(TableDef::SKILLEFF, effid, TABSkillEff::DmgCalc)),
        .Accept = TableDef::GetTableInt(TableDef::SKILLEFF, effid, TABSkillEff::DmgAccept) | accept,
    };
}

// No attacker is passed, so Attack reads 0 for the attacker's attributes and CalcDamageDefent
// blocks nothing. The flags rule out a dodge and further triggers.
void DungeonActor::HandlePosEff(std::string_view effsys) {
    if (effsys.empty()) return;
    const int effid = ToInt(effsys);
    const DamageKind dk = SkillEffectStaticInfo::Get(effid).DmgKind;
    const auto effect =
        OnEffect(effid, dk, static_cast<int>(DamageAccept::不可闪避) | static_cast<int>(DamageAccept::不可触发效果));
    if (!effect) return;
    AttackData hit(effid, AttackSource::PositionEffect, nullptr, Self(), dk, effect->Formula.CalcDamageDHOT(this),
                   effect->Accept);
    Attack(hit, 0);
}

// Buff, scripts and display belong to this actor, but the damage goes from td->EffInitiator to
// td->EffAccepter. Without an accepter the display still runs.
void DungeonActor::OnAtkTrigger(std::string_view effsys, AtkTriggerData* td) {
    if (!td || effsys.empty()) return;
    const int effid = ToInt(effsys);
    const DamageKind dk = SkillEffectStaticInfo::Get(effid).DmgKind;
    // The hit itself sets off no triggers. Otherwise two actors whose triggers hit each other
    // could go on without end.
    const auto effect = OnEffect(effid, dk, static_cast<int>(DamageAccept::不可触发效果));
    if (!effect) return;
    if (td->EffAccepter) {
        AttackData hit(effid, AttackSource::FightTrigger, td->EffInitiator, td->EffAccepter, dk,
                       effect->Formula.CalcAtkTriggerDamage(*td), effect->Accept);
        td->EffAccepter->Attack(hit, 0);
    }
    const SkillEffShowVO show = ShowOf(effid);
    OnHandleSkillEffect(dk, 0, effid, {Self()}, show.Action, show.Effect);
}

// A tick multiplies the formula's result by the stack count and lands as one hit: 40 with 3 stacks
// is 120. An immune actor returns before OnEffect, so a debuff tick brings no buff or script
// either.
void DungeonActor::OnDHOT(int buffid, std::string_view effsys, int buffcount) {
    if (buffid == 0 || buffcount < 1 || effsys.empty()) return;
    const int effid = ToInt(effsys);
    const DamageKind dk = SkillEffectStaticInfo::Get(effid).DmgKind;
    const BuffStaticInfo& buff = BuffStaticInfo::Get(buffid);
    if (QZ::Game::HasFlag(buff.Flag, BUFFKind::减益BUFF) &&
        QZ::Game::HasFlag(ImmuneState(), DamageImmuneState::持续性伤害免疫)) {
        return;
    }
    const auto effect = OnEffect(effid, dk,
                                 static_cast<int>(DamageAccept::不可闪避) | static_cast<int>(DamageAccept::不可抵消) |
                                     static_cast<int>(DamageAccept::不可触发效果));
    if (!effect) return;
    // The DHOT source is what makes Attack leave at least 1 HP, so another source here would let
    // ticks kill.
    AttackData hit(effid, AttackSource::DHOT, nullptr, Self(), dk, buffcount * effect->Formula.CalcDamageDHOT(this),
                   effect->Accept);
    Attack(hit, 0);
    const SkillEffShowVO show = ShowOf(effid);
    OnHandleSkillEffect(dk, 0, effid, {Self()}, show.Action, show.Effect);
}

}  // namespace QZ::Game
