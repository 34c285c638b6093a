/*
 * Checks what the player's data holds and how it answers questions about it: bags, worn sets,
 * companions, purse, month cards and the times of past calls. The tests either send a server push
 * or write the fields of the player directly, and then ask the lookups and checks that the rest of
 * the game would ask. Small builders supply bags, pieces and companions with just the fields that
 * matter, and add affix rows to the loaded tables so that the expected sums don't hang on packaged
 * data. The test of running times stands on GameTest instead, since its clock must be in place
 * before the game starts.
 */
#include "foundation/events/NotifyManager.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tests/support/FakeDeviceClock.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Pair;

using HoldingsTest = PlayerTest;

// Fills the first affix slot alone; without an affix that slot stays empty and the companion is
// known by its number only.
std::shared_ptr<HelperItem> Helper(int id, std::optional<Affix> affix = {}) {
    const auto helper = std::make_shared<HelperItem>();
    helper->HelperID = id;
    helper->Affixes[0] = affix;
    return helper;
}

std::shared_ptr<EquipItem> Piece(int id) {
    const auto piece = std::make_shared<EquipItem>();
    piece->EquipID = id;
    return piece;
}

template <class Bag, class Item>
Bag BagWith(int pos, std::shared_ptr<Item> item) {
    Bag bag;
    // The size comes first, so that the position exists when the item is put there: position 7
    // needs a bag of 8, and the item then sits in the last place.
    bag.SetMaxCount(pos + 1);
    bag.SetByPos(pos, item);
    return bag;
}

// Adds a row by the same path as a change to a loaded table, and returns the number by which an
// Affix refers to it.
int AddAffixRow(std::string name, int attr, int baseValue) {
    const GameBaseTable& table = *Tables().GetGameTable(TableDef::EquipAffix);
    TabRow row{StringEx::ToInt(name), name};
    // The row starts with its two keys alone. It is widened to the table's full number of columns
    // before the two values are written by column index; the other columns stay empty.
    row.resize(table.GetFieldShows().size());
    row[TabColumn(TABEquipAffix::AttrKind).Index] = attr;
    row[TabColumn(TABEquipAffix::BaseValue).Index] = baseValue;
    Tables().ApplyRowChange({.FileName = table.DBFileName(), .SKey = name, .Dic = RowToBag(row)});
    return StringEx::ToInt(name);
}

TEST_F(HoldingsTest, TheBagEventsNameWhatWasReplaced) {
    std::vector<std::string> keys;
    const auto note = [&](const NotifyParams& params) {
        // The keys are noted in the order of this list, not in that of the push, and the
        // expectations below follow this list.
        for (const char* key : {"IBag", "EBag", "PBag", "HBag", "HEquip", "PHEquip"}) {
            if (params.GetParams<int>(key) == 1) keys.emplace_back(key);
        }
    };
    API().NotifyMgr->Reg("OnUserBagUpdate", note);
    API().NotifyMgr->Reg("OnHelperBagUpdate", note);
    EXPECT_FALSE(User().IsCanDropNewPet());

    auto full = BagWith<UserEquipBag>(0, Piece(1));
    // One piece in a bag of one place, counted as such, makes the bag full; that is why no new
    // equipment can be dropped at the end.
    full.NormalCount = 1;
    Push("OnUserBag", {{"EBag", full}, {"HBag", UserHelperBag()}});
    EXPECT_THAT(std::exchange(keys, {}), ElementsAre("EBag", "HBag"));
    Push("OnUserBag", {{"IBag", Bytes{1, 2}}, {"HBag", UserHelperBag()}});
    // The second companion bag also reports PHEquip, although the push has no such key and the
    // first bag didn't bring it.
    EXPECT_THAT(keys, ElementsAre("IBag", "HBag", "PHEquip"));
    EXPECT_TRUE(User().IsCanDropNewPet());
    EXPECT_FALSE(User().IsCanDropNewEquip());
}

