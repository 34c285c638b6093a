// The equipment tip against a scripted server: its title and quality word, the comparison with the worn piece, the
// shared lock of wearing and taking off, selling with its refusals, the new mark, and the refresh by bag pushes.
#include "features/equipment/EquipTipsView.h"

#include <gmock/gmock.h>

#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "player/requests/EquipOpsLock.h"
#include "protocol/Equipment.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using EquipTipsViewUI::AttrColumns;
using EquipTipsViewUI::AttrCompareData;
using EquipTipsViewUI::CompareState;
using QZBase::StringEx::ToInt;

// Quality 2 is a plain default: it keeps a piece clear of the table titles checked at quality 5
// and of the sale question asked at quality 6. Tests that need those pass their own.
std::shared_ptr<EquipItem> Piece(std::string_view key, int quality = 2) {
    auto piece = std::make_shared<EquipItem>(EquipItem::MakeClnEquip(ToInt(key)));
    piece->Quality = quality;
    piece->Grade = 1;
    return piece;
}

// The value is a filler; the titles tested here depend on which affixes a piece has and on their
// order.
Affix AffixOf(std::string_view key) { return {.AffixID = ToInt(key), .AffixValue = 1}; }

// Expected titles are put together from the table's own names, so rewording an affix doesn't break
// the test.
std::string AffixName(std::string_view key) {
    return Tables().GetTableString(TableDef::EquipAffix, ToInt(key), TABEquipAffix::ShowName);
}

// Opens the equipment tip on bag pieces and on worn ones, taps its buttons and reads the texts,
// the messages and the last request. Pieces are placed straight into the player's bag and worn
// list, so a test that wants the tip to notice a change has to send the bag notification itself.
// Wearing, taking off and switching sets share one lock that is reached through a static call, so
// its state is kept outside the fixture and time must run for it to let go.
class EquipTipsViewTest : public PlayerTest {
protected:
    EquipTipsViewTest() {
        User().Level = 30;
        User().Work = UserWork::战士;
        User().EquipBag.SetMaxCount(120);
        // The lock is not part of the fixture, so one still held when a test ended could refuse
        // the first tap of the next.
        EquipOpsLock::Current() = {};
        RunSeconds(3);
    }

    // The wait can be shortened for a test that must tap while the lock of an earlier action still
    // holds.
    Ref<EquipTipsView> Open(EquipTipsViewParams params, float wait = 0.5f) {
        API().ViewMgr->Open(ViewList::EquipTipsView, ViewParams::NotCloseOher(std::move(params)));
        RunSeconds(wait);
        return API().ViewMgr->TryGetView<EquipTipsView>(ViewList::EquipTipsView);
    }
    Ref<EquipTipsView> OpenBag(int pos, float wait = 0.5f) {
        // The position must hold a piece, because its part is read at once.
        const auto piece = User().EquipBag.GetByPos(pos);
        return Open({.BKind = EquipBagKind::Bag, .PosInBag = pos, .Part = piece->GetPart(), .Equip = piece}, wait);
    }
    static bool IsOpen() { return API().ViewMgr->IsViewOpen(ViewList::EquipTipsView); }

    // Worn in the first slot of its part, in the set in use; gives that slot's position.
    int WearNow(std::shared_ptr<EquipItem> piece) {
        UserEquipEquipList& worn = User().EquipList;
        const int part = piece->GetPart();
        // The part is read before the piece is moved, and the position found is used unchecked, so
        // the part must have a slot in the worn list.
        const int pos = worn.FindPos([part](const auto& slot) { return slot.Part == part; });
        worn.Item(pos)->GetCurEquipItemData(worn.CurUseEquip) = std::move(piece);
        return pos;
    }
    // Stands in for a push from the server: the test changes the bag first, and this tells the
    // open tip to look at it again.
    void BagPushed() {
        API().NotifyMgr->Notify(NotifyKeys::OnUserBagUpdate);
        RunSeconds(0.1f);
    }
};

