/*
 * Drives single hits through Attack with the random draws fixed in advance, and checks the hit
 * points left and the result put on show. Hit builds an attack on the fixture's target, and Shown
 * reads back the last one the scene kept. Draws have to be listed in the order in which the steps
 * use them: hit, luck, crit. A step shut off by an accept flag gets no draw in the list. The last
 * two tests call the chance, cooldown, resistance and formula methods directly.
 */
#include "battle/actors/AttackData.h"
#include "tests/battle/BattleFixture.h"

namespace QZ::Game {
namespace {

constexpr int kSkill = 42;

class HitRules : public BattleTest {
protected:
    HitRules() : attacker(Fighter("AU0001")), target(Fighter("BM0001", 1000)) {}

    // Without an attacker there are no attributes behind the attack, which the miss test uses to
    // bring the hit value down to 0.
    AttackData Hit(DamageKind kind, int damage, int accept = 0, bool withAttacker = true) {
        return AttackData(9, AttackSource::Skill, withAttacker ? attacker : nullptr, target, kind, damage, accept);
    }
    // Needs at least one kept hit, as back() on an empty list is undefined. After an attack that
    // shows nothing it still gives the one before.
    const ActorSkillEffShowData& Shown() const { return mScene.Hits.back(); }

    std::shared_ptr<TestFighter> attacker;
    std::shared_ptr<TestFighter> target;
};

// Every step of a physical hit, with the figures worked out by hand in single precision:
// bonus 20 % → 120; luck 0.9 + 0.5 × 0.1 = 0.95 → 114; defence 300 against attack 100, ratio 0.5 → 57;
// a crit roll of 0 succeeds at chance 0 → 114; 10 % damage reduction → trunc(0.9 × 114) = 102;
// a 50 % mana shield would take 51, but only 30 mana is left → 72, and the mana is gone.
TEST_F(HitRules, APhysicalHitPassesEveryStepInOrder) {
    attacker->Attr.Set(10, 100);  // 命中
    attacker->Attr.Set(8, 100);   // 物攻
    attacker->Attr.Set(43, 20);   // 攻击加成
    target->Attr.Set(11, 100);    // 闪避
    target->Attr.Set(9, 300);     // 物防
    target->Attr.Set(42, 10);     // 伤害减免
    target->Attr.Set(44, 50);     // 魔法抵消
    target->Attr.Set(7, 100);
    target->SetMP(30);

    // A roll succeeds at or below its chance, which is why 0 passes even a crit chance of 0.
    Draws({Roll(99, 100), 0.5, Roll(0, 100)});  // hit, luck, crit
    // Attack works on this very object: 100 goes in, and hit.Damage reads 72 afterwards.
    AttackData hit = Hit(DamageKind::物理伤害, 100);
    target->Attack(hit, kSkill);

    EXPECT_EQ(hit.Damage, 72);
    EXPECT_EQ(target->HP(), 1000 - 72);
    EXPECT_EQ(target->MP(), 0);
    EXPECT_EQ(target->Stiffness(), 200);
    EXPECT_EQ(target->MaxInjuryFromOneAttack(), 72);
    EXPECT_EQ(Shown().ResultKind, SkillResultKind::crit);
    EXPECT_EQ(Shown().Damage, 72);
}

TEST_F(HitRules, DefenceCritAndShieldEdges) {
    struct Case {
        const char* Name;
        DamageKind Kind;
        int Damage;
        int Accept;
        int Defence;
        // An initializer_list does not own its numbers. Their arrays live as long as `cases`,
        // because they are written directly in its braces; a Case copied to somewhere that
        // outlives it would point at nothing.
        std::initializer_list<double> Draws;
        int Expected;
        SkillResultKind Result;
    };
    const int noSpread = static_cast<int>(DamageAccept::不可浮动);
    const int noCrit = static_cast<int>(DamageAccept::不可暴击);
    const int noDodge = static_cast<int>(DamageAccept::不可闪避);
    // With attack 100 against defence 300 the ratio is 0.5: 100 becomes 50, and 1 becomes less
    // than a whole point but still costs 1. The rows with 不可抵消 skip that ratio, and a crit doubles
    // 100 to 200. 必定暴击 needs no roll, so its list of draws is empty.
    const Case cases[] = {
        {"defence three times the attack halves",
         DamageKind::物理伤害,
         100,
         noCrit | noSpread | noDodge,
         300,
         {},
         50,
         SkillResultKind::normal},
        {"a hit defended to nothing shows 1",
         DamageKind::物理伤害,
         1,
         noCrit | noSpread | noDodge,
         300,
         {},
         1,
         SkillResultKind::defense},
        {"no offsetting: crit only on a roll of 0",
         DamageKind::物理伤害,
         100,
         noSpread | noDodge | static_cast<int>(DamageAccept::不可抵消),
         300,
         {Roll(1, 100)},
         100,
         SkillResultKind::normal},
        {"a deadly strike ignores defence",
         DamageKind::致命一击,
         100,
         noSpread | noDodge,
         300,
         {Roll(0, 100)},
         200,
         SkillResultKind::crit},
        {"always critical",
         DamageKind::魔法伤害,
         100,
         noSpread | noDodge | static_cast<int>(DamageAccept::不可抵消) | static_cast<int>(DamageAccept::必定暴击),
         0,
         {},
         200,
         SkillResultKind::crit},
    };
    attacker->Attr.Set(8, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts again from 1000 hit points, so what it lost can be read as 1000 − HP.
        target->Ready(1000);
        target->Attr.Set(9, c.Defence);
        Draws(c.Draws);
        AttackData hit = Hit(c.Kind, c.Damage, c.Accept);
        target->Attack(hit, 0);
        EXPECT_EQ(1000 - target->HP(), c.Expected);
        EXPECT_EQ(Shown().ResultKind, c.Result);
    }
}

TEST_F(HitRules, AMissEndsTheHitAndHitZeroStillLandsOnARollOfZero) {
    target->Attr.Set(11, 300);
    // One draw is enough, since a miss ends the hit before luck and crit.
    Draws({Roll(1, 100)});
    AttackData miss = Hit(DamageKind::物理伤害, 100, static_cast<int>(DamageAccept::不可触发效果), false);
    target->Attack(miss, 0);
    EXPECT_EQ(target->HP(), 1000);
    EXPECT_EQ(Shown().ResultKind, SkillResultKind::miss);

    Draws({Roll(0, 100), 0.0, Roll(99, 100)});  // hit, luck, crit
    AttackData hit = Hit(DamageKind::物理伤害, 100, 0, false);
    target->Attack(hit, 0);
    EXPECT_EQ(target->HP(), 1000 - 90);  // luck 0.9, no attacker: no defence ratio
}

TEST_F(HitRules, RaisesTicksAndRevival) {
    // Shuts off luck and crit; the tick further down adds the flags against dodge and defence.
    const int plain = static_cast<int>(DamageAccept::不可浮动) | static_cast<int>(DamageAccept::不可暴击);
    target->Ready(980);
    // Attribute 6 is the maximum of the hit points and leaves room for 20 here. The heal is still
    // shown in full, and as −50, since what raises hit points is shown as a negative number.
    target->Attr.Set(6, 1000);
    AttackData heal = Hit(DamageKind::治疗, 50, plain);
    target->Attack(heal, 0);
    EXPECT_EQ(target->HP(), 1000);
    EXPECT_EQ(Shown().Damage, -50);

    target->Ready(200);
    // A tick does not kill: 500 against 200 hit points leaves 1, while the figure on show stays
    // 500.
    AttackData tick(9, AttackSource::DHOT, nullptr, target, DamageKind::魔法伤害, 500,
                    plain | static_cast<int>(DamageAccept::不可闪避) | static_cast<int>(DamageAccept::不可抵消));
    target->Attack(tick, 0);
    EXPECT_EQ(target->HP(), 1);
    EXPECT_EQ(Shown().Damage, 500);

    // The count is compared because Shown would still return the tick if the revival of a living
    // fighter shows nothing.
    const std::size_t shown = mScene.Hits.size();
    AttackData reviveLiving = Hit(DamageKind::复活治疗, 300, plain);
    target->Attack(reviveLiving, 0);
    EXPECT_EQ(mScene.Hits.size(), shown);

    target->SetHP(0);
    AttackData revive = Hit(DamageKind::复活治疗, 300, plain);
    target->Attack(revive, 0);
    EXPECT_EQ(target->HP(), 300);
    EXPECT_EQ(Shown().Damage, -300);
}

// The factor between fighters that are not monsters damps an ally's heal too, but not one's own.
TEST_F(HitRules, ThePlayerFactorScalesHealsBetweenFighters) {
    Push(TableDef::PARAMETER, "PVP伤害衰减系数", {{TABParameter::DBType, "FLOAT"}, {TABParameter::Data, "0.5"}});
    const auto healer = Fighter("AU0002");
    const auto ally = Fighter("AU0003", 100);
    ally->Attr.Set(6, 1000);
    const int plain = static_cast<int>(DamageAccept::不可浮动) | static_cast<int>(DamageAccept::不可暴击);
    // 100 × 0.5 = 50 takes the ally from 100 to 150. Its own heal below counts in full and ends at
    // 250.
    AttackData heal(9, AttackSource::Skill, healer, ally, DamageKind::治疗, 100, plain);
    ally->Attack(heal, 0);
    EXPECT_EQ(ally->HP(), 150);
    AttackData own(9, AttackSource::Skill, ally, ally, DamageKind::治疗, 100, plain);
    ally->Attack(own, 0);
    EXPECT_EQ(ally->HP(), 250);
}

TEST_F(HitRules, ChancesCooldownsAndResistance) {
    Draws({Roll(50, 100), Roll(51, 100)});
    EXPECT_TRUE(DungeonActor::IfHitTarget(100, 0, 300));  // chance 50: a roll of 50 lands
    EXPECT_FALSE(DungeonActor::IfHitTarget(100, 0, 300));

    int cd = 3000;
    int pubcd = 300;
    // Both times are changed in place. At 250 they are halved, 3000 to 1500 and 300 to 150; at 0
    // the speed lengthens them instead, 1000 to 1500, so cd is set anew before the second call.
    attacker->Attr.Set(13, 250);
    attacker->CalcCDByAttackSpeed(cd, pubcd);
    EXPECT_EQ(cd, 1500);
    EXPECT_EQ(pubcd, 150);
    attacker->Attr.Set(13, 0);
    cd = 1000;
    attacker->CalcCDByAttackSpeed(cd, pubcd);
    EXPECT_EQ(cd, 1500);

    target->Attr.Set(31, 100);  // 抗晕: resists below 50
    // Resistance needs a roll strictly below 50, unlike a hit, which lands on 50 itself. The last
    // call has a 0 ready and still does not resist, because its mask holds another state besides
    // the stun.
    Draws({Roll(49, 100), Roll(50, 100), Roll(0, 100)});
    EXPECT_TRUE(target->CheckStateDefence(static_cast<int>(ActorState::眩晕状态)));
    EXPECT_FALSE(target->CheckStateDefence(static_cast<int>(ActorState::眩晕状态)));
    EXPECT_FALSE(target->CheckStateDefence(static_cast<int>(ActorState::眩晕状态) | 2));
}

TEST_F(HitRules, FormulasReadTheirSides) {
    attacker->Attr.Set(8, 200);
    target->Attr.Set(9, 50);
    // A bare number reads the attacker's attribute and one with # the target's: 200 × 1.5 − 50 ×
    // 0.5 + 100 = 375.
    const DamageCalcAnalyze formula("8*1.5+#9*-0.5+100");
    EXPECT_EQ(formula.CalcDamage(attacker.get(), target.get()), 375);
    // Over time and in slots every term reads the holder itself.
    attacker->Attr.Set(9, 10);
    // #9 now comes from the attacker as well, so its 10 gives −5 where the target's 50 gave −25.
    EXPECT_EQ(formula.CalcDamageDHOT(attacker.get()), 300 - 5 + 100);
    EXPECT_EQ(DamageCalcAnalyze("oops*2+x").CalcDamage(attacker.get(), target.get()), 0);
    EXPECT_EQ(DamageCalcAnalyze("").Terms().size(), 0u);

    AtkTriggerData td;
    td.EffInitiator = attacker;
    td.EffAccepter = target;
    td.Damage = 400;
    // 1003 stands for the damage that set off the trigger: 400 × 0.15 = 60, plus the accepter's
    // 50.
    EXPECT_EQ(DamageCalcAnalyze("1003*0.15+#9*1").CalcAtkTriggerDamage(td), 60 + 50);
}

}  // namespace
}  // namespace QZ::Game
