/*
 * Checks how a target is chosen: by named selector scripts that fill a skill's target list, by the
 * AI chain that picks one enemy, and by the threat record the chain weighs. The fixture lines up
 * three enemies and three allies of 500 hit points each. Random selectors run on scripted draws,
 * so each expected pick is exact.
 */
#include "battle/ai/DungeonAIManager.h"
#include "battle/skills/ActorSkillScripts.h"
#include "tests/battle/BattleFixture.h"

namespace QZ::Game {
namespace {

class Selectors : public BattleTest {
protected:
    Selectors() {
        for (int i = 0; i < 3; ++i) {
            enemies.push_back(Fighter("BM000" + std::to_string(i), 500));
            enemies.back()->ActorIndex = i;
            allies.push_back(Fighter("AU000" + std::to_string(i), 500));
            allies.back()->ActorIndex = i;
        }
    }

    const ActorSkillScriptsBase& Script(std::string_view name) { return *ActorSkillScriptsFactory::Ins().Get(name); }
    ActorList Pick(std::string_view name, const ActorList& enemy, const ActorList& companion, bool* success = nullptr) {
        // The one skill is shared by all the calls of a test, so the targets of the call before
        // must go first.
        skill.Targets.clear();
        const bool ok = Script(name).AutoSelTarget(me.get(), enemy, companion, &skill);
        if (success) *success = ok;
        return skill.Targets;
    }

    std::shared_ptr<TestFighter> me = Fighter("AU0009");
    ActorList enemies;
    ActorList allies;
    ActorSkillInfo skill{0};
};

TEST_F(Selectors, EachNamedSelectorPicksByItsRule) {
    enemies[0]->SetHP(300);
    enemies[2]->SetHP(300);
    allies[1]->SetHP(100);
    std::static_pointer_cast<TestFighter>(allies[2])->Ready(900);
    const ActorList none;
    bool ok = false;

    EXPECT_EQ(Pick("选择血量最少敌人", enemies, allies), ActorList{enemies[0]});  // ties go to the earlier
    EXPECT_EQ(Pick("选择血量最多敌人", enemies, allies), ActorList{enemies[1]});
    EXPECT_EQ(Pick("选择血量最少队友", enemies, allies), ActorList{allies[1]});
    EXPECT_EQ(Pick("选择血量最多队友", enemies, allies), ActorList{allies[2]});
    EXPECT_EQ(Pick("血量最少", enemies, allies), ActorList{allies[1]});
    EXPECT_EQ(Pick("血量最多", enemies, allies), ActorList{allies[2]});
    EXPECT_EQ(Pick("全部目标", enemies, none, &ok), enemies);
    EXPECT_TRUE(Pick("全部目标", none, none, &ok).empty());
    EXPECT_TRUE(ok);  // success even with nothing: a chain stops there
    EXPECT_TRUE(Pick("顺序选择", enemies, allies, &ok).empty());
    EXPECT_FALSE(ok);

    // Drawing 2 out of 3 picks index 2.
    Draws({Roll(2, 3)});
    EXPECT_EQ(Pick("选择随机敌人", enemies, allies), ActorList{enemies[2]});
    // The first draw chooses the side: 50 of 100 gives the enemies, and the second draw then picks
    // index 1 of them. A first draw of 49 would give the allies.
    Draws({Roll(50, 100), Roll(1, 3)});
    EXPECT_EQ(Pick("随机选择", enemies, none), ActorList{enemies[1]});
    Draws({Roll(49, 100)});  // the empty ally list: no target half of the time
    EXPECT_TRUE(Pick("随机选择", enemies, none, &ok).empty());
    EXPECT_FALSE(ok);

    // With everyone dead both selectors find nobody, yet they report it differently: the random
    // one as a success, the lowest-hit-point one as a failure.
    for (const ActorPtr& enemy : enemies) enemy->SetHP(0);
    EXPECT_TRUE(Pick("选择随机敌人", enemies, allies, &ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(Pick("选择血量最少敌人", enemies, allies, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(ActorSkillScriptsFactory::Ins().Get("不存在"), nullptr);
}

TEST_F(Selectors, ListFillingNeverRepeatsAFighter) {
    enemies[1]->SetHP(100);
    ActorList list{enemies[0]};
    Script("全部目标").SelTargetToList(enemies, list);
    EXPECT_EQ(list, ActorList({enemies[0], enemies[1], enemies[2]}));
    // enemies[1] is the weakest and already listed, so the two scripts together add just the other
    // two, in index order.
    list = {enemies[1]};
    Script("血量最少").SelTargetToList(enemies, list);
    Script("顺序选择").SelTargetToList(enemies, list);
    EXPECT_EQ(list, ActorList({enemies[1], enemies[0], enemies[2]}));
}

TEST_F(Selectors, TheAIsChooseByThreatByWoundsAndByLane) {
    DungeonAIManager ais;
    ais.AddAI("默认AI");
    ais.AddAI("二级AI");
    ais.AddAI("三级AI");
    // A name without an AI adds nothing, which is why the list holds three after four calls.
    ais.AddAI("未知AI");
    ASSERT_EQ(ais.AIList().size(), 3u);
    me->ActorIndex = 2;
    const ActorSkillInfo& si = skill;

    EXPECT_EQ(ais.SelectActorOne(me.get(), &si, enemies), enemies[2].get());  // equal threat: same lane
    // From lane 5 the distances to lanes 0, 1 and 2 are 5, 4 and 3, so index 2 wins.
    me->ActorIndex = 5;
    EXPECT_EQ(ais.SelectActorOne(me.get(), &si, enemies), enemies[2].get());  // the nearest lane

    // A threat of 50 against none outweighs the lane: index 0 is the farthest from lane 5.
    enemies[0]->mADanger.Add(9, 50, 1000);
    enemies[0]->mADanger.Update(0);
    EXPECT_EQ(ais.SelectActorOne(me.get(), &si, enemies), enemies[0].get());

    enemies[1]->SetHP(90);  // below a fifth: asked before threat
    EXPECT_EQ(ais.SelectActorOne(me.get(), &si, enemies), enemies[1].get());
    // With two fighters at 90 of 500 the wounds no longer decide, and the pick returns to the
    // threat on enemies[0].
    enemies[2]->SetHP(90);
    EXPECT_EQ(ais.SelectActorOne(me.get(), &si, enemies), enemies[0].get());

    for (int i = 0; i < 2; ++i) enemies[i]->SetHP(0);
    EXPECT_EQ(ais.SelectActorOne(me.get(), &si, enemies), enemies[2].get());  // the only candidate
}

TEST_F(Selectors, ThreatEntriesAreNeitherRenewedNorKeptPastTheirTime) {
    ActorDanger danger;
    danger.Add(1, 100, 1000);
    danger.Add(2, -100, 400);
    // Source 2 already has an entry, so this one is dropped: the sum stays 100 - 100 = 0. The
    // first entry of source 2 ends at 100 + 300 = 400 ms and leaves 100; that of source 1 ends at
    // 1000 ms and leaves 0.
    danger.Add(2, -300, 4000);
    danger.Update(100);
    EXPECT_EQ(danger.DangerValue(), 0);
    danger.Update(300);
    EXPECT_EQ(danger.DangerValue(), 100);
    danger.Update(600);
    EXPECT_EQ(danger.DangerValue(), 0);
}

}  // namespace
}  // namespace QZ::Game
