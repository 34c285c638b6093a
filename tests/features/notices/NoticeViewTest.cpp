/*
 * Plays the notice board against scripted server replies and reads the result back from the
 * widgets on the stage. Each test scripts the body reply first and then calls OpenBoard, because
 * opening the board already asks for the body of the notice it selects. Bodies arrive some frames
 * later, so checks on them poll through Until, while the order of the buttons and the selection
 * are read at once.
 */
#include "features/notices/NoticeView.h"

#include "protocol/Notices.h"
#include "protocol/Profile.h"
#include "tests/support/Eventually.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class NoticeViewTest : public PlayerTest {
protected:
    // Opens the board as entering the world does, with these notices (id, title, date) in the reply's order.
    void OpenBoard(const std::vector<NoticeData>& notices) {
        NoticeList list{.Count = static_cast<int>(notices.size())};
        // The keys 0, 1, 2 and so on stand only for the place in the reply; the notice's own id
        // travels inside the value.
        for (int key = 0; const NoticeData& notice : notices) list.NoticeDic.Set(key++, notice);
        Script<Calls::OnGetNoticeList>(Ok(Calls::OnGetNoticeList::Reply{.data = list}));
        Finish(User().CheckNotice());
        RunFrames();
        ASSERT_TRUE(Board()) << "the board opens";
    }
    static Ref<NoticeView> Board() { return API().ViewMgr->TryGetView<NoticeView>(ViewList::NoticeView); }
    static Ref<NoticeViewPanelUI> Panel() { return Named<NoticeViewPanelUI>("NoticePanel"); }
    static std::string Shown(std::string_view name) { return Named<Text>(name)->GetText(); }

    static std::vector<Ref<SceneObject>> ListButtons() {
        return platform::Stage::Root().FindDescendant("Notices")->FindDescendant("Content")->Children();
    }
    // The titles of the list buttons that show.
    static std::vector<std::string> Buttons() {
        std::vector<std::string> titles;
        for (const auto& button : ListButtons()) {
            // Buttons left over from a longer list stay among the children and are merely
            // inactive, so without this check they would be counted as shown.
            if (button->IsActive()) titles.push_back(button->FindDescendant("Text")->Get<Text>()->GetText());
        }
        return titles;
    }
    bool Until(auto condition) {
        return Eventually([&] {
            // Frames have to run before each look, or the reply would never reach the widgets.
            RunFrames();
            return condition();
        });
    }
    void ScriptBody(const std::string& body) {
        Script<Calls::OnGetNoticeInfo>(Ok(Calls::OnGetNoticeInfo::Reply{.info = body}));
    }
    int RequestedId() { return LastRequest<Calls::OnGetNoticeInfo>().value_or(Calls::OnGetNoticeInfo{}).msgid; }
};

const NoticeData kApril{1, "四月", "2021-04-01 08:00:00"};
const NoticeData kJune{2, "六月", "2021-06-01 10:00:00"};
const NoticeData kMay{3, "五月", "2021-05-01"};
const NoticeData kUndated{4, "无日期", "下周"};

TEST_F(NoticeViewTest, ListsNewestFirstWithUndatedLastAndShowsTheNewestWithItsDate) {
    ScriptBody("六月的正文");
    OpenBoard({kUndated, kApril, kJune, kMay});
    EXPECT_THAT(Buttons(), ElementsAre("六月", "五月", "四月", "无日期"));
    ASSERT_TRUE(Until([&] { return Shown("NoticeInfo") == "六月的正文"; }));
    EXPECT_EQ(RequestedId(), kJune.NoticeID);
    EXPECT_EQ(Shown("NoticeTitle"), "六月");
    EXPECT_EQ(Shown("NoticePubDate"), "2021-06-01");

    // Entry 4 (3 January) comes before 2 (2 January, written with slashes). Entries 1 and 3 hold
    // no date, so they go last and keep the order they came in.
    std::vector<NoticeData> dates{{1, "a", "坏"}, {2, "b", "2021/01/02"}, {3, "c", ""}, {4, "d", "2021-01-03 00:00"}};
    SortNoticesByDate(dates);
    std::vector<int> ids;
    for (const NoticeData& notice : dates) ids.push_back(notice.NoticeID);
    EXPECT_THAT(ids, ElementsAre(4, 2, 1, 3)) << "the undated keep their order";
}

TEST_F(NoticeViewTest, AShorterListHidesTheButtonsItNoLongerNeeds) {
    ScriptBody("正文");
    OpenBoard({kApril, kJune, kMay});
    OpenBoard({kMay, kApril});
    EXPECT_THAT(Buttons(), ElementsAre("五月", "四月"));
    // Child 0 is not among the shown buttons, so May's button, the first in the list, is child 1.
    ListButtons()[1]->Get<Button>()->OnClick();
    EXPECT_EQ(Panel()->SelectedId(), kMay.NoticeID) << "the first shown button selects what it shows";

    OpenBoard({kJune});
    EXPECT_THAT(Buttons(), IsEmpty()) << "a single notice is shown directly";
    EXPECT_TRUE(Until([&] { return Shown("NoticeTitle") == "六月"; }));
    EXPECT_EQ(Board()->Notices().size(), 1U);
}

TEST_F(NoticeViewTest, AChoiceMadeDuringAFetchIsShownWhenItEndsAndCachedBodiesNeedNoRequest) {
    ScriptBody("正文A");
    OpenBoard({kJune, kMay});
    Panel()->Uix_OnClickNotice(kMay.NoticeID);  // while June's body is on its way
    ASSERT_TRUE(Until([&] { return Shown("NoticeTitle") == "五月"; }));
    EXPECT_EQ(RequestedId(), kMay.NoticeID);

    // From here on a request for a body would fail and leave a message, so the empty message list
    // at the end shows that June's body came without one.
    Script<Calls::OnGetNoticeInfo>(Fail(1));
    Panel()->Uix_OnClickNotice(kJune.NoticeID);
    EXPECT_EQ(Shown("NoticeTitle"), "六月") << "a cached body shows at once";
    RunFrames(30);
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(NoticeViewTest, AFailedBodyTipsOnceAndIsAskedForAgainOnlyWhenChosenAgain) {
    Script<Calls::OnGetNoticeInfo>(Fail(3));
    OpenBoard({kJune, kMay});
    // TakeMessages also removes what it returns, so the check after the 60 frames sees only newer
    // messages.
    ASSERT_TRUE(Until([&] { return !TakeMessages().empty(); }));
    RunFrames(60);
    EXPECT_THAT(TakeMessages(), IsEmpty()) << "no request after the failure by itself";
    EXPECT_EQ(Shown("NoticeInfo"), "");

    ScriptBody("终于");
    // June is still the selected notice; choosing it again must ask anew although the selection
    // does not change.
    Panel()->Uix_OnClickNotice(kJune.NoticeID);
    EXPECT_TRUE(Until([&] { return Shown("NoticeInfo") == "终于"; }));
}

}  // namespace
}  // namespace QZ::Game
