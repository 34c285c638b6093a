// The pick-a-card screen: one pick, which a failure gives back, and a way out for every award.
#include "features/companions/DrawCardEventView.h"

#include <gmock/gmock.h>

#include "foundation/util/StringEx.h"
#include "protocol/Events.h"
#include "tables/declarations/Enums.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using Server::Fail;
using Server::Ok;
using ClickState = DrawCardEventViewCardItemUI::ClickState;

AwardResultDataSingle Single(DropKind kind, const auto& record) {
    AwardResultDataSingle single{.Kind = static_cast<int>(kind)};
    single.Data = QZBase::MemoryStreamEx::ConvertObjToBytes(record);
    return single;
}

class DrawCardEventViewTest : public PlayerTest {
protected:
    // The common cells are there from a second after the start; then the server opens the event.
    DrawCardEventViewTest() {
        RunSeconds(1.2f);
        Push("OnOpenSpecialEvent",
             {{"EData",
               UserGameEventData{.ChapterID = ToInt("关卡_1_1"), .EventID = ToInt("奇遇_三张牌"), .ClnIKey = 5}},
              {"CheckKey", std::string("key")}});
        RunFrames(2);
        const auto open = API().ViewMgr->GetOpenViewByKey(ViewList::DrawCardEventView);
        view = open ? Ref<DrawCardEventView>(dynamic_cast<DrawCardEventView*>(open.Get())) : nullptr;
    }

    Ref<DrawCardEventViewCardItemUI> Card(int index) const {
        return view->DrawCardEventViewMainPanel->CardItemList.at(index);
    }
    std::vector<ClickState> States() const {
        std::vector<ClickState> states;
        for (int i = 0; i < 3; ++i) states.push_back(Card(i)->CardClickState());
        return states;
    }

    Ref<DrawCardEventView> view;
};

TEST_F(DrawCardEventViewTest, AFailedPickLeavesEveryCardToBePickedAgain) {
    ASSERT_TRUE(view);
    Script<Calls::OnSpecialEventSelect>(Fail(11010));
    Card(0)->OnCardClick();
    Card(1)->OnCardClick();  // the first pick is still under way
    EXPECT_THAT(States(), testing::ElementsAre(ClickState::Click, ClickState::NotClick, ClickState::NotClick));
    RunSeconds(1);
    EXPECT_THAT(States(), testing::Each(ClickState::NotClick));
    EXPECT_THAT(TakeMessages(), testing::Contains(testing::StartsWith("事件完成失败:")));

    Script<Calls::OnSpecialEventSelect>(Ok(Calls::OnSpecialEventSelect::Reply{
        .Awards1 = Single(DropKind::Item, BagItem{ToInt("通用物品_寻宝_罗盘"), 3}),
        .Awards2 = Single(DropKind::Item, BagItem{ToInt("通用物品_寻宝_罗盘"), 1}),
        .Awards3 = Single(DropKind::Item, BagItem{ToInt("通用物品_寻宝_罗盘"), 2})}));
    Card(2)->OnCardClick();
    ASSERT_TRUE(RunUntil([&] { return Card(2)->IsTurned(); }, 5));
    EXPECT_EQ(LastRequest<Calls::OnSpecialEventSelect>()->Sel.Value, 2);
    EXPECT_FALSE(Card(0)->IsTurned());
    ASSERT_TRUE(RunUntil([&] { return view->IsCanOnClick(); }, 5));
    view->Uix_OnClickAnyPos();
    EXPECT_FALSE(Card(2)->Object().IsActive());
}

// The server took the pick and closed the event, but its reply was lost: a pick again could only be refused, and the
// screen leaves for the adventure, the award in the bag.
TEST_F(DrawCardEventViewTest, APickWhoseReplyIsLostAfterTheEventClosedLeadsBackToTheAdventure) {
    ASSERT_TRUE(view);
    Script<Calls::OnSpecialEventSelect>(Ok(Calls::OnSpecialEventSelect::Reply{
        .Awards1 = Single(DropKind::Item, BagItem{ToInt("通用物品_寻宝_罗盘"), 3})}));
    ASSERT_EQ(mServer.Command("fault OnSpecialEventSelect 1 damage"), "ok");
    Card(0)->OnCardClick();
    Push("OnSpecialEventOver",
         {{"EData", UserGameEventData{.ChapterID = ToInt("关卡_1_1"), .EventID = ToInt("奇遇_三张牌"), .ClnIKey = 5}},
          {"OverKind", 1000 + static_cast<int>(GameEventKind::三选一)}});
    // Well before the waiting view would give up and take the player to the login, which closes every screen.
    EXPECT_TRUE(RunUntil([] { return !API().ViewMgr->IsViewOpen(ViewList::DrawCardEventView); }, 3));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::LoginView));
}

TEST_F(DrawCardEventViewTest, AnAwardThatTheScreenCannotShowStillLeadsBackToTheAdventure) {
    ASSERT_TRUE(view);
    Script<Calls::OnSpecialEventSelect>(
        Ok(Calls::OnSpecialEventSelect::Reply{.Awards1 = Single(DropKind::StarSoul, StarSoulItem{})}));
    Card(0)->OnCardClick();
    EXPECT_TRUE(RunUntil([] { return !API().ViewMgr->IsViewOpen(ViewList::DrawCardEventView); }, 5));
}

}  // namespace
}  // namespace QZ::Game
