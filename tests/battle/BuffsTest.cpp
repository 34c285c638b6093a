/*
 * Puts buffs on two fighters outside any battle and checks stacking, cover groups, dispelling,
 * ticks over time and triggers. A test writes its rows into the tables first, adds the buffs by id
 * through BuffAddDB, then moves time by hand with the buff manager's Update. Removals and expiries
 * are checked only after an Update, even one of 0 ms. Both fighters start at 1000 HP, so each HP
 * figure is 1000 less the damage so far.
 */
#include "battle/skills/SkillEffectScript.h"
#include "tables/codecs/BlobCodec.h"
#include "tables/codecs/BlobRecords.h"
#include "tests/battle/BattleFixture.h"

namespace QZ::Game {
namespace {

constexpr int kDebuff = static_cast<int>(BUFFKind::减益BUFF);
// With these flags a hit neither misses, varies nor crits, so the damage is exact and takes no
// scripted draw.
constexpr int kPlainHit = static_cast<int>(DamageAccept::不可闪避) | static_cast<int>(DamageAccept::不可浮动) |
                          static_cast<int>(DamageAccept::不可暴击);

class Buffs : public BattleTest {
protected:
    Buffs() : bearer(Fighter("AU0001")), enemy(Fighter("BM0001")) {}

    int Buff(std::string_view key, TestTables::Cells cells) { return Push(TableDef::BUFF, key, cells); }

    // The trigger column holds bytes, so the entries go through the same list type that encodes
    // table fields; the order given here is the order stored.
    static platform::Bytes Triggers(std::initializer_list<BuffTakeSkillEffect> takes) {
        GameTableByteFieldList<BuffTakeSkillEffect> list;
        list.List = takes;
        return list.ToBytesArr();
    }
    // One entry with nothing but its effect key set; the interval comes from the buff row's
    // DOTTime.
    static platform::Bytes Ticks(std::string_view effect) {
        GameTableByteFieldList<BuffDHOTEffect> list;
        list.List.emplace_back().EffSys = effect;
        return list.ToBytesArr();
    }
    int Fixed(int kind) const { return bearer->BuffMgr->BuffAttr().Fixed(kind); }
    bool Holds(int id) const { return bearer->BuffMgr->GetBuff(id) != nullptr; }

