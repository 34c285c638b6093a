/*
 * Checks the result screen of the team battle: the count that runs down to the prize pool, the
 * awards it lists and where its leave button leads. The arithmetic of the count is tested without
 * a game; the rest opens the real view with parameters built by the fixture. Awards are placed in
 * a dictionary by position ranges for items, equipment and companions, and the range decides which
 * kind of cell appears and in which row.
 */
#include "features/ladder/PVP3V3ResultView.h"

#include "foundation/util/StringEx.h"
#include "platform/ui/Text.h"
#include "player/records/EquipItem.h"
#include "player/records/HelperItem.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

TEST(PVP3V3ResultCount, FallsFasterAndFasterToThePoolAlone) {
    // The first number is the pool with the remaining change added, the second is that remainder:
    // 100 and 47 give 147, 100 and -12 give 88. With nothing remaining the pool stands alone.
    EXPECT_EQ(PVP3V3ResultView::CountText(100, 47), "147 + 47");
    EXPECT_EQ(PVP3V3ResultView::CountText(100, -12), "88 - 12");
    EXPECT_EQ(PVP3V3ResultView::CountText(100, 0), "100");

    PVP3V3ResultView::CountStep count;
    // 50 * 0.95 = 47.5 is cut to 47, and the step shrinks from 0.05 to 0.049 for the next call.
    EXPECT_EQ(count.Next(50), 47);  // rate 0.95
    EXPECT_FLOAT_EQ(count.Step, 0.049f);
    int frames = 1;
    int last = 47;
    while (!count.IsOver()) {
        // Passes the whole change each time and not the last part, since the rate applies to the
        // full amount.
        const int part = count.Next(50);
        EXPECT_LE(part, last);
        last = part;
        ++frames;
    }
    EXPECT_EQ(last, 0);
    // After 26 calls the rate is 1 - 0.975 = 0.025; the 27th takes off 0.024 and leaves 0.001,
    // which is below 0.01 and ends the count.
    EXPECT_EQ(frames, 27);  // the rate falls by 0.05, 0.049, … and is cut to nothing below 0.01
}

class PVP3V3ResultViewTest : public PlayerTest {
protected:
    PVP3V3ResultViewTest() { RunSeconds(1.5f); }  // the common cells are loaded by then

    Ref<PVP3V3ResultView> Open(PVP3V3ResultViewParams params) {
        API().ViewMgr->Open(ViewList::PVP3V3ResultView, ViewParams::CloseOther(std::move(params)));
        RunFrames();
        const auto view = API().ViewMgr->GetOpenViewByKey(ViewList::PVP3V3ResultView);
        // Gives null when the view is not open, or when the open one is of another type.
        return view ? Ref<PVP3V3ResultView>(dynamic_cast<PVP3V3ResultView*>(view.Get())) : nullptr;
    }
    static PVP3V3ResultViewParams Won(int pool, int change, AwardResultData award) {
        return {.OverKind = 3,
                .TeamInfo = GameEventPVPTeam{.AwardID = StringEx::ToInt("通用物品_社交_挑战勋章"), .AwardCount = pool},
                .AwardCountChg = change,
                .AwardData = std::move(award)};
    }
    static EquipItem Sword() {
        EquipItem piece;
        piece.EquipID = StringEx::ToInt("装备_旅人_长剑");
        piece.Quality = 2;
        return piece;
    }
    static std::vector<std::string> CellNames(const Ref<SceneObject>& row) {
        std::vector<std::string> names;
        // Takes inactive children as well, so a cell left over from an earlier showing would turn
        // up in the list.
        for (const auto& child : row->Children()) names.push_back(child->Name());
        return names;
    }
};

TEST_F(PVP3V3ResultViewTest, CountsThePoolDownAndShowsTheFirstTwoAwardsOfEachShowingWhichLeavesAlike) {
    AwardResultData award{.Gold = 300, .Exp = 80};
    for (int i = 0; i < 3; ++i)
        award.AwardDic.Set(AwardResultData::START_POS_ITEM + i,
                           BagItem{.ItemID = StringEx::ToInt("材料_训练手册"), .Count = i + 1});
    award.AwardDic.Set(AwardResultData::START_POS_EQUIP, Sword());
    const auto view = Open(Won(100, 50, award));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->TextState->GetText(), "我的奖池");
    // The opening frames have made one step of the count: of the 50 gained, 47 remain, on top of a
    // pool of 100.
    EXPECT_EQ(view->TextAwardCount->GetText(), "147 + 47");
    EXPECT_TRUE(Sees("+ 300") && Sees("+ 80"));
    EXPECT_EQ(CellNames(view->RTFList), (std::vector<std::string>{"Item", "Item"}));
    RunSeconds(2);
    EXPECT_EQ(view->TextAwardCount->GetText(), "100");

    AwardResultData other;
    other.AwardDic.Set(AwardResultData::START_POS_EQUIP, Sword());
    // Opened again without a close, and read through the first reference: the same view must serve
    // both showings, and the old item cells must be gone.
    Open(Won(30, 0, other));
    EXPECT_EQ(view->TextState->GetText(), "");
    EXPECT_EQ(view->TextAwardCount->GetText(), "30");
    EXPECT_EQ(CellNames(view->RTFList), (std::vector<std::string>{"Equip"}));
    Tap("Leave");
    RunSeconds(3);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::PVP3V3ResultView)) << "the second showing leaves as the first";
}

TEST_F(PVP3V3ResultViewTest, ACompanionWonLeadsToHerTipInsteadOfOutOfTheBattle) {
    AwardResultData award;
    auto helper = HelperItem{};
    helper.HelperID = 11;
    helper.Quality = 3;
    // A companion gets a row of its own, and her presence changes what the leave button does.
    award.AwardDic.Set(AwardResultData::START_POS_HELPER, helper);
    const auto view = Open(Won(10, 5, award));
    ASSERT_TRUE(view);
    EXPECT_EQ(CellNames(view->RTFHelperList), (std::vector<std::string>{"Helper"}));
    Tap("Leave");
    RunFrames(2);
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::GetHelperTipView));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::PVP3V3ResultView));
}

}  // namespace
}  // namespace QZ::Game