TEST_F(EquipTipsViewTest, TheTitleTakesTheFirstSuffixAndTheFirstPrefixAndBetterPiecesTheirTablesTitle) {
    const std::string prefix = AffixName("词缀_力量");
    const std::string second = AffixName("词缀_耐力");
    const std::string suffix = AffixName("词缀_生命");
    ASSERT_FALSE(prefix.empty());
    ASSERT_FALSE(suffix.empty());
    struct Case {
        std::vector<std::string_view> Affixes;
        std::string Title;
    };
    for (const auto& [affixes, title] : {
             // 生命 is a suffix; 力量 and 耐力 are prefixes. The suffix comes first, then two spaces,
             // then the first prefix, whatever the order of the affixes, and a second prefix is
             // dropped. With one side absent, a single space stays: before a lone prefix, after a
             // lone suffix.
             Case{{"词缀_生命", "词缀_力量", "词缀_耐力"}, suffix + "  " + prefix},
             Case{{"词缀_力量", "词缀_生命", "词缀_耐力"}, suffix + "  " + prefix},
             Case{{"词缀_力量", "词缀_耐力"}, " " + prefix},
             Case{{"词缀_耐力", "词缀_力量"}, " " + second},
             Case{{"词缀_生命"}, suffix + " "},
             Case{{}, ""},
         }) {
        // Quality 4 still builds its title from affixes; from the quality 5 piece below, the title
        // comes from the equipment table even though it has an affix.
        auto piece = Piece("装备_旅人_长剑", 4);
        for (std::size_t i = 0; i < affixes.size(); ++i) piece->Affixes[i] = AffixOf(affixes[i]);
        EXPECT_EQ(GetEquipItemTitle(piece.get()), title) << affixes.size();
    }
    auto orange = Piece("装备_旅人_长剑", 5);
    orange->Affixes[0] = AffixOf("词缀_力量");
    EXPECT_EQ(GetEquipItemTitle(orange.get()),
              Tables().GetTableString(TableDef::EQUIP, orange->EquipID, TABEquip::Title));
    EXPECT_EQ(GetEquipItemTitle(nullptr), "");

    // Indexed by quality from 0 to 6. The three lowest share one word, so quality 3 is the first
    // with a word of its own.
    const std::vector<std::string> words{"普通", "普通", "普通", "精良", "优秀", "卓越", "完美"};
    for (int quality = 0; quality <= 6; ++quality)
        EXPECT_EQ(GetEquipItemQualityStr(Piece("装备_旅人_长剑", quality).get()), words[quality]) << quality;
}

TEST_F(EquipTipsViewTest, ComparisonEntriesAreSameBetterWorseOrAbsent) {
    // Entries are id:value, parted by "|". Id 8 is 10 on both sides, so Same; 105 has 200 against
    // 250, so Worse; 6 has 50 against 40, so Better; 30 is not on the worn piece, so Absent. The
    // result keeps the order of the shown piece.
    const auto shown = AttrColumns::SetAttrCompareDataArr("8:10|105:200|6:50|30:1");
    const auto worn = AttrColumns::SetAttrCompareDataArr("8:10|105:250|6:40");
    EXPECT_THAT(
        AttrColumns::CompareEquipmentData(shown, worn),
        testing::ElementsAre(CompareState::Same, CompareState::Worse, CompareState::Better, CompareState::Absent));
    // With no worn piece at all, every entry is Absent, not Better. With no shown piece, there is
    // nothing to list.
    EXPECT_THAT(AttrColumns::CompareEquipmentData(shown, std::nullopt), testing::Each(CompareState::Absent));
    EXPECT_TRUE(AttrColumns::CompareEquipmentData(std::nullopt, worn).empty());
    EXPECT_FALSE(AttrColumns::SetAttrCompareDataArr(""));
    EXPECT_THAT(*AttrColumns::SetAttrCompareDataArr("1:2"), testing::ElementsAre(AttrCompareData{1, 2}));
}

TEST_F(EquipTipsViewTest, RefineLevelsShowInPurpleAndNeverCountInTheComparison) {
    auto refined = Piece("装备_旅人_长剑");
    refined->AppendLv = 5;
    const AttrColumns columns = AttrColumns::Of(*refined, false);
    EXPECT_THAT(columns.Left, testing::HasSubstr("<color=#7c2cc9>+"));
    // The refine bonus is in the text but not in the numbers compared: at level 5 they equal those
    // of the same sword without refining.
    EXPECT_EQ(columns.LeftCompare, AttrColumns::Of(*Piece("装备_旅人_长剑"), false).LeftCompare);
}

