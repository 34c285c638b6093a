/*
 * Drives skills through their life on a fighter: being chosen, pulsing while held, paying mana,
 * and cooling down. Each test pushes its own skill rows and adds them to a fighter. Time then
 * passes through BaseUpdate, UpdateForSkill names the skill that is due, and the dungeon's
 * OnTryUseSkill carries it out. The expected counts depend on that order within a frame.
 */
#include "tests/battle/BattleFixture.h"

namespace QZ::Game {
namespace {

class Skills : public BattleTest {
protected:
    // Adds a skill row with just these cells and gives its id, the number AddSkill takes.
    int Skill(std::string_view key, TestTables::Cells cells) { return Push(TableDef::SKILL, key, cells); }

    // Frames of 100 ms with one fighter, as the battle drives it; gives the number of pulses.
    int Pulses(DungeonActor& actor, ActorSkillInfo& skill, int frames) {
        int pulses = 0;
        for (int i = 0; i < frames; ++i) {
            actor.BaseUpdate(100);
            // UpdateForSkill gives the skill in a frame where it is due, at its start or at a
            // later pulse of its hold. OnTryUseSkill must follow in the same frame, as it is what
            // carries the pulse out.
            if (actor.UpdateForSkill() == &skill) {
                ++pulses;
                dungeon.OnTryUseSkill(&actor, &skill);
            }
        }
        return pulses;
    }

