/*
 * Checks the battle against a world boss whose hit points may exceed what a fighter can hold. The
 * fixture writes the parameter rows first, because a fight reads them as it is set up, then starts
 * the dungeon from a push message and has the boss born by hand. Damage is made by setting the
 * boss's hit points and running one step of tracking, which raises the running total and may use
 * up a milestone.
 */
#include "battle/modes/GameDungeonWorldBoss.h"
#include "tests/battle/modes/ModeTest.h"

namespace QZ::Game {
namespace {

class WorldBoss : public ModeTest {
protected:
    WorldBoss() {
        mTables.Push(TableDef::NPC, "世界魔头_测试", {{TABNPC::Level, 40}});
        Rate("0.0001");
    }

    // Sets the share of the boss's life that one hit may take. It acts on fights started
    // afterwards.
    void Rate(std::string_view rate) {
        mTables.Push(TableDef::PARAMETER, "世界BOSS_单次承受伤害占血量比例",
                     {{TABParameter::DBType, "FLOAT"}, {TABParameter::Data, std::string(rate)}});
    }

    // A battle against a boss of those hit points, born.
    std::shared_ptr<GameDungeonWorldBoss> Fight(std::int64_t hp, std::int64_t tolhp, std::string awards = "") {
        if (!awards.empty())
            mTables.Push(TableDef::PARAMETER, "伤害奖励_测试",
                         {{TABParameter::DBType, "DMGDROP"}, {TABParameter::Data, awards}});
        // Kept in the fixture so that a test can compare it with the copy in the report.
        setup = {.BossKey = "boss",
                 .NPCID = ToInt("世界魔头_测试"),
                 .CurHP = hp,
                 .TolHP = tolhp,
                 .DmgAwards = awards.empty() ? "" : "伤害奖励_测试",
                 .RandomInt = 42};
        QZBase::MemoryStreamDic push;
        push.Set("DunKey", "boss_0_1");
        push.Set("WBDD", setup);
        auto dungeon = std::make_shared<GameDungeonWorldBoss>(0);
        dungeon->InitDataFromMsg(&push);
        // No battle loop runs here, so the birth is called directly.
        dungeon->Boss()->OnBirth();
        return dungeon;
    }

    // The boss down to `hp`, and one frame's tracking.
    static void Hurt(GameDungeonWorldBoss& dungeon, int hp) {
        dungeon.Boss()->SetHP(hp);
        bool a = false;
        bool b = false;
        // The call needs two flags to write to; their values play no part in these tests.
        dungeon.LateUpateForList(0, a, b);
    }

    // The damage figures still to be reached, in the order the dungeon keeps them.
    static std::vector<int> Milestones(const GameDungeonWorldBoss& dungeon) {
        std::vector<int> left;
        for (const auto& award : dungeon.DamageAwardList()) left.push_back(award.Dmg);
        return left;
    }

    static int ToInt(std::string_view key) { return QZBase::StringEx::ToInt(key); }