TEST_F(HoldingsTest, CompanionsAreFoundInTheTeamAndTheBagAndSupportersFollowTheBag) {
    const Affix finding{AddAffixRow("finding", ALLAttrDef::特定寻宝值, 20), 1.5f};
    UserHelperEquipList team;
    team.AllList[2].ItemData = Helper(1, finding);
    team.AllList[3].ItemData = Helper(2, finding);
    team.AllList[4].ItemData = Helper(3, Affix{AddAffixRow("life", ALLAttrDef::生命, 20), 1});
    UserHelperPetEquipList supporters;
    supporters.AllList[0].HelperID = 4;
    Push("OnUserBag", {{"HEquip", team}, {"PHEquip", supporters}});
    // The bag comes after the supporters on purpose: until then the supporter is just the number
    // 4, and the arriving bag must link it to its companion.
    Push("OnUserBag", {{"HBag", BagWith<UserHelperBag>(7, Helper(4, finding))}});

    // A place in the team is given as -1000 less its index, so index 2 is -1002. A bag position is
    // given as it is, and -1 means not found.
    EXPECT_EQ(User().GetHelperAndPosByID(1).Pos, -1002);
    EXPECT_EQ(User().GetHelperAndPosByID(4).Pos, 7);
    EXPECT_EQ(User().GetHelperAndPosByID(5).Pos, -1);
    EXPECT_TRUE(User().IsHelperInEquip(1) && User().IsHelperInBag(4) && !User().IsHasHelper(5));
    // Compares pointers: the supporter shares the bag's companion and is no copy of it.
    EXPECT_EQ(User().PetHelper.AllList[0].HItem, User().HelperBag.GetByPos(7));
    // One entry for the companions with the same affix, under the row's key. The companion with
    // the life affix adds no entry.
    EXPECT_THAT(User().MakeDropMFValue().MFDic, ElementsAre(Pair("finding", 60)));

    // Emptying the bag must also unlink the supporter, though this push doesn't mention the
    // supporters.
    Push("OnUserBag", {{"HEquip", UserHelperEquipList()}, {"HBag", UserHelperBag()}});
    EXPECT_FALSE(User().IsHasHelper(1) || User().IsHasHelper(4) || User().PetHelper.AllList[0].HItem);
    EXPECT_TRUE(User().MakeDropMFValue().MFDic.empty());
}

TEST_F(HoldingsTest, APieceIsFoundInEitherSetAndThenInTheBag) {
    User().EquipList.AllList[3].ItemData1 = Piece(1);
    User().EquipList.AllList[3].ItemData2 = Piece(2);
    User().EquipList.AllList[5].ItemData2 = Piece(3);
    User().EquipBag = BagWith<UserEquipBag>(0, Piece(4));
    // Both sets share the numbering, so pieces 1 and 2, worn at index 3, are both at -1003, and
    // the position doesn't tell which set holds the piece.
    for (const auto [id, pos] : {std::pair(1, -1003), {2, -1003}, {3, -1005}, {4, 0}}) {
        const auto found = User().GetEquipAndPosByID(id);
        ASSERT_TRUE(found) << id;
        EXPECT_EQ(std::pair(found.Item->EquipID, found.Pos), std::pair(id, pos));
    }
    EXPECT_FALSE(User().GetEquipAndPosByID(5));
}

