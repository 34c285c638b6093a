#include "player/records/AppearanceBags.h"
#include "player/records/UserPotencyData.h"
#include "player/records/UserStarSoulEquipList.h"
#include "tests/player/records/RecordsTest.h"

namespace QZ::Game {
namespace {

class GrowthLines : public RecordsTest {
protected:
    void AttrSet(std::string_view name, std::string bonus) {
        Row(TableDef::ConstellationAttr, name, {{TABConstellationAttr::Attrs, bonus}});
    }
};

TEST_F(GrowthLines, StarSoulsAndTheConstellationGiveTheirKnownBuffs) {
    for (const std::string name : {"soul_3", "base", "universe", "fortune"}) {
        Row(TableDef::BUFF, name);
        AttrSet(name, "|" + name + ",unknown|");
    }
    const int soul = Row(TableDef::StarSoul, "hero", {{TABStarSoul::AttrSys, "soul"}});
    UserStarSoulEquipList worn;
    worn.Item(0)->ItemData = std::make_shared<StarSoulItem>(soul, 2, 3);
    worn.Item(1)->ItemData = std::make_shared<StarSoulItem>(soul, 2, 4);
    worn.BaseConstellationSkey = "base";
    worn.UniverseSkey = "universe";
    worn.StarFortuneSkeyDic.Set("fortune", 1);
    worn.CalcBuffList();
    EXPECT_EQ(worn.AllBuffList, (std::vector<BuffAddDB>{
                                    {Key("soul_3"), 1}, {Key("base"), 1}, {Key("universe"), 1}, {Key("fortune"), 1}}));

    EXPECT_TRUE(worn.IsHasEmptyPos());
    worn.Clear();
    EXPECT_FALSE(worn.IsHasEmptyPos());
    EXPECT_FALSE(worn.GetItemByPos(0));
}

TEST_F(GrowthLines, AnotherConstellationIsShownAtItsBest) {
    Row(TableDef::Constellation, "lion",
        {{TABConstellation::ConAttrSys, "mane"},
         {TABConstellation::UniAttrSys, "roar"},
         {TABConstellation::StarAttrSys, "A:0:3:7|B:0:3:9"}});
    UserStarSoulEquipList worn;
    worn.UniverseSkey = "roar_1";
    EXPECT_EQ(worn.GetActiveDataByConSkey("lion", "lion"), (ActiveConstellationKeys{"", {}, "roar_1"}));
    EXPECT_EQ(worn.GetActiveDataByConSkey("lion", "crab"), (ActiveConstellationKeys{"mane", {}, "roar_5"}));
    EXPECT_EQ(worn.GetActiveDataByConSkey("nobody", "crab"), ActiveConstellationKeys());
    EXPECT_THAT(worn.GetStarFortuneSkeys("lion", {{0, 4}, {3, 2}, {7, 6}}), ElementsAre("A_绿"));
}

TEST_F(GrowthLines, LooksUnlockInOrderAndCostumesCountEvenUnworn) {
    Growth("life", "5,5,6,100");
    Row(TableDef::EQUIP, "look", {{TABEquip::Attrgroup, "life"}});
    const auto node = [&](std::string_view name, std::string need) {
        return Row(TableDef::EQUIPADVANCED, name,
                   {{TABEquipAdvanced::EquipSys, "look"}, {TABEquipAdvanced::Need, need}});
    };
    const int a = node("a", ""), b = node("b", "a"), c = node("c", "b"), d = node("d", "c");
    EXPECT_EQ(UserRideBag().GetRideTreeState(a), TreeState::CanActivate);

    AppearanceBag owned{{{a, AppearanceItem{a}}, {b, AppearanceItem{b}}, {c, "damaged"}}, b};
    owned.ConvertDataToT();
    EXPECT_FALSE(owned.HasTreeID(c));
    using enum TreeState;
    for (const auto& [id, state] :
         std::map<int, TreeState>{{0, NoNode}, {a, Owned}, {b, InUse}, {c, CanActivate}, {d, Locked}})
        EXPECT_EQ(owned.GetTreeState(id), state);

    ActorAttr mounts, costumes;
    UserRideBag{owned}.AddAttrToActorAttr(mounts);
    UserModelClothBag{owned}.AddAttrToActorAttr(costumes);
    EXPECT_EQ(std::pair(mounts[6], costumes[6]), std::pair(100, 200));
    EXPECT_EQ(UserWindBag::GetWindEquipIcon(a), "headframeicon:1000");
}

TEST_F(GrowthLines, PotencyKeepsAwakeningValuesApartAndNeverDoubles) {
    Row(TableDef::BUFF, "known");
    AttrSet("might_2", "1:8:10,2:8:150,2:13:4,1:101:6|known|");
    AttrSet("awake", "1:8:200,2:9:50|known,unknown|");
    PotencyPage page{.ID = 1, .PotencyItemDic = {}, .AwarkenSys = "awake"};
    page.AddPotencyChartItemToDic({Row(TableDef::PotencyChart, "chart", {{TABPotencyChart::AttrSys, "might"}}), 2});
    UserPotencyData potency;
    potency.PotencyPageDic.Set(1, page);

    ActorAttrEx extras;
    potency.CalcAttr();
    potency.CalcAttr(&extras);
    EXPECT_EQ(SlotsOf(potency.ActAttr), (Slots{{8, 10}, {13, 4}}));
    EXPECT_THAT((std::array{potency.Percent(8), potency.Percent(9), potency.FixedValOfAwarken(8)}),
                ElementsAre(1.5f, 0.5f, 200.f));
    EXPECT_EQ(extras.Fixed(101), 6);
    EXPECT_THAT(potency.BuffSysList(), ElementsAre("known", "known"));
}

TEST(PotencyPageLevel, IsThatOfItsLowestChartOnceAllExist) {
    PotencyPage page;
    page.AddPotencyChartItemToDic({1, 5});
    page.AddPotencyChartItemToDic({2, 3});
    page.RefrashPotencyPageLevel({1, 2}, 99);
    EXPECT_EQ(page.Level, 3);
    page.RefrashPotencyPageLevel({1, 2, 3}, 99);
    EXPECT_EQ(page.Level, 0);
    EXPECT_TRUE(page.JudgeActiveCondition(2, 3));
    EXPECT_FALSE(page.JudgeActiveCondition(2, 4));
}

}  // namespace
}  // namespace QZ::Game
