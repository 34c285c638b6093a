/*
 * Plays the constellation and star soul calls through a logged-in client and checks the reply
 * codes, the saved record, the pushes and the attributes in force. The fixture writes a small set
 * of tables, makes one role and logs it in. The tests then mostly change the saved record
 * directly, make a call and read the record back. Weights, chances and prices are picked so that
 * the outcomes the tests rely on are fixed. Steps within a test build on each other, since bag
 * places, goods and lit balls carry over from one call to the next.
 */
#include "protocol/Equipment.h"
#include "protocol/Growth.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
namespace TableDef = Game::TableDef;
using Game::StarSoulItem;
using Game::TABConstellation;
using Game::TABConstellationAttr;
using Game::TABItemGroup;
using Game::TABStarSoul;

// The index of life in the role's attributes. Set writes the same 6 into its attribute text, so
// the two have to change together.
constexpr int kLife = 6;

// A warrior of level 30 who may look at the stars: two constellations, the first with a fortune of hero, wisdom and
// peace; green souls of four types that the white ball gives, a chaos soul and an orange hero; life in every set.
class Constellation : public PlayerServer {
protected:
    // The tables have to stand before the role is made and logged in. The final Settle takes up
    // what the login pushed, so that a test sees only the pushes of its own calls.
    Constellation() {
        Parameter("各功能开放等级_星座", "INT", "20");
        Parameter("星座_星魂_最大等级", "INT", "3");
        Parameter("星座_星魂_升级经验1品", "INTLIST", "100|200");
        Parameter("星座_占星_每日免费次数", "INT", "1");
        Parameter("星座_占星_水晶球消耗", "INTLIST", "10|20|30|40|50");
        Parameter("星座_占星_点亮几率", "INTLIST", "100|100|100|100");
        Row(TableDef::ITEM, "stardust");
        // The suffix is the level a soul is raised from. Only the step from 1 to 2 has a price
        // here, which a later test needs to run into a missing one.
        Row(TableDef::ITEMGROUP, "星座_星魂升级消耗_橙色_1", {{TABItemGroup::Items, "1,stardust,5"}});
        // The attribute sets are found by name, so a key such as "lantern" leads to "lantern_base"
        // and to "lantern_universe" with a level behind it. Only the lantern gets rows for these
        // sets below.
        for (const auto& [key, number] : {std::pair{"lantern", 1}, std::pair{"sword", 2}}) {
            Row(TableDef::Constellation, key,
                {{TABConstellation::Serialnum, number},
                 {TABConstellation::Weight, 10},
                 {TABConstellation::ConAttrSys, std::string(key) + "_base"},
                 {TABConstellation::UniAttrSys, std::string(key) + "_universe"},
                 {TABConstellation::StarAttrSys, "fortune:0:1:2"}});
        }
        // The amounts differ in size so that a sum of life shows which sets were counted: 1000 for
        // the base, 500 for the universe, 300 for the fortune and tens for the souls.
        Set("lantern_base", 1000);
        Set("lantern_universe_1", 500);
        Set("fortune_绿", 300);
        // Types 0, 1 and 2 are those the fortune "fortune:0:1:2" asks for. Type 4 lies outside it,
        // so vigour can fill the fourth slot without touching the fortune.
        for (const auto& [key, type] :
             {std::pair{"hero", 0}, std::pair{"wisdom", 1}, std::pair{"peace", 2}, std::pair{"vigour", 4}}) {
            Soul(key, 2, type, "占星_1:10|占星_2:10");
            for (int level = 1; level <= 3; ++level) Set(std::string(key) + "_" + std::to_string(level), 10 * level);
        }
        Soul("chaos", 3, 11, "");
        Soul("orange", 5, 0, "");
        mUID = MakeRole("星见");
        PlayerRecord record = Saved(mUID);
        record.Level = 30;
        Save(mUID, record);
        mClient = &LogIn(mUID);
        Settle(*mClient);
    }