TEST_F(EquipTipsViewTest, ABagPieceIsComparedWithTheWornOneAndAWornPiecesTipIsNot) {
    const int slot = WearNow(Piece("装备_旅人_长剑"));
    // The gem goes into the slot of the worn sword, so the tip of the bag sword can show it
    // although that piece has none itself.
    User().EquipList.Item(slot)->Baoshi[0] = ToInt("宝石_红玉_1");
    User().EquipBag.SetByPos(0, Piece("装备_暮林_长剑", 3));

    auto view = OpenBag(0);
    ASSERT_TRUE(view);
    // The reference is kept through the later openings, so the test depends on the same box being
    // filled again.
    auto& attrs = *view->MainPanel->AttrBox;
    EXPECT_TRUE(attrs.leftGridObj->IsActive());
    EXPECT_FALSE(attrs.leftGridItemList.empty());
    EXPECT_EQ(attrs.textComAttrRect->AnchoredPosition(), attrs.kComparedLeftAt);
    // A bag piece shows the gems of the slot that it would go to.
    EXPECT_TRUE(view->MainPanel->BaoShiBox->Cells()[0]->HasBaoShi());
    // Kept to check below that the text stays where it is when the comparison marks are hidden.
    const Vec2 comparedAt = attrs.textComAttrRect->AnchoredPosition();
    // A piece of a few lines stands in a frame as high as it needs, its buttons under its last box.
    const float frame = view->MainPanel->Frame->Size().y;
    EXPECT_LT(frame, 1200);
    // The frame must leave more than 318 above the height of its stack of boxes, or the content
    // and the buttons would not both fit.
    EXPECT_GT(frame, 318 + view->MainPanel->AutoSize->Object().Size().y);

    // The same box, for a piece with no worn one and then for a worn piece: nothing of the comparison is left over.
    User().EquipList.Item(slot)->GetCurEquipItemData(User().EquipList.CurUseEquip) = nullptr;
    User().EquipBag.SetByPos(1, Piece("装备_暮林_长剑", 3));
    view = OpenBag(1);
    EXPECT_FALSE(attrs.leftGridObj->IsActive());
    EXPECT_EQ(attrs.textComAttrRect->AnchoredPosition(), comparedAt) << "the attributes keep their indent";
    const int pos = WearNow(Piece("装备_旅人_胸甲"));
    const auto& slotOfPos = *User().EquipList.Item(pos);
    // A worn piece's tip also gets its slot through EPart. The piece is read from set 1 while
    // WearNow put it in the set in use, so the two agree as long as set 1 is in use.
    view = Open({.BKind = EquipBagKind::EquipList,
                 .PosInBag = pos,
                 .Part = slotOfPos.Part,
                 .Equip = slotOfPos.GetCurEquipItemData(1),
                 .EPart = &slotOfPos});
    EXPECT_FALSE(attrs.leftGridObj->IsActive());
    // The chest slot has no gem, so a filled cell here would be left over from the sword's slot.
    for (const auto& cell : view->MainPanel->BaoShiBox->Cells()) EXPECT_FALSE(cell->HasBaoShi());
    EXPECT_EQ(view->MainPanel->TextBtnEquip->GetText(), "卸   下");
    EXPECT_FALSE(view->MainPanel->ObjSellBtn->IsActive());
}

TEST_F(EquipTipsViewTest, WearingSendsTheSetInUseAndASecondTapWithinTheHoldIsRefused) {
    Script<Calls::OnTryWearEquip>(Server::Ok());
    User().EquipBag.SetByPos(3, Piece("装备_旅人_长剑"));
    User().EquipBag.SetByPos(4, Piece("装备_暮林_长剑"));

    // The tip closes on the tap, before the request has been answered.
    OpenBag(3)->Uix_WearEquip();
    EXPECT_FALSE(IsOpen());
    RunSeconds(0.2f);
    const auto sent = LastRequest<Calls::OnTryWearEquip>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Wear.Value, 1);
    EXPECT_EQ(sent->BagPos.Value, 3);
    EXPECT_EQ(sent->EquipID.Value, ToInt("装备_旅人_长剑"));
    EXPECT_EQ(sent->CurEquipIdx.Value, User().EquipList.CurUseEquip);
    // The lock is still on 0.2 seconds after the tap, which the next step relies on.
    EXPECT_TRUE(EquipOpsLock::Current().Wear);

    // Opens with a wait of 0.1, so the second tap falls about 0.3 seconds after the first. The
    // default wait would put it at 0.7.
    OpenBag(4, 0.1f)->Uix_WearEquip();
    EXPECT_FALSE(IsOpen());
    RunSeconds(0.1f);
    // The last request is still the one for position 3, so the refused tap sent nothing, though it
    // closed the tip all the same.
    EXPECT_EQ(LastRequest<Calls::OnTryWearEquip>()->BagPos.Value, 3);
    EXPECT_THAT(TakeMessages(), testing::Contains("点击过快了，慢点呦~"));

    // Enough time for the hold to run out by itself; nothing in the test clears it.
    RunSeconds(1);
    EXPECT_FALSE(EquipOpsLock::Current().IsOn());
    // A set switch in flight refuses a take-off the same way.
    EquipOpsLock::Current().Switch = true;
    const int pos = WearNow(Piece("装备_旅人_胸甲"));
    const auto& slot = *User().EquipList.Item(pos);
    Open(
        {.BKind = EquipBagKind::EquipList, .PosInBag = pos, .Part = slot.Part, .Equip = slot.ItemData1, .EPart = &slot})
        ->Uix_WearEquip();
    RunSeconds(0.1f);
    // Wear is still 1, from the first request, so no take-off was sent.
    EXPECT_EQ(LastRequest<Calls::OnTryWearEquip>()->Wear.Value, 1);
    // Nothing else here would clear a flag that was set by hand.
    EquipOpsLock::Current().Switch = false;
}

