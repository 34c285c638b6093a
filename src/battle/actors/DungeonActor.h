// One fighter of a running battle: its attributes, hit points and mana, skills, buffs, AIs, threat and timers.
// Every change of its hit points or mana goes through `Attack`.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/actors/AttackData.h"
#include "battle/ai/ActorDanger.h"
#include "battle/ai/DungeonAIManager.h"
#include "battle/buffs/ActorBuffManager.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/skills/ActorSkillInfo.h"
#include "battle/skills/ActorSkillScripts.h"
#include "battle/skills/SkillEffectScript.h"
#include "platform/routines/Routine.h"
#include "player/records/UserEquipEquipList.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

struct EquipItem;
struct UserHelperEquipList;
struct UserStarSoulEquipList;
class UserAttrSuitCalc;
class UserPotencyData;

// What the presentation reads of a fighter.
class IDungeonBaseActor {
public:
    virtual ~IDungeonBaseActor() = default;
    virtual int UID() const = 0;
    virtual const std::string& DunActorKey() const = 0;
    virtual char16_t CampFlag() const = 0;
    virtual int GetLevel() const = 0;
    virtual const ActorAttr& GetAttr() const = 0;
    virtual int AbnormalState() const = 0;
    virtual int ImmuneState() const = 0;
    virtual bool IsPrepareOK() const = 0;
};

// Must be owned by a shared_ptr, because Self() and the death path use shared_from_this. That does
// not work inside the constructor, so nothing called from there may use Self().
class DungeonActor : public IDungeonBaseActor, public std::enable_shared_from_this<DungeonActor> {
public:
    // In milliseconds, from the last BaseUpdate of a fighter to the moment it may be removed.
    static constexpr int DieToDisappearTime = 2500;

    // The first character of the key becomes the camp flag; an empty key gives a flag of 0.
    explicit DungeonActor(std::string actorkey);
    ~DungeonActor() override;
    DungeonActor(const DungeonActor&) = delete;
    DungeonActor& operator=(const DungeonActor&) = delete;

    // The face.
    const std::string& DunActorKey() const override { return mDunActorKey; }
    char16_t CampFlag() const override { return mCampFlag; }
    int GetLevel() const override { return Level; }
    const ActorAttr& GetAttr() const override { return Attr; }
    // Bit flags gathered by the buff manager; the State tests below compare against them.
    int AbnormalState() const override { return BuffMgr->AbnormalState; }
    int ImmuneState() const override { return BuffMgr->ImmuneState; }
    bool IsPrepareOK() const override { return mIsPrepareOK; }

    virtual const std::string& Nick() const = 0;
    // What the scene writes over the fighter: a player's own name as it is, the name of a monster or a pet as the
    // tables give it in the player's language. The battle and its report keep `Nick`.
    virtual std::string ShowName() const { return Nick(); }
    int HP() const { return mCurHP; }
    // Held between 0 and MaxHP: with a maximum of 500, 620 becomes 500 and -30 becomes 0. When
    // both rise, raise the attribute first, or the old maximum cuts the new value. No death check
    // happens here; RefreshActorDie does that.
    void SetHP(int hp) { mCurHP = std::min(std::max(hp, 0), MaxHP()); }
    int MP() const { return mCurMP; }
    void SetMP(int mp) { mCurMP = std::min(std::max(mp, 0), MaxMP()); }
    // Attribute 6 is the maximum of hit points. It counts as at least 1, so a fighter without it
    // can still be filled to a living value.
    int MaxHP() const { return Attr[6] > 0 ? Attr[6] : 1; }
    // Attribute 7 is the maximum of mana, with the same floor of 1. The regeneration in BaseUpdate
    // compares with the raw attribute, so a fighter whose attribute is 0 regains none.
    int MaxMP() const { return Attr[7] > 0 ? Attr[7] : 1; }
    float HPPercent() const;
    virtual float AttrLevel() const { return static_cast<float>(Level); }
    int PubCDmsec() const { return mPubCD; }
    void SetPubCDmsec(int ms) { mPubCD = ms; }
    int Stiffness() const { return mStiffness; }
    void SetStiffness(int ms) { mStiffness = ms; }
    int BirthTime() const { return mBirthTime; }
    int DangerValue() const { return mADanger.DangerValue() + BuffMgr->DangerValue(); }
    int MaxInjuryFromOneAttack() const { return m_MaxInjuryFromOneAttack; }
    const ActorAttr& MaxAttr() const { return mMaxAttr; }