    void Set(const std::string& key, int life) {
        Row(TableDef::ConstellationAttr, key, {{TABConstellationAttr::Attrs, "1:6:" + std::to_string(life) + "||"}});
    }
    // Each soul is worth 60 experience when it is fed to another and 200 gold when it is sold; the
    // tests count with both numbers.
    void Soul(const std::string& key, int quality, int type, const std::string& drops) {
        Row(TableDef::StarSoul, key,
            {{TABStarSoul::Quality, quality},
             {TABStarSoul::Type, type},
             {TABStarSoul::AttrSys, key},
             {TABStarSoul::Exp, 60},
             {TABStarSoul::Price, 200},
             {TABStarSoul::DropGroup, drops}});
    }
    // Puts the souls into the bag from its first place on.
    void GiveSouls(std::initializer_list<const char*> keys, int level = 1) {
        PlayerRecord record = Saved(mUID);
        // With the bag emptied first, the index of a key in the list is its BagPos. Souls already
        // worn are not touched.
        record.StarSoulBag.Clear();
        for (const char* key : keys) {
            record.StarSoulBag.AddItemToBag(std::make_shared<StarSoulItem>(
                StarSoulItem{.StarSoulID = Key(key),
                             .Quality = TableDef::GetTableInt(TableDef::StarSoul, Key(key), TABStarSoul::Quality),
                             .Level = level,
                             .Type = TableDef::GetTableInt(TableDef::StarSoul, Key(key), TABStarSoul::Type)}));
        }
        Save(mUID, record);
    }
    // Both goods are overwritten, so a 0 takes away what the role had of the other one.
    void SetGoods(int gold, int diamonds) {
        PlayerRecord record = Saved(mUID);
        record.Gold = gold;
        record.Diamond = diamonds;
        Save(mUID, record);
    }
    // Asks the running server for the computed attributes, since the saved record would not show
    // whether a set is counted.
    int Life() {
        return mServer.With(
            [this](LocalServer& server) { return server.State<Players>().Attributes(mUID)->Role[kLife]; });
    }
    Message Call(const auto& declared) { return mClient->CellCall(declared); }
    int ErrNo(const auto& declared) { return Call(declared).template Get<int>("ErrNo"); }
    // A refused call fails the expectation with its error number, and the empty data returned then
    // lets the test run on instead of reading a missing value.
    Game::AstrologicalData Balls(const auto& declared) {
        const Message reply = Call(declared);
        EXPECT_EQ(Result(reply), 1) << reply.Get<int>("ErrNo");
        return Calls::ReplyOf<Calls::OnTryAstrology>(reply).ASData.Value.value_or(Game::AstrologicalData{});
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Constellation, ADrawnConstellationCostsDiamondsAndWaitsToBeTakenOrDropped) {
    PlayerRecord record = Saved(mUID);
    // One level below the 20 that the parameter asks for.
    record.Level = 19;
    Save(mUID, record);
    EXPECT_EQ(ErrNo(Calls::OnGetAstrologyData{}), 10010);
    record.Level = 30;
    Save(mUID, record);

    const auto data = Calls::ReplyOf<Calls::OnGetAstrologyData>(Call(Calls::OnGetAstrologyData{}));
    EXPECT_EQ(data.ConSkey, std::string("lantern"));
    EXPECT_FALSE(data.ReplaceSys);
    EXPECT_EQ(data.ASData.Value->FreeAstrologicalTime, 1);

    // The role has no diamonds yet. The same call goes through once it has 15, and leaves 5.
    EXPECT_EQ(ErrNo(Calls::OnTryRandomConstellation{}), 10010);
    EXPECT_TRUE(Saved(mUID).DrawnConstellation.empty());
    SetGoods(0, 15);
    const Message drawn = Call(Calls::OnTryRandomConstellation{});
    // Both constellations weigh 10, yet the outcome is certain as long as the draw leaves out the
    // lantern, which the role already has.
    EXPECT_EQ(Calls::ReplyOf<Calls::OnTryRandomConstellation>(drawn).ReplaceSys.Value, "sword");
    EXPECT_EQ(Saved(mUID).Diamond, 5);
    // The candidate waits, also for a client that comes back.
    EXPECT_EQ(*Calls::ReplyOf<Calls::OnGetAstrologyData>(Call(Calls::OnGetAstrologyData{})).ReplaceSys, "sword");

    // An unknown flag is refused and leaves the candidate waiting, or the next call would have
    // nothing to take.
    EXPECT_EQ(ErrNo(Calls::OnTryRelpaceConstellation{.ReplaceFlag = 2}), 10010);
    const Message taken = Call(Calls::OnTryRelpaceConstellation{.ReplaceFlag = 1});
    EXPECT_EQ(Calls::ReplyOf<Calls::OnTryRelpaceConstellation>(taken).ConSkey.Value, "sword");
    EXPECT_EQ(Saved(mUID).Constellation, "sword");
    // Taking used up the candidate, so there is nothing left to take a second time.
    EXPECT_EQ(ErrNo(Calls::OnTryRelpaceConstellation{.ReplaceFlag = 1}), 10010);
    // Dropping asks for nothing drawn.
    EXPECT_EQ(Result(Call(Calls::OnTryRelpaceConstellation{.ReplaceFlag = 0})), 1);
}

TEST_F(Constellation, ABallPutsItselfOutAndLightsAtMostTheNextWithFreeDrawsOnTheWhiteOneEachDay) {
    // Five prices are listed, for grades 0 to 4, so 5 is the first grade out of range. Grade 1
    // exists but is not lit yet, hence the other error.
    EXPECT_EQ(ErrNo(Calls::OnTryAstrology{.Grade = 5}), 10010);
    EXPECT_EQ(ErrNo(Calls::OnTryAstrology{.Grade = 1}), 10012);

    // The free draw, then the white ball's price; the green ball lights each time.
    Game::AstrologicalData balls = Balls(Calls::OnTryAstrology{.Grade = 0});
    EXPECT_EQ(balls.FreeAstrologicalTime, 0);
    EXPECT_EQ(balls.GreenActive, 1);
    EXPECT_EQ(Saved(mUID).StarSoulBag.ValidCount(), 1);
    // The free draw is spent and the role has no gold for the white ball's 10.
    EXPECT_EQ(ErrNo(Calls::OnTryAstrology{.Grade = 0}), 10014);
    EXPECT_EQ(Saved(mUID).StarSoulBag.ValidCount(), 1);

    // The green ball costs 20, which leaves 5 of the 25.
    SetGoods(25, 0);
    balls = Balls(Calls::OnTryAstrology{.Grade = 1});
    // Green has gone out and blue is lit. Even with every chance at 100 the light goes no further
    // than one ball.
    EXPECT_EQ(std::make_tuple(balls.GreenActive, balls.BlueActive, balls.GoldenActive, balls.OrangeActive),
              std::make_tuple(0, 1, 0, 0));
    EXPECT_EQ(Saved(mUID).Gold, 5);
    // Blue costs 30 and only 5 gold is left. The refusal must not put the ball out.
    EXPECT_EQ(ErrNo(Calls::OnTryAstrology{.Grade = 2}), 10014);
    EXPECT_EQ(Saved(mUID).Astrology.BlueActive, 1);

    // The golden ball is bought once.
    EXPECT_EQ(ErrNo(Calls::OnTryActiveSpecialCrystal{}), 10010);
    SetGoods(0, 10);
    EXPECT_EQ(Balls(Calls::OnTryActiveSpecialCrystal{}).GoldenActive, 1);
    EXPECT_EQ(ErrNo(Calls::OnTryActiveSpecialCrystal{}), 10011);

    // A new day of the server brings the free draw back.
    PlayerRecord record = Saved(mUID);
    // Any day long past will do: the server compares it with its own day and refills the draws.
    record.Astrology.ResetDate = "2020-01-01 12:00:00";
    Save(mUID, record);
    EXPECT_EQ(Balls(Calls::OnCheckResetAsFreeTime{}).FreeAstrologicalTime, 1);
    // Asking again on the same day leaves the count at 1; free draws do not add up.
    EXPECT_EQ(Balls(Calls::OnCheckResetAsFreeTime{}).FreeAstrologicalTime, 1);
}

TEST_F(Constellation, AFullSoulBagTakesNoDraw) {
    PlayerRecord record = Saved(mUID);
    while (record.StarSoulBag.ValidCount() < record.StarSoulBag.NormalCount)
        record.StarSoulBag.AddItemToBag(std::make_shared<StarSoulItem>(StarSoulItem{.StarSoulID = Key("hero")}));
    Save(mUID, record);
    // The free draw of the day is still there, so the full bag alone is the reason for the
    // refusal.
    EXPECT_EQ(ErrNo(Calls::OnTryAstrology{.Grade = 0}), 10018);
    EXPECT_EQ(Saved(mUID).StarSoulBag.ValidCount(), record.StarSoulBag.NormalCount);
}

TEST_F(Constellation, WornSoulsCompleteTheFortuneAndTheUniverseAndCountInTheAttributes) {
    // Has to be read before the first look, which already adds the base set.
    const int bare = Life();
    // The first look gives the role its constellation, whose base set counts at once.
    ASSERT_EQ(Result(Call(Calls::OnGetAstrologyData{})), 1);
    EXPECT_EQ(Life(), bare + 1000);
    GiveSouls({"hero", "wisdom", "peace", "vigour", "chaos"});
    // An EquipPos of -1 leaves the choice of slot to the server. The three refusals are a chaos
    // soul, a slot beyond 0 to 3 and an empty bag place.
    EXPECT_EQ(ErrNo(Calls::OnEquipStarSoul{.Wear = 1, .BagPos = 4, .EquipPos = -1}), 10012);
    EXPECT_EQ(ErrNo(Calls::OnEquipStarSoul{.Wear = 1, .BagPos = 0, .EquipPos = 4}), 10013);
    EXPECT_EQ(ErrNo(Calls::OnEquipStarSoul{.Wear = 1, .BagPos = 9, .EquipPos = -1}), 10010);
    // Wearing a soul leaves its place empty and does not move the others up, so the places 0, 1
    // and 2 stay right throughout the loop.
    for (int pos = 0; pos < 3; ++pos)
        ASSERT_EQ(Result(Call(Calls::OnEquipStarSoul{.Wear = 1, .BagPos = pos, .EquipPos = -1})), 1);
    // Clears the pushes of the first three souls, so that those read further down belong to the
    // fourth alone.
    Settle(*mClient);
    PlayerRecord record = Saved(mUID);
    EXPECT_EQ(record.StarSoulEquip.BaseConstellationSkey, "lantern_base");
    EXPECT_THAT(record.StarSoulEquip.StarFortuneSkeyDic.GetAllKey(), testing::ElementsAre("fortune_绿"));
    // Three souls complete the fortune, but the universe needs all four slots filled.
    EXPECT_EQ(record.StarSoulEquip.UniverseSkey, "");

    ASSERT_EQ(Result(Call(Calls::OnEquipStarSoul{.Wear = 1, .BagPos = 3, .EquipPos = -1})), 1);
    const std::vector<Message> pushes = Settle(*mClient);
    EXPECT_THAT(Keys(Named(pushes, "OnUserBag").at(0)), testing::UnorderedElementsAre("SSBag", "SSEList"));
    EXPECT_EQ(Named(pushes, "OnAAttr").size(), 1u);
    EXPECT_EQ(Saved(mUID).StarSoulEquip.UniverseSkey, "lantern_universe_1");
    EXPECT_EQ(Life(), bare + 1000 + 300 + 500 + 4 * 10);

    // All four worn: another is put on in a slot named, and the one there goes to its place.
    EXPECT_EQ(ErrNo(Calls::OnEquipStarSoul{.Wear = 1, .BagPos = 4, .EquipPos = 0}), 10012);
    GiveSouls({"vigour"}, 3);
    // The server looks only for a free slot, and there is none. It does not choose a soul to push
    // out.
    EXPECT_EQ(ErrNo(Calls::OnEquipStarSoul{.Wear = 1, .BagPos = 0, .EquipPos = -1}), 10013);
    ASSERT_EQ(Result(Call(Calls::OnEquipStarSoul{.Wear = 1, .BagPos = 0, .EquipPos = 0})), 1);
    record = Saved(mUID);
    EXPECT_EQ(record.StarSoulEquip.GetItemByPos(0)->StarSoulID, Key("vigour"));
    EXPECT_EQ(record.StarSoulBag.GetByPos(0)->StarSoulID, Key("hero"));
    // The hero is gone from the fortune.
    EXPECT_TRUE(record.StarSoulEquip.StarFortuneSkeyDic.GetAllKey().empty());

    // When a soul is taken off, BagPos names the slot it is worn in, not a place in the bag.
    ASSERT_EQ(Result(Call(Calls::OnEquipStarSoul{.Wear = 0, .BagPos = 0})), 1);
    EXPECT_EQ(ErrNo(Calls::OnEquipStarSoul{.Wear = 0, .BagPos = 0}), 10011);
    record = Saved(mUID);
    while (record.StarSoulBag.ValidCount() < record.StarSoulBag.NormalCount)
        record.StarSoulBag.AddItemToBag(std::make_shared<StarSoulItem>(StarSoulItem{.StarSoulID = Key("hero")}));
    Save(mUID, record);
    // A soul taken off needs a free place in the bag. Without one it stays worn.
    EXPECT_EQ(ErrNo(Calls::OnEquipStarSoul{.Wear = 0, .BagPos = 1}), 10012);
    EXPECT_TRUE(Saved(mUID).StarSoulEquip.GetItemByPos(1));
}

TEST_F(Constellation, TheServerPicksTheFoodAndItemsRaiseOnlyOrangeSouls) {
    GiveSouls({"hero", "wisdom", "peace", "vigour"});
    PlayerRecord record = Saved(mUID);
    record.StarSoulBag.GetByPos(3)->LockFlag = 1;
    Save(mUID, record);
    // The soul's ID has to match the one at that place, which guards against a client whose view
    // of the bag is out of date.
    EXPECT_EQ(ErrNo(Calls::OnUpStarSoulItemLv{.BPos = 0, .Type = 1, .StarSoulID = Key("wisdom")}), 10010);
    ASSERT_EQ(Result(Call(Calls::OnUpStarSoulItemLv{.BPos = 0, .Type = 1, .StarSoulID = Key("hero")})), 1);
    record = Saved(mUID);
    // 120 experience from two souls: level 2 with 20 over; the locked one stays.
    EXPECT_EQ(record.StarSoulBag.GetByPos(0)->Level, 2);
    EXPECT_EQ(record.StarSoulBag.GetByPos(0)->CurExp, 20);
    EXPECT_EQ(record.StarSoulBag.ValidCount(), 2);
    // Only the locked vigour is left besides the hero, so there is nothing to feed.
    EXPECT_EQ(ErrNo(Calls::OnUpStarSoulItemLv{.BPos = 0, .Type = 1, .StarSoulID = Key("hero")}), 10010);

    // The hero is green, with a quality of 2. The chaos soul below has an error number of its own.
    EXPECT_EQ(ErrNo(Calls::OnUpStarSoulItemLvByItem{.BPos = 0, .Type = 1, .StarSoulID = Key("hero")}), 10011);
    GiveSouls({"orange", "chaos"});
    EXPECT_EQ(ErrNo(Calls::OnUpStarSoulItemLvByItem{.BPos = 1, .Type = 1, .StarSoulID = Key("chaos")}), 10012);
    EXPECT_EQ(ErrNo(Calls::OnUpStarSoulItemLvByItem{.BPos = 0, .Type = 1, .StarSoulID = Key("orange")}), 10015);
    // Exactly the price of the step from level 1 to 2.
    Command(fmt::format("grant {} item stardust 5", mUID));
    ASSERT_EQ(Result(Call(Calls::OnUpStarSoulItemLvByItem{.BPos = 0, .Type = 1, .StarSoulID = Key("orange")})), 1);
    EXPECT_EQ(Saved(mUID).StarSoulBag.GetByPos(0)->Level, 2);
    // No cost is listed for the next level.
    EXPECT_EQ(ErrNo(Calls::OnUpStarSoulItemLvByItem{.BPos = 0, .Type = 1, .StarSoulID = Key("orange")}), 10014);
}

TEST_F(Constellation, ALockedSoulIsNotSoldAndAnUnlockedOneFetchesItsPrice) {
    GiveSouls({"hero"});
    // Type 2 is unknown and changes nothing, so the next call still finds the soul unlocked.
    EXPECT_EQ(ErrNo(Calls::OnLockOrUnLockStarItem{.BPos = 0, .Type = 2, .StarSoulID = Key("hero")}), 10050);
    ASSERT_EQ(Result(Call(Calls::OnLockOrUnLockStarItem{.BPos = 0, .Type = 1, .StarSoulID = Key("hero")})), 1);
    const auto sell = Calls::SellItem{.BKind = "SSBag", .BPos = 0, .ID = Key("hero"), .Count = 1};
    EXPECT_EQ(ErrNo(sell), 10500);
    // The same call as before: Type 1 switches the lock over, so the second one opens it.
    ASSERT_EQ(Result(Call(Calls::OnLockOrUnLockStarItem{.BPos = 0, .Type = 1, .StarSoulID = Key("hero")})), 1);
    // An ID that does not match the place sells nothing; the hero is still there for the sale that
    // follows.
    EXPECT_EQ(ErrNo(Calls::SellItem{.BKind = "SSBag", .BPos = 0, .ID = Key("wisdom"), .Count = 1}), 10010);
    EXPECT_EQ(Calls::ReplyOf<Calls::SellItem>(Call(sell)).Money.Value, 200);
    EXPECT_EQ(Saved(mUID).Gold, 200);
    EXPECT_EQ(Saved(mUID).StarSoulBag.ValidCount(), 0);
}

}  // namespace
}  // namespace QZ::Server