TEST_F(HoldingsTest, CostsAndTaskConditionsReadThePurseAndTheBags) {
    const int ticket = StringEx::ToInt("通用物品_事件_扫荡卷");
    const int ore = StringEx::ToInt("ore");
    MyUserData& user = User();
    user.CurGold = 10;
    user.CurPhysical = 4;
    user.ItemBag.AddItemToBag(std::make_shared<BagItem>(ticket, 3));
    user.ItemBag.AddItemToBag(std::make_shared<BagItem>(ore, 2));

    // Exactly what is held is enough and one more is not. The stamina item is measured against
    // CurPhysical, 4 here, and not against the item bag.
    for (const auto [item, held] : {std::pair(ticket, 3), {ore, 2}, {StringEx::ToInt("特殊物品_体力"), 4}}) {
        EXPECT_TRUE(user.CheckCurrencyAndItemEnough(item, held));
        EXPECT_FALSE(user.CheckCurrencyAndItemEnough(item, held + 1));
    }
    EXPECT_TRUE(user.IfCurrencyEnough(CurrencyType::Diamonds, 0));
    EXPECT_FALSE(user.IfCurrencyEnough(CurrencyType::LadderMedal, 1));
    // The same number 5 passes IfCurrencyEnough and fails CheckCurrencyEnough, so one can't stand
    // in for the other.
    EXPECT_TRUE(user.IfCurrencyEnough(static_cast<CurrencyType>(5), 1));
    EXPECT_FALSE(user.CheckCurrencyEnough(5, 1));

    using enum TaskConditionType;
    // Conditions about items go by what is held and ignore the progress passed last: 10 gold meets
    // 10 despite a progress of 0, and 2 ore fail 3 despite a 9. The kill condition goes by that
    // progress.
    EXPECT_TRUE(user.SpecialTaskConditionCheck(拥有物品, "特殊物品_金币", 10, 0));
    EXPECT_FALSE(user.SpecialTaskConditionCheck(需求物品, "ore", 3, 9));
    EXPECT_FALSE(user.SpecialTaskConditionCheck(拥有物品, "", 0, 0));
    EXPECT_TRUE(user.SpecialTaskConditionCheck(击杀怪物, "", 2, 2));
}

TEST_F(HoldingsTest, OnlyAvailableMonthCardsRaiseTheStaminaLimits) {
    const int most = User().MaxPhysical();
    const int recovery = User().MaxPhysicalRecovery();
    auto cards = UserALLMonthCard::CreateUIDEmpty(kUID);
    cards.Card2->State = UserMonthCard::STATE_AVAILABLE;
    Push("OnSendMonthCardData", {{"MCards", cards}});

    // The list counts from 0, so entry 1 belongs to Card2, the one card made available. The limits
    // are compared with those read before the push.
    const auto second = PhysicalStrengthAdderConfig::Load().at(1);
    EXPECT_EQ(User().MaxPhysical(), most + second.LimitAdder);
    EXPECT_EQ(User().MaxPhysicalRecovery(), recovery + second.RecoverLimitAdder);
}

TEST_F(GameTest, CallTicksAndCachedListsRunOut) {
    FakeDeviceClock clock;
    StartGame();
    MyUserData& user = *API().MyUser;
    EXPECT_FALSE(user.CheckNetCallSec("call", 0.5f));
    user.SetNetCallTick("call");
    // True means too soon. 499 ms after the tick is under the half second, 500 ms is not, and a
    // clock set back by a minute must not block the call until it has caught up.
    for (const auto [step, tooSoon] : {std::pair(499ms, true), {1ms, false}, {-60'000ms, false}}) {
        clock.Advance(step);
        EXPECT_EQ(user.CheckNetCallSec("call", 0.5f), tooSoon);
    }

    EXPECT_TRUE(user.NeedRequestHireHelpData());
    user.SetLastRequestHireHelpDataTime(Time::Real());
    user.SetLastRequestMmoDataTime(Time::Real());
    // The hire list is still fresh after 9.5 seconds and stale after 10.5, while the other list,
    // stamped at the same time, outlasts both.
    RunSeconds(9.5f);
    EXPECT_FALSE(user.NeedRequestHireHelpData());
    RunSeconds(1);
    EXPECT_TRUE(user.NeedRequestHireHelpData());
    EXPECT_FALSE(user.NeedRequestMmoData());
}

}  // namespace
}  // namespace QZ::Game