    virtual bool IsQuit() const { return false; }
    // Hit points below 1 mean nothing until OnBirth has set IsInitOver.
    virtual bool IsDieOrQuit() const { return IsInitOver && mCurHP < 1; }
    bool IsBirthOver() const { return mBirthTime < 1; }
    // A fighter that is still being born cannot be selected, although it is alive.
    bool IsCanSelAsEnemy() const { return !IsDieOrQuit() && mBirthTime < 1; }
    bool ISCanSelAsCompanion() const { return IsCanSelAsEnemy(); }
    bool ISCanSelAsTarget() const { return IsCanSelAsEnemy(); }
    // Needs both conditions: a living fighter with a spent timer is not removed.
    bool IsDieAndDisappear() const { return IsDieOrQuit() && mDieToDisappear < 1; }
    // The four tests differ for masks of several bits. With abnormal state 2 and mask 6,
    // StateHasAll is false and StateHasAny is true.
    bool StateHasAll(int state) const { return (AbnormalState() & state) == state; }
    bool StateHasAny(int state) const { return (AbnormalState() & state) != 0; }
    // True when no bit of the mask is set: false for state 2 and mask 6.
    bool StateNoAll(int state) const { return (AbnormalState() & state) == 0; }
    // True when at least one bit of the mask is missing, the opposite of StateHasAll: true for
    // state 2 and mask 6. With mask 0 it is false.
    bool StateNoAny(int state) const { return (AbnormalState() & state) != state; }
    bool IsHelperUseSkill() const { return mCurSkill && mCurSkill->HelperID != 0; }

    // The base answers with a shared empty list and returns a reference, so an override must
    // return a list that outlives the call.
    virtual const std::vector<int>& EquipIDList() const;
    virtual int RideTreeID() const { return 0; }
    virtual int WindTreeID() const { return 0; }
    virtual int ModelClothTreeID() const { return 0; }
    virtual int ModelWeaponTreeID() const { return 0; }
    virtual void ToC(std::string_view, const QZBase::KeyValues&) {}
    virtual void ToCount(std::string_view, const QZBase::KeyValues&) {}
    virtual std::string GetDebugInfo() const;
    virtual bool HasHelperSkillFullScreenEffect() const { return false; }
    virtual bool IsMonster() const { return false; }

    // Life.
    virtual bool OnBirth();
    // Opens the gate at the top of BaseUpdate.
    void SetAsPrepareOK() { mIsPrepareOK = true; }
    void BaseUpdate(int msec);
    // The result belongs to this fighter and may be null; UseSkill accepts null and answers false.
    ActorSkillInfo* UpdateForSkill();
    void UpdateForDHOT() { BuffMgr->OnDHOT(*this); }
    bool UseSkill(ActorSkillInfo* skill);
    // Puts the held skill on cooldown; does nothing when none is held.
    void OverCurSkill() { SetCurSkill(nullptr); }
    // For a dead fighter in place of BaseUpdate, which would refill the timer that this runs down.
    virtual void DieUpdate(int msec) { mDieToDisappear -= msec; }
    // Takes effect once the fighter is also dead, and lasts until a BaseUpdate refills the timer.
    void ForceDisappear() { mDieToDisappear = 0; }
    // Skills keep their targets, which keep fighters alive: the battle lets go of them all as it ends.
    void ReleaseBattleLinks();
    void ToStatCurAttr() const;
    void RefreshActorAttribute();
    void RefreshActorDie();
    virtual void MakeMarkAsDie(const ActorPtr& killer);
    virtual void OnThisBeKill(const ActorPtr&) {}
    virtual std::vector<std::string> GetDieDropList() const { return {}; }
    virtual void BaseUpdateEx(int) {}

    // Skills.
    ActorSkillInfo* AddSkill(int skillid);
    void AddSkillBeBuff(std::string_view buffsys);
    // Does nothing here, so a non-battle buff of a passive skill has an effect only for kinds that
    // override this.
    virtual void AddSkillStaticBeBuff(const BuffStaticInfo&) {}
    void UpdateSkillCD(int msec);
    bool CheckSkillCondition(const ActorSkillInfo* skill) const;
    // Replaces the skill's targets as a side effect, even when the answer is false.
    bool CheckAndSelectSkillTarget(ActorSkillInfo* skill);
    virtual bool CheckSkillCanActive(const ActorSkillInfo* skill) const;
    ActorSkillInfo* SearchSelectUseSkill();
    ActorSkillInfo* CurSkill() const { return mCurSkill; }
    void SetCurSkill(ActorSkillInfo* skill);
    ActorSkillInfo* FindSkill(int skillid) const;
    const std::vector<std::unique_ptr<ActorSkillInfo>>& SkillList() const { return mAllSkills; }
    const std::vector<std::unique_ptr<ActorSkillInfo>>& GetAllSkillList() const { return mAllSkills; }
    bool GetIsLockHelperSkill() const { return IsLockHelperSkill; }
    void SetIsLockHelperSkill(bool lock) { IsLockHelperSkill = lock; }
    const SkillCheckData& GetSkillCheckData() const { return mSkillCheckData; }