    GameDungeon dungeon{0};
};

TEST_F(Skills, AHeldSkillPulsesOverItsHoldTimeAndCoolsDownOnlyWhenOver) {
    struct Case {
        int Duration;
        int Interval;
        int Pulses;
    };
    // One pulse comes at the start and one more after each full interval, the end of the hold
    // included: 1 + Duration / Interval in whole numbers. So 99/1000 gives 1, 1000/1000 gives 2,
    // and 2500/1000 gives 3, at 0, 1000 and 2000 ms.
    for (const Case c : {Case{99, 1000, 1}, Case{100, 100, 2}, Case{1000, 1000, 2}, Case{2500, 1000, 3}}) {
        SCOPED_TRACE(c.Duration);
        // The duration is part of the key, so each case gets a row of its own.
        const int id = Skill("技能_持续" + std::to_string(c.Duration),
                             {{TABSkill::Target, static_cast<int>(SKILLTarget::自身释放)},
                              {TABSkill::Duration, c.Duration},
                              {TABSkill::Interval, c.Interval},
                              {TABSkill::Cost, 10},
                              {TABSkill::CD, 100000}});
        const auto actor = Fighter("AU000" + std::to_string(c.Pulses));
        actor->Ready(1000, 100);
        ActorSkillInfo& skill = *actor->AddSkill(id);
        // The cool-down of 100 seconds outlasts the 40 frames, so no second use can add pulses to
        // the count.
        EXPECT_EQ(Pulses(*actor, skill, 40), c.Pulses);
        EXPECT_EQ(skill.State, ActorSkillState::Over);
        // The use is counted once, however many pulses it had.
        EXPECT_EQ(actor->GetSkillCheckData().UseSkillDataDic.Get<int>(skill.SInfo->SKey), 1);
        EXPECT_EQ(actor->MP(), 100 - 10 + 4 * 2);  // paid once; 2 a second come back over the four seconds
    }
}

TEST_F(Skills, ThePlayersKindAsksForTheCutInOnceAsASkillStarts) {
    std::vector<std::pair<std::string, int>> shown;
    Battle().ShowUseSkillView = [&](const std::string& actorKey, int skillId) {
        shown.emplace_back(actorKey, skillId);
    };
    const int held = Skill("技能_雷鸣", {{TABSkill::Target, static_cast<int>(SKILLTarget::自身释放)},
                                         {TABSkill::Duration, 2500},
                                         {TABSkill::Interval, 1000},
                                         {TABSkill::CD, 100000}});
    const auto player = Fighter("AU0001");
    // Just this fighter has the flag set; the other one runs the same skill with the same three
    // pulses.
    player->CutIn = true;
    player->Ready(1000);
    EXPECT_EQ(Pulses(*player, *player->AddSkill(held), 40), 3);
    const auto other = Fighter("BU0001");
    other->Ready(1000);
    EXPECT_EQ(Pulses(*other, *other->AddSkill(held), 40), 3);
    // Three pulses leave a single entry, so the cut-in belongs to the start of the skill and not
    // to its pulses.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{{"AU0001", held}}));
}

TEST_F(Skills, CooldownsScaleWithAttackSpeedAndTheSharedOneIsAtLeast800) {
    const int id = Skill(
        "技能_快",
        {{TABSkill::Target, static_cast<int>(SKILLTarget::自身释放)}, {TABSkill::CD, 3000}, {TABSkill::PubCD, 300}});
    const auto actor = Fighter("AU0001");
    // With attribute 13 at 100 the cool-down of 3000 comes through unscaled.
    actor->Attr.Set(13, 100);
    ActorSkillInfo& skill = *actor->AddSkill(id);
    EXPECT_EQ(Pulses(*actor, skill, 1), 1);
    EXPECT_EQ(skill.CDmsec, 3000);
    // The row asks for 300, which is raised to the floor of 800.
    EXPECT_EQ(actor->PubCDmsec(), 800);
    // One millisecond short of 3000 still blocks the skill; the next one frees it.
    actor->UpdateSkillCD(2999);
    EXPECT_FALSE(skill.CanUse());
    actor->UpdateSkillCD(1);
    EXPECT_TRUE(skill.CanUse());
}

// A held skill whose target is gone at its first pulse still costs its mana and runs, but it ends: left in its hold
// as a dropped skill, it would never cool down and be lost for the rest of the battle.
TEST_F(Skills, AHeldSkillThatLostItsTargetEndsAndCoolsDown) {
    const int id = Skill("技能_连斩", {{TABSkill::Target, static_cast<int>(SKILLTarget::单个敌人)},
                                       {TABSkill::Duration, 1200},
                                       {TABSkill::Interval, 300},
                                       {TABSkill::Cost, 10},
                                       {TABSkill::CD, 1000}});
    const auto actor = Fighter("AU0001");
    actor->Attr.Set(13, 100);
    actor->Ready(1000, 50);
    const auto enemy = Fighter("BM0001");
    dungeon.AddToListA(1, actor);
    dungeon.AddToListB(1, enemy);
    ActorSkillInfo& skill = *actor->AddSkill(id);
    // The skill has to be chosen while the enemy lives. The enemy dies between this choice and the
    // pulse, which is the case under test.
    ASSERT_EQ(actor->UpdateForSkill(), &skill);

    enemy->SetHP(0);
    Draws({Roll(0, 100)});  // no target by AI: a random pick among no allies
    dungeon.OnTryUseSkill(actor.get(), &skill);
    EXPECT_EQ(actor->MP(), 40);
    // Neither the hold of 1200 ms nor its later pulses are waited for: the skill is released at
    // once and its cool-down starts at the full 1000.
    EXPECT_EQ(actor->CurSkill(), nullptr);
    EXPECT_EQ(skill.State, ActorSkillState::Over);
    EXPECT_EQ(skill.CDmsec, 1000);
    actor->UpdateSkillCD(1000);
    EXPECT_TRUE(skill.CanUse());
}

TEST_F(Skills, ChoiceFollowsTheListAndItsConditions) {
    const int self = static_cast<int>(SKILLTarget::自身释放);
    const int first = Skill("技能_一", {{TABSkill::Target, self}, {TABSkill::Cost, 30}});
    const int second = Skill("技能_二", {{TABSkill::Target, self}});
    const int silenced = Skill("技能_禁", {{TABSkill::Target, self}, {TABSkill::NoState, 4}});
    const int passive = Skill(
        "技能_被动", {{TABSkill::Target, static_cast<int>(SKILLTarget::被动技能)}, {TABSkill::BeBuff, "被动_坚韧"}});
    Push(TableDef::BUFF, "被动_坚韧", {{TABBuff::Attr, "1,6,100"}});
    const auto actor = Fighter("AU0001");
    // A passive skill never joins the list, so AddSkill gives null, but its buff is applied at
    // once: the row's "1,6,100" shows up as a fixed 100 on attribute 6.
    EXPECT_EQ(actor->AddSkill(passive), nullptr);
    EXPECT_EQ(actor->BuffMgr->BuffAttr().Fixed(6), 100);
    EXPECT_EQ(actor->AddSkill(0), nullptr);

    actor->AddSkill(silenced);
    actor->AddSkill(first);
    actor->AddSkill(second);
    // Adding a skill twice gives back the entry already held. It sits at index 1, behind the
    // silenced one, because the list keeps the order of adding.
    EXPECT_EQ(actor->AddSkill(first), actor->SkillList()[1].get());

    // The buff's state 4 matches the NoState 4 of the skill at the head of the list, which bars
    // that skill while the buff lasts.
    Push(TableDef::BUFF, "沉默", {{TABBuff::State, 4}});
    actor->BuffMgr->AddBuff("沉默");
    EXPECT_EQ(actor->SearchSelectUseSkill()->SkillID, second);  // silenced, and too little mana for the first
    // Exactly 30 mana is enough for a cost of 30, and the first skill stands before the second in
    // the list, so it wins now.
    actor->Ready(1000, 30);
    EXPECT_EQ(actor->SearchSelectUseSkill()->SkillID, first);
}

}  // namespace
}  // namespace QZ::Game