    std::shared_ptr<TestFighter> bearer;
    std::shared_ptr<TestFighter> enemy;
};

TEST_F(Buffs, LayersStackToTheirCapAndEveryAdditionRestartsTheTime) {
    const int id = Buff("中毒", {{TABBuff::Time, 5000}, {TABBuff::MaxCount, 3}, {TABBuff::Attr, "1,43,10"}});
    ActorBuffManager& buffs = *bearer->BuffMgr;
    // The fourth addition meets MaxCount 3 and adds no layer, so attribute 43 stands at 3 × 10 =
    // 30, not 40.
    for (int i = 0; i < 4; ++i) buffs.AddBuff(BuffAddDB::Get(id, 1));
    EXPECT_EQ(buffs.GetBuff(id)->CurCount(), 3);
    EXPECT_EQ(Fixed(43), 30);

    buffs.Update(4000);
    // 1000 ms are left here. An addition at the cap still puts the time back to 5000, so the buff
    // outlives the next 4999 ms and ends on the last one.
    buffs.AddBuff(BuffAddDB::Get(id, 1));
    EXPECT_EQ(buffs.GetBuff(id)->TimeLeft, 5000);
    EXPECT_EQ(buffs.GetBuff(id)->CurCount(), 3);
    buffs.Update(4999);
    EXPECT_TRUE(Holds(id));
    buffs.Update(1);
    EXPECT_FALSE(Holds(id));
    EXPECT_EQ(Fixed(43), 0);

    // A Time of 0 means no end, not an immediate one.
    const int forever = Buff("永恒", {{TABBuff::Time, 0}});
    buffs.AddBuff(BuffAddDB::Get(forever, 1));
    buffs.Update(100'000'000);
    EXPECT_TRUE(Holds(forever));
    // This key has no buff row, and adding its id must leave the list as it was, with the endless
    // buff alone in it.
    buffs.AddBuff(BuffAddDB::Get(QZBase::StringEx::ToInt("没有这一行"), 1));
    EXPECT_EQ(buffs.AllBuffs().size(), 1u);
}

TEST_F(Buffs, OneCoverGroupCountsItsHighestAndNewestAndKeepsTheRestHidden) {
    const int low = Buff("鼓舞", {{TABBuff::CoverGroup, 1}, {TABBuff::CoverLv, 3}, {TABBuff::Attr, "1,43,15"}});
    const int high = Buff(
        "狂热", {{TABBuff::CoverGroup, 1}, {TABBuff::CoverLv, 5}, {TABBuff::Attr, "1,43,30"}, {TABBuff::Time, 1000}});
    const int rival = Buff(
        "怒火", {{TABBuff::CoverGroup, 1}, {TABBuff::CoverLv, 5}, {TABBuff::Attr, "1,43,40"}, {TABBuff::Time, 500}});
    ActorBuffManager& buffs = *bearer->BuffMgr;
    // Members of a group do not add up: level 5 hides level 3 and the total is 30, not 45. At
    // equal level the later one wins, so the rival then gives 40.
    buffs.AddBuff(BuffAddDB::Get(low, 1));
    buffs.AddBuff(BuffAddDB::Get(high, 1));
    EXPECT_EQ(Fixed(43), 30);
    buffs.AddBuff(BuffAddDB::Get(rival, 1));
    EXPECT_EQ(Fixed(43), 40);
    EXPECT_TRUE(buffs.GetBuff(high)->IsHide);

    // The top one ends: the others stay hidden, even when one of them is renewed, until the group gets another buff.
    buffs.Update(500);
    EXPECT_FALSE(Holds(rival));
    buffs.AddBuff(BuffAddDB::Get(low, 1));
    EXPECT_EQ(Fixed(43), 0);
    // Even a level 1 buff makes the group choose again. The level 5 one still has 500 of its 1000
    // ms, so it comes back with 30 and the new one stays hidden.
    const int lowest = Buff("微光", {{TABBuff::CoverGroup, 1}, {TABBuff::CoverLv, 1}, {TABBuff::Attr, "1,43,5"}});
    buffs.AddBuff(BuffAddDB::Get(lowest, 1));
    EXPECT_EQ(Fixed(43), 30);
}

TEST_F(Buffs, ADispelTakesDispellableDebuffsAtTheNextStep) {
    const int curse = Buff("诅咒", {{TABBuff::Flag, kDebuff}, {TABBuff::State, 4}});
    const int mark = Buff("猎印", {{TABBuff::Flag, kDebuff | static_cast<int>(BUFFKind::不能驱散)}});
    const int blessing = Buff("祝福", {});
    const int dispel = Push(TableDef::SKILLEFF, "效果_净化", {{TABSkillEff::Scripts, "驱散减益BUFF"}});
    for (const int id : {curse, mark, blessing}) bearer->BuffMgr->AddBuff(BuffAddDB::Get(id, 1));
    // The enemy carries the same curse, to show that the script works only on the fighter it runs
    // for.
    enemy->BuffMgr->AddBuff(BuffAddDB::Get(curse, 1));
    EXPECT_TRUE(bearer->StateHasAll(4));

    ASSERT_EQ(SkillEffectScript::Get("驱散减益BUFF"), SkillEffectScript::Get("驱散减益BUFF"));
    EXPECT_EQ(SkillEffectScript::Get(""), nullptr);
    // The script only marks the buffs; the curse and its state last until the next Update.
    bearer->OnEffectScripts(dispel);
    EXPECT_TRUE(Holds(curse));
    bearer->BuffMgr->Update(0);
    EXPECT_FALSE(Holds(curse));
    EXPECT_TRUE(Holds(mark));
    EXPECT_TRUE(Holds(blessing));
    EXPECT_FALSE(bearer->StateHasAny(4));
    enemy->BuffMgr->Update(0);
    EXPECT_NE(enemy->BuffMgr->GetBuff(curse), nullptr);

    // The flag against dispelling is checked by the kind of removal: a Dispel leaves the mark in
    // place, while a Normal removal takes the blessing.
    bearer->BuffMgr->DelBuff(mark, 1, BuffDelType::Dispel);
    bearer->BuffMgr->DelBuff(blessing, 1, BuffDelType::Normal);
    bearer->BuffMgr->Update(0);
    EXPECT_TRUE(Holds(mark));
    EXPECT_FALSE(Holds(blessing));
}

TEST_F(Buffs, OverTimeTicksComeOneIntervalAfterTheBuffAndScaleWithLayers) {
    Push(TableDef::SKILLEFF, "效果_灼烧",
         {{TABSkillEff::Kind, static_cast<int>(DamageKind::魔法伤害)},
          {TABSkillEff::DmgCalc, "50"},
          {TABSkillEff::DmgAccept, kPlainHit}});
    const int burn = Buff("灼烧", {{TABBuff::Flag, kDebuff},
                                   {TABBuff::DOTTime, 1000},
                                   {TABBuff::MaxCount, 5},
                                   {TABBuff::DOTEffect, Ticks("效果_灼烧")}});
    bearer->BuffMgr->AddBuff(BuffAddDB::Get(burn, 1));
    bearer->BuffMgr->AddBuff(BuffAddDB::Get(burn, 1));
    // Both calls make up one step: time passes in the buff manager first, then the fighter takes
    // the ticks that are due.
    const auto step = [&](int ms) {
        bearer->BuffMgr->Update(ms);
        bearer->UpdateForDHOT();
    };
    // The first tick is due at 1000 ms, not at once. Two layers of 50 take 100 HP each time: 1000,
    // 900, 800.
    step(999);
    EXPECT_EQ(bearer->HP(), 1000);
    step(1);
    EXPECT_EQ(bearer->HP(), 900);
    step(1000);
    EXPECT_EQ(bearer->HP(), 800);

    // Immune to damage over time, a debuff's tick does nothing.
    const int ward = Buff("圣佑", {{TABBuff::Immune, static_cast<int>(DamageImmuneState::持续性伤害免疫)}});
    bearer->BuffMgr->AddBuff(BuffAddDB::Get(ward, 1));
    step(1000);
    EXPECT_EQ(bearer->HP(), 800);
}

TEST_F(Buffs, TriggersFireByChanceAndAOneShotBuffEndsEitherWay) {
    Push(TableDef::SKILLEFF, "效果_反击",
         {{TABSkillEff::Kind, static_cast<int>(DamageKind::物理伤害)},
          {TABSkillEff::DmgCalc, "30"},
          {TABSkillEff::DmgAccept, kPlainHit | static_cast<int>(DamageAccept::不可抵消)}});
    BuffTakeSkillEffect counter;
    counter.TriggerWho = AtkTriggerWho::自身被攻击;
    counter.Trigger = AtkTrigger::攻击命中;
    counter.Target = AtkTriggerTarget::触发攻击者;
    // The draw is out of 100000 and fires when it is not above this value, so 0 still fires on a
    // draw of 0.
    counter.RandomVal = 0;
    counter.EffSys = "效果_反击";
    const int riposte = Buff(
        "反击", {{TABBuff::Flag, static_cast<int>(BUFFKind::触发后删除)}, {TABBuff::ATKTrigger, Triggers({counter})}});
    const auto strike = [&] {
        // Attack is called on the fighter being hit. The counter's target is the attacker, so the
        // 30 damage lands on the enemy: 1000 - 30 = 970.
        AttackData hit(1, AttackSource::Skill, enemy, bearer, DamageKind::物理伤害, 10, kPlainHit);
        bearer->Attack(hit, 0);
    };

    bearer->BuffMgr->AddBuff(BuffAddDB::Get(riposte, 1));
    Draws({Roll(0, 100000)});  // chance 0 fires on a draw of 0
    strike();
    EXPECT_EQ(enemy->HP(), 970);
    bearer->BuffMgr->Update(0);
    EXPECT_FALSE(Holds(riposte));

    bearer->BuffMgr->AddBuff(BuffAddDB::Get(riposte, 1));
    // A draw of 1 is above 0, so nothing fires and the enemy stays at 970, yet the failed roll
    // uses up the buff too.
    Draws({Roll(1, 100000)});
    strike();
    EXPECT_EQ(enemy->HP(), 970);
    bearer->BuffMgr->Update(0);
    EXPECT_FALSE(Holds(riposte));
}

}  // namespace
}  // namespace QZ::Game