    // Effects (delivered by skills, slots, triggers and ticks).
    void HandleSkillEffect(ActorSkillInfo* skill, std::string_view effsys);
    void ConvertSkillEffectTarget(ActorSkillInfo* skill, std::string& effsys, ActorList& targets,
                                  ActorList& immunetargets, int& et, DamageKind& dk);
    void OnEffectBuff(int effid);
    void OnEffectScripts(int effid);
    // What a slot effect, a trigger or a tick does: the effect's buffs and scripts, then, for one that does damage,
    // its formula and the row's accept flags with `accept` added.
    struct EffectHit {
        DamageCalcAnalyze Formula;
        int Accept = 0;
    };
    std::optional<EffectHit> OnEffect(int effid, DamageKind dk, int accept);
    void HandlePosEff(std::string_view effsys);
    void OnAtkTrigger(std::string_view effsys, AtkTriggerData* td);
    void OnDHOT(int buffid, std::string_view effsys, int buffcount);
    // The delayed routines take their target lists and strings by value, so they do not depend on
    // the caller's copies, and the shared pointers keep the targets alive through the delay.
    virtual platform::Routine OnDelayPlayerImmune(DamageKind dk, int skillid, int effid, ActorList targetlist,
                                                  int delay);
    virtual platform::Routine OnDelaySkillEffect(DamageKind dk, int skillid, int effid, ActorList targetlist,
                                                 std::string act, std::string eff, int delay, std::string audio);
    virtual platform::Routine OnDelaySkillDamage(DamageKind dk, int skillid, int effid, ActorList targetlist,
                                                 int delay);
    void OnHandleSkillEffect(DamageKind dk, int skillid, int effid, const ActorList& targetlist, const std::string& act,
                             const std::string& eff);
    void AddAttackImmuneToAckPkg(int skillid, int effid, DamageKind dk, const ActorPtr& target);

    // Hits. The tops of the ranges of a hit's factors and of a fighter's timers, which the bound of a report reads.
    static constexpr float MostAttackAddition = 2.0f;
    static constexpr float MostInjuryDeepened = 2.0f;
    static constexpr float MostDamageLuck = 2.0f;
    // Milliseconds. OnHandleSkillOver applies it after the attack speed, so speed cannot push the
    // common cooldown below it.
    static constexpr int LeastPubCD = 800;
    static constexpr int FastestAttackSpeed = 200;
    // What the attack speed multiplies cooldowns by.
    static float AttackSpeedFactor(int speed);
    void Attack(AttackData& atkdata, int skillid);
    static bool IfHitTarget(int hit, int exhit, int miss);
    static float DamageLuck(int luck);
    static float CalcDamageDefent(const AttackData& atkdata);
    static bool CalcCrit(int crit, int excrit, int mycrit, float defent);
    static void AttackAddition(AttackData& atkdata);
    void InjuryDeepened(AttackData& atkdata) const;
    virtual float PVPDamageRate(const DungeonActor* attacker) const;
    bool CalcDamageShield(AttackData& atkdata);
    // The base sets no cap and gives the damage back as it came.
    virtual int MaxAcceptDamageForOne(int damage) const { return damage; }
    void OnBeAttackTrigger(int kind, AtkTriggerData& td);
    bool CheckStateDefence(int state) const;
    // Both arguments are passed in and out: OnHandleSkillOver hands over the skill's values and
    // stores what comes back.
    void CalcCDByAttackSpeed(int& cd, int& pubcd) const;
    void CalcSkillInterval(int& interval) const;

    // Result check.
    std::string MakeMaxPowerCheckString() const;
    std::string MakeMaxAttrCheckString() const;

    // Built by the kinds.
    virtual void BuildBeforeAttribute() {}
    // This version only raises the recorded peaks to the current Attr. An override must see to the
    // peaks as well, since the check strings are made from them.
    virtual void BuildBaseAttribute();
    // Also zeroes the common cooldown, so a caller that wants one sets it afterwards, as OnBirth
    // does.
    virtual void ResetHPMP();

    // Shared builds of the kinds.
    void AddPlayerNormalAttack(int work);
    void AddNPCNormalAttack(int growthkind);
    void AddPetNormalAttack(int growthkind);
    std::shared_ptr<EquipItem> MakeEquip(int equipid) const;
    void WearEquip(const std::shared_ptr<EquipItem>& equip, bool canreplace);
    // Attr from BaseAttr with the buff sums, within the caps of the kind.
    enum class AttrCaps { Player, Pet, None };
    void BuildCappedAttribute(AttrCaps caps);
    static void SetAttrLimitValue(ActorAttr& attr, AttrCaps caps);