    WorldBossOpenDungeonData setup;
};

TEST_F(WorldBoss, HitPointsBeyondAFightersAreSaturatedAndTheSetUpGoesBackWhole) {
    // Both figures are above 2147483647, the most an int holds, so both end there.
    const auto dungeon = Fight(5'000'000'000, 9'000'000'000);
    EXPECT_EQ(dungeon->Boss()->HP(), std::numeric_limits<int>::max());
    EXPECT_EQ(dungeon->Boss()->MaxHP(), std::numeric_limits<int>::max());
    EXPECT_EQ(dungeon->ListB()[1], dungeon->Boss());
    EXPECT_EQ(dungeon->MaxNPCCount, 1) << "the boss alone is left to beat";

    const auto started = Fight(400'000, 1'000'000);
    EXPECT_EQ(std::pair(started->Boss()->HP(), started->Boss()->MaxHP()), std::pair(400'000, 1'000'000));
    // The damage is counted from the 400,000 the boss started with, not from its full million:
    // 400,000 - 399,000 = 1000.
    Hurt(*started, 399'000);
    const QZBase::KeyValues report = started->MakeDungeonOverParamList();
    const auto value = [&](std::string_view key) {
        // The result of the search is used unchecked, so the key asked for must be in the report.
        return std::ranges::find(report, std::string(key), &QZBase::KeyValue::Key)->Val;
    };
    EXPECT_EQ(report[4].Key, "TolDmg");
    EXPECT_EQ(value("TolDmg").Get<int>(), 1000);
    // The record goes back as it came, still with 400,000 as the current hit points.
    EXPECT_EQ(value("WBDD").Get<WorldBossOpenDungeonData>(), setup);
    EXPECT_EQ(std::ranges::find(report, std::string("UED"), &QZBase::KeyValue::Key), report.end());
}

TEST_F(WorldBoss, OneHitTakesAtMostItsShareOfTheBossButAlwaysSomething) {
    const auto big = Fight(1'000'000, 1'000'000);
    // The cap is 1,000,000 * 0.0001 = 100, shifted by 10 less the draw: a draw of 0 gives 110 and
    // one of 19 gives 91. A hit of 90 lies below the cap and passes unchanged.
    AppDraws({{0, 20}, {19, 20}});
    EXPECT_EQ(big->Boss()->MaxAcceptDamageForOne(500), 110);
    EXPECT_EQ(big->Boss()->MaxAcceptDamageForOne(500), 91);
    EXPECT_EQ(big->Boss()->MaxAcceptDamageForOne(90), 90);

    const auto small = Fight(50'000, 50'000);
    AppDraws({{19, 20}});
    // The cap is 50,000 * 0.0001 = 5, and 5 - 9 = -4 is raised to 1.
    EXPECT_EQ(small->Boss()->MaxAcceptDamageForOne(500), 1) << "a cap of 5 less 9 would heal";

    // The rate is held between 0.0001 and 0.1: 0.5 comes down, 0 goes up, and 0.01 stays.
    for (const auto& [rate, used] : {std::pair("0.5", 0.1f), {"0", 0.0001f}, {"0.01", 0.01f}}) {
        Rate(rate);
        EXPECT_FLOAT_EQ(Fight(1, 1)->Boss()->MaxAcceptDamageRate(), used) << rate;
    }
}

TEST_F(WorldBoss, MilestonesAreReachedOneAFrameLargestFirst) {
    // Given out of order to show that the list is sorted, largest first.
    const auto dungeon = Fight(10'000, 10'000, "100:掉落_丙|1000:掉落_甲|500:掉落_乙");
    EXPECT_EQ(Milestones(*dungeon), (std::vector<int>{1000, 500, 100}));
    // A total of 600 passes both 500 and 100, but one step takes only the larger; 100 has to wait
    // for a step in which the total grows again.
    Hurt(*dungeon, 9'400);
    EXPECT_EQ(Milestones(*dungeon), (std::vector<int>{1000, 100}));
    Hurt(*dungeon, 9'400);
    EXPECT_EQ(Milestones(*dungeon), (std::vector<int>{1000, 100})) << "only a growing total reaches one";
    Hurt(*dungeon, 9'500);
    EXPECT_EQ(dungeon->DamageOfWorldBoss(), 600) << "healing lowers nothing";
    // The total is now 1000, which passes 100 but only equals the 1000 milestone.
    Hurt(*dungeon, 9'000);
    EXPECT_EQ(Milestones(*dungeon), (std::vector<int>{1000}));
    Hurt(*dungeon, 8'998);
    EXPECT_EQ(Milestones(*dungeon), (std::vector<int>{})) << "1002 passes 1000";

    const auto exact = Fight(10'000, 10'000, "500:掉落_乙");
    Hurt(*exact, 9'500);
    EXPECT_EQ(Milestones(*exact), (std::vector<int>{500})) << "reaching it is not passing it";
}

TEST_F(WorldBoss, TheBossFallsWithoutDropsOrAKill) {
    const auto dungeon = Fight(100, 100);
    EXPECT_TRUE(dungeon->Boss()->GetDieDropList().empty());
    // A kill without a killer is accepted and leaves no entry in the kill list.
    dungeon->Boss()->OnThisBeKill(nullptr);
    EXPECT_TRUE(dungeon->KillNPCList().empty());
}

}  // namespace
}  // namespace QZ::Game