// Below the suit forge's opening level its button names that level before "级解锁" and opens nothing.
TEST_F(EquipTipsViewTest, BelowItsOpeningLevelTheSuitForgeButtonNamesTheLevelAndOpensNothing) {
    const int open = Tables().GetParameter<int>("各功能开放等级_装备_五帝塑造");
    // The test means something only while the player's level 30 is below the level in the table; a
    // table change that breaks this stops it here.
    ASSERT_GT(open, User().Level);
    User().EquipBag.SetByPos(0, Piece("装备_旅人_长剑"));
    OpenBag(0)->Uix_OnClickDynSuitBtn();
    RunSeconds(0.5f);
    // Matches the whole list, so one tap must give this message and no other.
    EXPECT_THAT(TakeMessages(), testing::ElementsAre(std::to_string(open) + "级解锁"));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::DynSuitForgeView));
}

TEST_F(EquipTipsViewTest, SellingRefusesWornAndLockedPiecesAndAsksForPerfectOnes) {
    // Money is above zero, so the sale has something to show and the drop event is expected after
    // it.
    Script<Calls::SellItem>(Server::Ok(Calls::SellItem::Reply{.Money = 42}));
    Watch({NotifyKeys::OnMainUIBarViewGetDropResult});
    // Both locked and of quality 6: the lock is answered first, with a message, and the question
    // for perfect pieces does not come up.
    auto locked = Piece("装备_旅人_长剑", 6);
    locked->LockFlag = 1;
    User().EquipBag.SetByPos(0, locked);
    User().EquipBag.SetByPos(1, Piece("装备_旅人_长剑", 6));
    User().EquipBag.SetByPos(2, Piece("装备_旅人_长剑", 5));

    OpenBag(0)->Uix_Sell();
    EXPECT_THAT(TakeMessages(), testing::Contains("已锁定，无法出售"));
    const auto perfect = OpenBag(1);
    EXPECT_FALSE(perfect->SummitSellTipPanel->IsActive());
    // For an unlocked piece of quality 6 the first tap opens the question instead of selling.
    perfect->Uix_Sell();
    EXPECT_TRUE(perfect->SummitSellTipPanel->IsActive());
    perfect->Uix_CancelSell();
    RunSeconds(0.2f);
    // Covers both attempts so far: neither the locked piece nor the cancelled sale reached the
    // server.
    EXPECT_FALSE(LastRequest<Calls::SellItem>());

    // Quality 5 is just below the perfect grade, so it sells on the first tap and the tip closes.
    OpenBag(2)->Uix_Sell();
    EXPECT_FALSE(IsOpen());
    RunSeconds(0.3f);
    ASSERT_TRUE(LastRequest<Calls::SellItem>());
    EXPECT_EQ(LastRequest<Calls::SellItem>()->BKind.Value, "EBag");
    EXPECT_EQ(LastRequest<Calls::SellItem>()->BPos.Value, 2);
    EXPECT_THAT(mEvents, testing::Contains(NotifyKeys::OnMainUIBarViewGetDropResult));

    const int pos = WearNow(Piece("装备_旅人_胸甲"));
    const auto& slot = *User().EquipList.Item(pos);
    const auto worn = Open({.BKind = EquipBagKind::EquipList,
                            .PosInBag = pos,
                            .Part = slot.Part,
                            .Equip = slot.ItemData1,
                            .EPart = &slot});
    // The sell button is hidden for a worn piece, but the handler refuses by itself too; selling
    // and locking each give their own message.
    worn->Uix_Sell();
    worn->Uix_OnClickLockBtn();
    EXPECT_THAT(TakeMessages(), testing::IsSupersetOf({"请先卸下再出售", "请先卸下装备"}));
}

