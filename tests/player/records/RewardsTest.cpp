#include "player/records/AwardResultData.h"
#include "player/records/EventItem.h"
#include "player/records/RewardRecords.h"
#include "player/records/UserMonthCard.h"
#include "tests/player/records/RecordsTest.h"

namespace QZ::Game {
namespace {

const QZBase::DateTime kNow(2024, 3, 5, 12);

std::vector<BagItem> ItemsOf(const AwardResultData& award) {
    std::vector<BagItem> items;
    award.ForAllBagItem([&](const BagItem& item) { items.push_back(item); });
    return items;
}

TEST(Award, ARangeEndsAtItsFirstGapOrAfter99) {
    AwardResultData award;
    for (int slot = 1000; slot < 1100; ++slot) award.AwardDic.Set(slot, BagItem{slot, 1});
    EXPECT_EQ(ItemsOf(award).size(), 99u);
    award.AwardDic.Set(1001, std::nullopt);
    EXPECT_THAT(ItemsOf(award), ElementsAre(BagItem{1000, 1}));
    EXPECT_FALSE(award.IsHasAnyEquip());
}

TEST(Award, GoldJoinsItsStackAndExperienceGetsANewOne) {
    const int gold = Key("特殊物品_金币");
    AwardResultData award{.Gold = 50, .Exp = 8, .AwardDic = {{1000, BagItem{7, 1}}, {1001, BagItem{gold, 10}}}};
    award.CombineGoldAndExpToItem();
    EXPECT_THAT(ItemsOf(award), ElementsAre(BagItem{7, 1}, BagItem{gold, 60}, BagItem{Key("特殊物品_经验"), 8}));
    EXPECT_EQ(award.Gold, 50);
}

TEST(Award, ASingleOneIsReadAsItsKindSays) {
    AwardResultDataSingle award;
    award.SetPetItem(*Make(&PetItem::PetID, 9));
    award.Kind = 5;
    EXPECT_EQ(std::get<PetItem>(award.GetAwardData()).PetID, 9);
    award.Kind = 4;
    EXPECT_EQ(award.GetAwardData().index(), 0u);
}

TEST(Award, TheBestAreListedFirstThenEquipmentBeforePets) {
    EventItem pet, piece, betterPet;
    pet.SetEventPetItem(*Make(&PetItem::Quality, 2));
    piece.SetEventEquipItem(*Make(&EquipItem::Quality, 2));
    betterPet.SetEventPetItem(*Make(&PetItem::Quality, 3));
    EXPECT_TRUE(EventItem::Sort(betterPet, piece));
    EXPECT_TRUE(EventItem::Sort(piece, pet));
    EXPECT_FALSE(EventItem::Sort(pet, piece));
}

TEST(MonthCards, AreAvailableByStateOrUntilTheirEnd) {
    UserALLMonthCard cards = UserALLMonthCard::CreateUIDEmpty(42);
    cards.Card1->EndTime = "2024-03-05 12:00:00";
    cards.Card2->EndTime = "2024-03-05 12:00:01";
    cards.Card3->EndTime = "2001-01-01 00:00:00";
    cards.Card3->State = 10;
    EXPECT_EQ(cards.CalcMonthCardState(kNow), 110);
    EXPECT_FALSE(cards.HasAnyMonthCard(1, kNow));
    EXPECT_TRUE(cards.HasAnyMonthCard(101, kNow));

    UserMonthCard first = *cards.Card3;
    first.SetKind(UserMonthCard::GetMonthCardKind("购买_月卡_1").value());
    cards.Init(std::vector{first});
    EXPECT_EQ(cards.CalcMonthCardState(kNow), 111);
    EXPECT_TRUE(cards.GetMaxLvMonthCard(kNow));
    cards.Card1->GetYMD = 20240305;
    EXPECT_FALSE(cards.GetMaxLvMonthCard(kNow));
}

TEST(SevenDays, TheDayCountsBackFromTheEnd) {
    const std::pair<std::string, int> cases[] = {
        {"2024-03-13", 0}, {"2024-03-12", 1}, {"2024-03-06", 7}, {"2024-03-05 11:59:59", -1}, {"soon", -1}};
    for (const auto& [end, day] : cases) {
        UserSevenDays week;
        week.EndTime = end;
        EXPECT_EQ(week.GetCurDay(kNow), day) << end;
    }
}

TEST(RechargeGifts, KeysAreReadWithoutJunkOrRepeats) {
    UserRechargeGift gifts{0, "", {9}};
    gifts.InitRecKeyFromString("3|x|3|5");
    EXPECT_EQ(gifts.ConvertKeyListToString(), "3|5");
}

}  // namespace
}  // namespace QZ::Game
