/*
 * Opens the tip that shows newly gained companions and walks it from the cards, through a question
 * for each duplicate still waiting, to its close. The fixture owns one companion from the start
 * and hands the tip lists built by Helper, whose replace key decides whether a question follows.
 * The server's answers are scripted before the button that asks for them is pressed, and time is
 * then run on until they have arrived. The last test reaches the tip from a sweep's result screen
 * instead of opening it directly.
 */
#include "features/companions/GetHelperTipView.h"

#include "features/battle/DungeonResultViews.h"
#include "player/MyUserData.h"
#include "protocol/Companions.h"
#include "tables/values/ALLAttrDef.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {
namespace {

using Server::Ok;

constexpr int kOwned = 11;

// Without a key the companion is new. Key 0 marks a duplicate with nothing left to decide, and a
// key above 0 one that waits for an answer.
std::shared_ptr<HelperItem> Helper(int id, int replaceKey = -1) {
    auto item = std::make_shared<HelperItem>();
    item->HelperID = id;
    item->Quality = 3;
    if (replaceKey >= 0) item->ReplaceInfo = HelperReplaceInfo{.ReplaceKey = replaceKey, .ConvertItemCount = 2};
    return item;
}

class GetHelperTipViewTest : public PlayerTest {
protected:
    GetHelperTipViewTest() {
        User().HelperBag.SetMaxCount(20);
        // This companion makes a drawn kOwned a duplicate; ids such as 5 and 6 stay new.
        User().HelperBag.AddItemToBag(Helper(kOwned));
    }

    // Opens over whatever is there and closes nothing. The result is empty if the tip is not open
    // or is of another type.
    Ref<GetHelperTipView> Open(HelperList list) {
        API().ViewMgr->Open(ViewList::GetHelperTipView, ViewParams::NotCloseOher(std::move(list)));
        RunFrames();
        const auto view = API().ViewMgr->GetOpenViewByKey(ViewList::GetHelperTipView);
        return view ? Ref<GetHelperTipView>(dynamic_cast<GetHelperTipView*>(view.Get())) : nullptr;
    }
    static bool IsOpen() { return API().ViewMgr->IsViewOpen(ViewList::GetHelperTipView); }
    static bool OnDuplicate(const GetHelperTipView& view) { return view.ReplacePanel->Object().IsActive(); }
};

TEST_F(GetHelperTipViewTest, EachWaitingDuplicateGetsItsPanelBeforeTheScreenCloses) {
    // Of the two duplicates only the one with key 77 waits, so two presses are enough: from the
    // cards to her panel, and from there out.
    auto view = Open({Helper(5), Helper(kOwned, 77), Helper(kOwned, 0)});
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->TenCardPanel->Object().IsActive());
    view->Uix_OnClickCloseCurView();
    EXPECT_TRUE(OnDuplicate(*view));
    view->Uix_OnClickCloseCurView();
    EXPECT_FALSE(IsOpen());
}

TEST_F(GetHelperTipViewTest, EveryOpeningForgetsTheDuplicatesOfTheLast) {
    auto view = Open({Helper(5), Helper(kOwned, 77)});
    view->Uix_OnClickCloseCurView();
    ASSERT_TRUE(OnDuplicate(*view));
    API().ViewMgr->Close(ViewList::GetHelperTipView);  // left early, on the duplicate

    view = Open({Helper(6)});
    // The index into the waiting duplicates starts again with the new list. Left over from the
    // earlier opening, it would lead the next press to a companion who is not in this list.
    EXPECT_EQ(view->ReplaceIndex(), 0);
    view->Uix_OnClickCloseCurView();  // a single new card has no duplicate of the earlier list to go on to
    EXPECT_FALSE(IsOpen());
}

TEST_F(GetHelperTipViewTest, ASingleDuplicateIsDecidedAndAFailedReplaceKeepsTheQuestion) {
    Script<Calls::OnReplaceHelperData>(Server::Fail(3));
    auto view = Open({Helper(kOwned, 9)});
    view->Uix_OnClickCloseCurView();
    ASSERT_TRUE(OnDuplicate(*view));
    const auto panel = view->DrawCardOverViewRelpacePanel;
    // The failure must change nothing on the panel: the question and both buttons stay, and the
    // same duplicate, key 9, can be answered again below.
    panel->Uix_OnClickReplaceAttrBtn();
    RunSeconds(1);
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("替换失败:3"));
    EXPECT_TRUE(Sees("获得了一个已有的佣兵"));
    EXPECT_TRUE(panel->ObjReplaceBtn->IsActive() && panel->ObjCancelBtn->IsActive());
    EXPECT_EQ(LastRequest<Calls::OnReplaceHelperData>()->ReplaceKey, 9);

    Script<Calls::OnReplaceHelperData>(Ok());
    // The second try presses the button by its name in the scene, so the button's connection to
    // the handler is tested as well.
    Tap("Replace");
    RunSeconds(1.5f);
    EXPECT_FALSE(panel->ObjReplaceBtn->IsActive());
    EXPECT_TRUE(Sees("更换成功"));
    EXPECT_TRUE(panel->ObjBigButton->IsActive());
    view->Uix_OnClickCloseCurView();
    EXPECT_FALSE(IsOpen());
}

TEST_F(GetHelperTipViewTest, AttributeLinesCountTheirHighlightsAndTheirExtras) {
    auto view = Open({Helper(5)});
    const auto panel = view->DrawCardOverViewRelpacePanel;
    const HelperItem plain;
    const std::vector<AttrShow> rows{
        {ALLAttrDef::物攻, 30}, {ALLAttrDef::生命, 200}, {ALLAttrDef::物防, 12}, {ALLAttrDef::生命, 5, "吸血五点"}};
    const std::string text = panel->GetAttrShowContent(rows, plain);
    // Attack gives 2, life 1, defence 2 and the row with its own description 0, which makes 5.
    EXPECT_EQ(panel->EffectCount(), 5);  // attack and defence count their extra lines too, described rows nothing
    // The rows are parted by "\r\n". Attack is written with a space before the plus sign and life
    // without one, so the two checks differ on purpose.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), ALLAttrDef::String(ALLAttrDef::物攻) + " +30");
    EXPECT_NE(text.find(ALLAttrDef::String(ALLAttrDef::生命) + "+200"), std::string::npos);
    // A row that brings its own description shows that text in place of the attribute's name and
    // value.
    EXPECT_EQ(text.substr(text.rfind("\r\n") + 2), "吸血五点");
}

TEST_F(GetHelperTipViewTest, ASweepThatGaveCompanionsOpensTheTipOverWhatIsOpen) {
    AwardResultData award;
    award.AwardDic.Set(AwardResultData::START_POS_HELPER, *Helper(5));
    API().ViewMgr->Open(ViewList::DungeonResultView,
                        ViewParams::NotCloseOher(DungeonResultData{.AwardData = award, .Title = "扫荡结束"}));
    RunFrames();
    // Leaving the result screen is what opens the tip, so the result must be gone and the tip open
    // after the same press.
    Tap("Leave");
    RunFrames(2);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::DungeonResultView));
    ASSERT_TRUE(IsOpen());
    const auto view = API().ViewMgr->GetOpenViewByKey(ViewList::GetHelperTipView);
    dynamic_cast<GetHelperTipView&>(*view).Uix_OnClickCloseCurView();  // outside a battle it only closes itself
    EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace QZ::Game
