/*
 * Sends skill effects and single attacks through a battle of three against three and checks when
 * they land, whom immunity spares and who hears of a hit. The caster is the middle fighter of camp
 * A; its skills and rows are written by each test. Delayed effects run as routines, so a test has
 * to move the clock and resume the frame before it looks at the results. The recording scene gives
 * the hits to compare.
 */
#include "platform/routines/Time.h"
#include "tables/codecs/BlobCodec.h"
#include "tables/codecs/BlobRecords.h"
#include "tests/battle/BattleFixture.h"

namespace QZ::Game {
namespace {

constexpr int kPlainHit = static_cast<int>(DamageAccept::不可闪避) | static_cast<int>(DamageAccept::不可浮动) |
                          static_cast<int>(DamageAccept::不可暴击) | static_cast<int>(DamageAccept::不可抵消);

class Effects : public BattleTest {
protected:
    Effects() {
        for (int i = 0; i < 3; ++i) dungeon.AddToListA(i, Fighter("AU000" + std::to_string(i)));
        for (int i = 0; i < 3; ++i) dungeon.AddToListB(i, Fighter("BM000" + std::to_string(i)));
        dungeon.RefreshActorIndex();
    }
    DungeonActor& A(int slot) { return *dungeon.ListA()[slot]; }
    DungeonActor& B(int slot) { return *dungeon.ListB()[slot]; }
    // Time goes on before each frame is resumed, so the routines see the new time. The margin of
    // 0.001 keeps rounding from adding a step: 0.25 s makes five steps of 0.05, not six.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds - 0.001f; t += 0.05f) {
            platform::Time::Advance(0.05f);
            platform::Scheduler::Resume(platform::Routine::Moment::Frame);
        }
    }
    // Each skill belongs to the middle fighter of camp A, so handle its effects on A(1).
    ActorSkillInfo& Skill(std::string_view key, int target) {
        return *A(1).AddSkill(Push(TableDef::SKILL, key, {{TABSkill::Target, target}}));
    }

    GameDungeon dungeon{0};
};

TEST_F(Effects, ImmunityShowsAtTheEffectDelayAndTheHitLandsAtTheDamageDelay) {
    Push(TableDef::SKILLEFF, "效果_雷",
         {{TABSkillEff::Kind, static_cast<int>(DamageKind::魔法伤害)},
          {TABSkillEff::DmgCalc, "40"},
          {TABSkillEff::DmgAccept, kPlainHit},
          {TABSkillEff::ShowEff, "300|hit_bolt|BeAttack|500|"}});
    Push(TableDef::BUFF, "镜壁", {{TABBuff::Immune, static_cast<int>(DamageImmuneState::群体攻击免疫)}});
    B(1).BuffMgr->AddBuff("镜壁");
    ActorSkillInfo& skill = Skill("技能_雷", static_cast<int>(SKILLTarget::所有敌人));
    skill.AutoSelectSkillTarget(&A(1));
    A(1).HandleSkillEffect(&skill, "效果_雷");
    Seconds(0.25f);
    EXPECT_TRUE(mScene.Hits.empty());
    Seconds(0.1f);
    // At 350 ms the one hit shown is the immune one, while the other two enemies have lost nothing
    // yet.
    ASSERT_EQ(mScene.Hits.size(), 1u);
    EXPECT_EQ(mScene.Hits[0].ResultKind, SkillResultKind::immune);
    EXPECT_EQ(mScene.Hits[0].Target.get(), &B(1));
    Seconds(0.1f);
    EXPECT_EQ(B(0).HP(), 1000);
    Seconds(0.1f);
    EXPECT_EQ(B(0).HP(), 960);
    EXPECT_EQ(B(1).HP(), 1000);
    EXPECT_EQ(B(2).HP(), 960);
}

TEST_F(Effects, HealsAreNeverImmuneAndDebuffsSkipTheImmuneWithoutARoll) {
    Push(TableDef::BUFF, "状态_冰冻",
         {{TABBuff::Flag, static_cast<int>(BUFFKind::减益BUFF)},
          {TABBuff::State, static_cast<int>(ActorState::冰冻状态)}});
    Push(TableDef::BUFF, "圣佑",
         {{TABBuff::Immune,
           static_cast<int>(DamageImmuneState::异常状态免疫) | static_cast<int>(DamageImmuneState::单体攻击免疫)}});
    Push(TableDef::SKILLEFF, "效果_冰", {{TABSkillEff::Buffs, "状态_冰冻"}});
    Push(TableDef::SKILLEFF, "效果_疗",
         {{TABSkillEff::Kind, static_cast<int>(DamageKind::治疗)},
          {TABSkillEff::DmgCalc, "30"},
          {TABSkillEff::DmgAccept, kPlainHit}});
    B(0).BuffMgr->AddBuff("圣佑");
    // Leaves room for the heal at the end, which could not be seen on a fighter at full HP.
    B(0).SetHP(500);
    B(1).Attr.Set(32, 200);  // 抗冰: resists every time

    ActorSkillInfo& skill = Skill("技能_冰", static_cast<int>(SKILLTarget::单个敌人));
    skill.Targets = {dungeon.ListB()[0]};
    A(1).HandleSkillEffect(&skill, "效果_冰");  // immune to the state: no roll
    EXPECT_FALSE(B(0).StateHasAny(static_cast<int>(ActorState::冰冻状态)));
    skill.Targets = {dungeon.ListB()[1]};
    // Against a resistance of 200 a roll of 99 out of 100 fails; the roll of 0 further down,
    // against the plain enemy, freezes it.
    Draws({Roll(99, 100)});
    A(1).HandleSkillEffect(&skill, "效果_冰");
    EXPECT_FALSE(B(1).StateHasAny(static_cast<int>(ActorState::冰冻状态)));
    skill.Targets = {dungeon.ListB()[2]};
    Draws({Roll(0, 100)});
    A(1).HandleSkillEffect(&skill, "效果_冰");
    EXPECT_TRUE(B(2).StateHasAny(static_cast<int>(ActorState::冰冻状态)));

    // A heal aimed by code 501 at an enemy immune to single attacks still lands.
    A(1).HandleSkillEffect(&skill, "501:效果_疗");
    // The skill itself still aims at slot 2, so only the code can have led the heal to slot 0: 500
    // + 30 = 530.
    EXPECT_EQ(B(0).HP(), 530);
}