TEST_F(EquipTipsViewTest, ANewPieceLosesItsMarkOnceAndBagPushesRefreshOrCloseTheTip) {
    Script<Calls::OnUpdateEquipGetFlag>(Server::Ok());
    auto fresh = Piece("装备_旅人_长剑");
    fresh->GetFlag = 1;
    User().EquipBag.SetByPos(5, fresh);
    const auto view = OpenBag(5);
    // Opening the tip is enough to report the piece as seen; no button was tapped.
    ASSERT_TRUE(LastRequest<Calls::OnUpdateEquipGetFlag>());
    EXPECT_EQ(LastRequest<Calls::OnUpdateEquipGetFlag>()->BPos.Value, 5);

    // Taken before the change, as the sprite to differ from once the lock is on.
    const auto unlocked = view->MainPanel->ImgLock->GetSprite();
    auto lockedNow = Piece("装备_旅人_长剑");
    lockedNow->LockFlag = 1;
    // Another object takes the position, so the tip has to read the bag again. Going on with the
    // piece it was opened with would show no lock.
    User().EquipBag.SetByPos(5, lockedNow);
    BagPushed();
    EXPECT_TRUE(IsOpen());
    EXPECT_NE(view->MainPanel->ImgLock->GetSprite(), unlocked);

    // With the position emptied there is no piece left to show, so the push closes the tip instead
    // of refreshing it.
    User().EquipBag.SetByPos(5, nullptr);
    BagPushed();
    EXPECT_FALSE(IsOpen());
}

TEST_F(EquipTipsViewTest, TheNameCarriesTheRefineLevelAndTheMarksLightUpToIt) {
    auto piece = Piece("装备_旅人_长剑");
    piece->AppendLv = 3;
    User().EquipBag.SetByPos(0, piece);
    const auto view = OpenBag(0);
    const std::string name = Tables().GetTableString(TableDef::EQUIP, piece->EquipID, TABEquip::ShowName);
    EXPECT_EQ(view->MainPanel->TextName->GetText(), name + "   +3");
    const auto& marks = view->MainPanel->AppendLvBox->Marks();
    ASSERT_EQ(marks.size(), 15u);
    // Levels count from 1 and marks from 0: at +3, marks 0, 1 and 2 are lit and the other twelve
    // stay dark.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(marks[i].ObjActive->IsActive(), i < 3) << i;
    // There are 15 marks, so 16 is past the end. The call must neither fail nor light the last
    // mark instead.
    view->MainPanel->AppendLvBox->SetGuideEffect(16, "nothing");
    EXPECT_FALSE(marks[14].ObjActive->IsActive());
}

TEST_F(EquipTipsViewTest, TheLegendPopUpFlipsBelowTheBoxPastItsHeightAndTheStackKeepsToItsRange) {
    using Placement = LegendDescriptionTip::Placement;
    // 140 is the last height that keeps the pop-up on its usual side, at 160; one more flips it,
    // at 61.
    EXPECT_EQ(LegendDescriptionTip::Place(140), (Placement{false, 160}));
    EXPECT_EQ(LegendDescriptionTip::Place(141), (Placement{true, 61}));
    using EquipTipsViewUI::EquipTipsContentAutoSizeUI;
    // The range is {lowest, highest}, and -1 leaves that end open. So 800 comes down to 600 with
    // no lower bound, 100 goes up to 300 with no upper one, and 450 lies between both and stays.
    EXPECT_EQ(EquipTipsContentAutoSizeUI::ClampHeight(800, {-1, 600}), 600);
    EXPECT_EQ(EquipTipsContentAutoSizeUI::ClampHeight(100, {300, -1}), 300);
    EXPECT_EQ(EquipTipsContentAutoSizeUI::ClampHeight(450, {300, 600}), 450);
}

}  // namespace
}  // namespace QZ::Game