    // The collectors of battle buffs. Each skips non-battle buffs, which the role's vector already holds, and buffs
    // that an earlier source gave, so the first source of a buff wins.
    static void CombineBuffListBeSkill(std::vector<BuffAddDB>& c, const std::vector<int>& skillIds);
    static void CombineBuffListHelper(std::vector<BuffAddDB>& c, const UserHelperEquipList* team);
    static void CombineBuffListEquip(std::vector<BuffAddDB>& c, const UserEquipEquipList* worn);
    static void CombineBuffListSuit(std::vector<BuffAddDB>& c, const UserAttrSuitCalc* suits);
    static void CombineBuffListConstellation(std::vector<BuffAddDB>& c, const UserStarSoulEquipList* stars);
    static void CombineBuffListPotencyData(std::vector<BuffAddDB>& c, const UserPotencyData* potency);

    // Not owned, and null once ReleaseBattleLinks has run, so code that can run late must test it.
    GameDungeon* Dungeon = nullptr;
    // The current values, indexed by attribute number. MaxHP and MaxMP read it live, so a change
    // here moves both limits at once without touching the current hit points or mana.
    ActorAttr Attr;
    ActorAttr BaseAttr;
    ActorAttr BaseAttrEx;
    int AttrGrowthKind = 0;
    int AttrTransKind = 0;
    UserEquipEquipList EquipList;
    // Made in the constructor and used without a null test by the state and threat getters, so it
    // must not be reset while the fighter lives.
    std::unique_ptr<ActorBuffManager> BuffMgr;
    int Level = 0;
    int ClassType = 0;
    int ActorIndex = -1;
    ActorDanger mADanger;
    DungeonAIManager AIMgr;
    bool IsInitOver = false;
    // Makes MakeMarkAsDie act once; it is separate from IsDieOrQuit, which looks at the hit
    // points.
    bool IsMarkAsDie = false;
    std::unique_ptr<ActorSkillScriptHandler> SkillHandler;
    std::optional<std::vector<int>> CurTempleSkills;
    bool IsLockHelperSkill = false;
    std::vector<std::unique_ptr<IDungeonActorScripts>> mAppends;

protected:
    void OnHandleSkillOver(ActorSkillInfo& skill);
    ActorPtr Self() { return shared_from_this(); }

    // The highest value seen of each attribute, raised by BuildBaseAttribute.
    ActorAttr mMaxAttr;
    // Must stay declared before mDunActorKey. Members are set in the order of declaration, and
    // this one reads the key's first character before the key is moved away.
    char16_t mCampFlag;
    std::string mDunActorKey;
    // Starts at 1, so a fighter does not look dead before ResetHPMP fills it.
    int mCurHP = 1;
    int m_MaxInjuryFromOneAttack = 0;
    int mCurMP = 0;
    // The timers are in milliseconds and keep falling below zero, so ready means zero or less; a
    // test for exactly 0 would miss it.
    int mPubCD = 0;
    int mStiffness = 0;
    // The high start keeps a fighter idle and out of target selection until OnBirth sets the real
    // time.
    int mBirthTime = 99999;
    int mDieToDisappear = DieToDisappearTime;
    float mPVPDamageRate = 1;
    SkillCheckData mSkillCheckData;
    bool mIsPrepareOK = false;
    // Milliseconds until the next mana gain.
    int mAddMPCount = 1000;
    // Owns the skills. Each sits behind its own pointer, so those given out by AddSkill and
    // FindSkill stay valid when the list grows.
    std::vector<std::unique_ptr<ActorSkillInfo>> mAllSkills;
    // Points into mAllSkills and owns nothing. Change it through SetCurSkill, or the old skill
    // ends without a cooldown.
    ActorSkillInfo* mCurSkill = nullptr;
};

// Defined here because the key comparison and the cast need the complete DungeonActor, which
// GameDungeon's own declarations can do without.
template <class T>
std::shared_ptr<T> GameDungeon::SearchActor(std::string_view key, const ActorList* list) const {
    if (!list) {
        // Without a list camp A is searched before camp B, so a key held in both finds the fighter
        // of A.
        if (auto found = SearchActor<T>(key, &mListA)) return found;
        return SearchActor<T>(key, &mListB);
    }
    for (const ActorPtr& actor : *list) {
        if (!actor || actor->DunActorKey() != key) continue;
        // A fighter with the right key but another type does not end the search; the walk goes on
        // and may end in null.
        if (auto typed = std::dynamic_pointer_cast<T>(actor)) return typed;
    }
    return nullptr;
}

}  // namespace QZ::Game