// Who hears a hit: the hit one and the attacker, each side as teammates, and each as the other's enemy.
TEST_F(Effects, AHitRaisesTheTriggersOfEveryViewpoint) {
    FreeDraws = true;
    // The cap of 9 lets a trigger that fires twice show up as 2 layers; with a cap of 1 it would
    // pass unseen.
    Push(TableDef::BUFF, "标记", {{TABBuff::MaxCount, 9}});
    Push(TableDef::SKILLEFF, "效果_标记", {{TABSkillEff::Buffs, "标记"}});
    const auto listen = [&](DungeonActor& owner, AtkTriggerWho who) {
        BuffTakeSkillEffect take;
        take.TriggerWho = who;
        take.Trigger = AtkTrigger::攻击命中;
        take.Target = AtkTriggerTarget::触发自身;
        // The full range of the draw, so a listener fires whatever the free stream gives.
        take.RandomVal = 100000;
        take.EffSys = "效果_标记";
        GameTableByteFieldList<BuffTakeSkillEffect> list;
        list.List = {take};
        // Fighter and viewpoint both go into the key, so two listeners on one fighter are two
        // buffs and neither stacks on the other.
        const std::string key = "听_" + owner.DunActorKey() + std::to_string(static_cast<int>(who));
        Push(TableDef::BUFF, key, {{TABBuff::ATKTrigger, list.ToBytesArr()}});
        owner.BuffMgr->AddBuff(key);
    };
    listen(A(1), AtkTriggerWho::自身被攻击);
    listen(A(1), AtkTriggerWho::队友被攻击);  // not for its own hit
    listen(B(0), AtkTriggerWho::自身攻击);
    listen(B(0), AtkTriggerWho::队友攻击);  // not for its own attack
    listen(A(0), AtkTriggerWho::队友被攻击);
    listen(A(2), AtkTriggerWho::敌人攻击);
    listen(B(1), AtkTriggerWho::队友攻击);
    listen(B(2), AtkTriggerWho::敌人被攻击);

    // B(0) hits A(1), and the attack is handed to the one being hit.
    AttackData hit(1, AttackSource::Skill, dungeon.ListB()[0], dungeon.ListA()[1], DamageKind::物理伤害, 10, kPlainHit);
    A(1).Attack(hit, 0);
    const auto marks = [](const DungeonActor& actor) {
        const ActorBuffBase* mark = actor.BuffMgr->GetBuff(QZBase::StringEx::ToInt("标记"));
        return mark ? mark->CurCount() : 0;
    };
    // These two carry two listeners each, so one mark means that the teammate listener stayed
    // silent about its own hit or attack.
    EXPECT_EQ(marks(A(1)), 1);
    EXPECT_EQ(marks(B(0)), 1);
    EXPECT_EQ(marks(A(0)), 1);
    EXPECT_EQ(marks(A(2)), 1);
    EXPECT_EQ(marks(B(1)), 1);
    EXPECT_EQ(marks(B(2)), 1);
}

TEST_F(Effects, WithoutAScenePulsesApplyNothing) {
    Push(TableDef::SKILLEFF, "效果_冰", {{TABSkillEff::Buffs, "状态_冰冻"}});
    Push(TableDef::BUFF, "状态_冰冻", {{TABBuff::State, static_cast<int>(ActorState::冰冻状态)}});
    ActorSkillInfo& skill = Skill("技能_冰", static_cast<int>(SKILLTarget::单个敌人));
    skill.Targets = {dungeon.ListB()[0]};
    // No draws are scripted here, so the test also fails if a roll is made for the buff without a
    // scene.
    Battle().Scene = nullptr;
    A(1).HandleSkillEffect(&skill, "效果_冰");
    EXPECT_FALSE(B(0).StateHasAny(static_cast<int>(ActorState::冰冻状态)));
    Battle().Scene = &mScene;
}

}  // namespace
}  // namespace QZ::Game
