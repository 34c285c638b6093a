/*
 * Tests the mail screen, its list and detail panels and the mail manager behind them against
 * scripted server answers. A typical test scripts a page, opens the screen, waits until it is
 * unlocked, then calls the panels' click and scroll handlers and reads the scene objects back. The
 * answer has to be scripted before the action that sends its request. The list and the detail work
 * on the same mails, so reading or claiming in the detail also changes the row. The time texts are
 * checked in Chinese and in English from one table.
 */
#include "features/mail/EmailView.h"

#include "app/resources/LoadManager.h"
#include "features/broadcasts/BroadcastManager.h"
#include "features/mail/EmailManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/ui/Image.h"
#include "protocol/Mail.h"
#include "tests/support/Eventually.h"
#include "tests/support/ListInSight.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::DateTime;
using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace std::chrono_literals;

// Packs the mails as a page reply, keyed 0, 1, 2 in their given order, with Count equal to the
// number of entries. An empty vector makes the page of an empty mailbox.
EmailList ListOf(const std::vector<EmailData>& mails) {
    EmailList list{.Count = static_cast<int>(mails.size())};
    for (int key = 0; const EmailData& mail : mails) list.EmailDic.Set(key++, mail);
    return list;
}

// Personal mails with ids from `first`, titled by their ids, sent an hour ago and open for a day.
std::vector<EmailData> Mails(int first, int count, const std::string& items = "") {
    // One clock reading serves the whole batch. The extra second and minute keep the dates clear
    // of the edges between units, where a text would switch.
    const DateTime now = API().GetSvrTime();
    std::vector<EmailData> mails;
    for (int id = first; id < first + count; ++id)
        mails.push_back({.EmailID = id,
                         .Title = "信" + std::to_string(id),
                         .ItemStr = items,
                         .PubDate = (now - 1h - 1s).ToString(),
                         .CloseDate = (now + 24h + 1min).ToString()});
    return mails;
}

// One of a unit reads in the singular where the language has one.
struct PlainTime {
    std::string (*Text)(TimeSpan);
    TimeSpan Span;
    const char* Chinese;
    const char* English;
};
// The spans lie a little past a full unit because the larger unit starts only beyond it: 24h alone
// still reads as 24 hours, while 24h + 1s reads as one day. Fractions are dropped, so 90s gives 1
// minute. The rows with 2 hours and 3 minutes check the English plural.
const PlainTime kPlainTimes[] = {
    {&EmailViewListBut::GetPubShowTime, 90s, "1分钟前发布", "Sent 1 minute ago"},
    {&EmailViewListBut::GetPubShowTime, 1h + 1s, "1小时前发布", "Sent 1 hour ago"},
    {&EmailViewListBut::GetPubShowTime, 24h + 1s, "1天前发布", "Sent 1 day ago"},
    {&EmailViewListBut::GetPubShowTime, 2h + 1s, "2小时前发布", "Sent 2 hours ago"},
    {&EmailViewListBut::GetCloseShowTime, 61s, "1分钟后过期", "Expires in 1 minute"},
    {&EmailViewListBut::GetCloseShowTime, 1h + 1s, "1小时后过期", "Expires in 1 hour"},
    {&EmailViewListBut::GetCloseShowTime, 24h + 1s, "1天后过期", "Expires in 1 day"},
    {&EmailViewListBut::GetCloseShowTime, 3min, "3分钟后过期", "Expires in 3 minutes"},
};

class EmailViewTest : public PlayerTest {
protected:
    // The attachment cells are copied from a common cell that loads a little after start-up.
    explicit EmailViewTest(Language language = Language::Chinese) : PlayerTest(language) { RunSeconds(1.5f); }

    // Sets the answer for the list request, so call it before Open, a pull or a delete that should
    // fetch this page.
    void ScriptPage(const std::vector<EmailData>& mails) {
        Script<Calls::GetEmailList>(Ok(Calls::GetEmailList::Reply{.list = ListOf(mails)}));
    }
    // Returns after the first page has been handled, so a test may read the rows straight away.
    void Open() {
        API().ViewMgr->Open(ViewList::EmailView, ViewParams::NotCloseOher());
        Settle();
    }
    // Until no request of the screen is under way.
    void Settle() {
        // ASSERT_TRUE leaves only this helper, not the calling test: when the wait runs out, the
        // failure is recorded and the test body goes on. A screen that does not exist yet counts
        // as not settled.
        ASSERT_TRUE(Until([] { return Screen() && !Screen()->IsLocked(); }));
    }
    // Frames run before each look at the condition, so the first look already sees what the last
    // action set going. The result is false when Eventually gives up.
    bool Until(auto condition) {
        return Eventually([&] {
            RunFrames();
            return condition();
        });
    }
    static Ref<EmailView> Screen() { return API().ViewMgr->TryGetView<EmailView>(ViewList::EmailView); }
    // List and Detail dereference the screen without a check, so use them only once it has been
    // opened. Closing it does not make them unusable: the screen can still be found afterwards.
    static EmailViewPanelUI& List() { return *Screen()->ListPanel(); }
    static EmailViewInfoPanelUI& Detail() { return *Screen()->InfoPanel(); }
    // Follows the order of the children, which is the order of the list. Inactive children are
    // left out, so the size is the number of mails shown and not of row objects that exist.
    static std::vector<Ref<EmailViewListBut>> Rows() {
        std::vector<Ref<EmailViewListBut>> rows;
        for (const auto& child : List().Object().FindDescendant("Mails")->FindDescendant("Content")->Children()) {
            if (child->IsActive()) rows.push_back(child->Get<EmailViewListBut>());
        }
        return rows;
    }
    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const auto& row : Rows()) titles.push_back(row->CurEmailData()->Title);
        return titles;
    }
    // A missing child and an inactive one both give false. Only the child's own flag counts, not
    // its parents': a row's mark can still be read while the detail has the list panel hidden.
    static bool Shows(const Ref<SceneObject>& parent, std::string_view name) {
        const auto found = parent->FindDescendant(name);
        return found && found->IsActive();
    }
    static bool EmptyMarkers() { return Shows(List().Object(), "EmptyText") && Shows(List().Object(), "EmptyPicture"); }
    // Looks for the strip under "Items" first and falls back to "Cells", so one helper fits both
    // layouts. Each active cell adds 1, since the bool converts to an int.
    static int Cells(const Ref<SceneObject>& strip) {
        int count = 0;
        for (const auto& cell : strip->FindDescendant("Items") ? strip->FindDescendant("Items")->Children()
                                                               : strip->FindDescendant("Cells")->Children())
            count += cell->IsActive();
        return count;
    }
    // Takes the plain child count, with no look at whether a cell is active, unlike Cells above.
    static int DetailCells() { return static_cast<int>(Detail().Object().FindDescendant("Cells")->ChildCount()); }
    // A vertical position of 0 is the end of the list, so -0.05 stands for a drag a little beyond
    // it.
    static void PullPastTheEnd() { List().OnValueChg({0, -0.05f}); }
    static std::size_t NewMailLines() {
        return std::ranges::count_if(API().BroadcastMgr->BroadList(), [](const BroadcastData& line) {
            return line.Info.find("新邮件") != std::string::npos;
        });
    }
};

TEST_F(EmailViewTest, TheEntryPushTakesTheKeyAndTheDotFollowsTheService) {
    Watch({NotifyKeys::OnRefreshMailRedState});
    std::vector<bool> dots;
    // An event without the parameter is recorded as false, so a missing value would show up in the
    // sequences compared below.
    API().NotifyMgr->Reg(NotifyKeys::OnRefreshMailRedState, [&](const NotifyParams& event) {
        dots.push_back(event.GetParams<bool>("MailRedState").value_or(false));
    });
    // Scripted before the push, because the push itself makes the manager ask for unread mail.
    Script<Calls::IsHaveNotRead>(Ok(Calls::IsHaveNotRead::Reply{.Has = 1}));
    Push("OnEmail", {{"NKey", 4242}});
    ASSERT_TRUE(Until([&] { return API().EmailMgr->HasNotRead(); }));
    EXPECT_EQ(LastRequest<Calls::IsHaveNotRead>()->NKey.Value, 4242);
    EXPECT_EQ(LastRequest<Calls::IsHaveNotRead>()->UID.Value, kUID);
    EXPECT_THAT(dots, IsEmpty()) << "the entry push raises no dot";
    EXPECT_EQ(NewMailLines(), 1U) << "the marquee tells of the unread mail";
    // The new key gives the push something to bring, and ten frames give a second marquee line
    // time to appear if one were to come.
    Push("OnEmail", {{"NKey", 4343}});
    RunFrames(10);
    EXPECT_EQ(NewMailLines(), 1U) << "once a run";

    // The failed check still notifies, and sends the answer it holds from the earlier Has = 1.
    // Waiting for a first entry in dots therefore ends although the service gave no answer.
    Script<Calls::IsHaveNotRead>(Fail(3));
    API().EmailMgr->CheckUpdateMailRedState();
    ASSERT_TRUE(Until([&] { return !dots.empty(); }));
    EXPECT_THAT(dots, ElementsAre(true)) << "a failed check keeps the last answer";

    Script<Calls::IsHaveNotRead>(Ok(Calls::IsHaveNotRead::Reply{.Has = 0}));
    API().EmailMgr->CheckUpdateMailRedState();
    // The size is awaited rather than the value: the second entry is the false of Has = 0, and the
    // push after it must add the third without a frame being run.
    ASSERT_TRUE(Until([&] { return dots.size() == 2; }));
    Push("OnEmailUpdate");
    EXPECT_THAT(dots, ElementsAre(true, false, true)) << "new mail lights the dot at once";
    EXPECT_EQ(NewMailLines(), 2U);
    // The update push lights the dot and adds a marquee line but does not touch the stored answer,
    // which stays at the last Has = 0 until the next check.
    EXPECT_FALSE(API().EmailMgr->HasNotRead());
}

TEST_F(EmailViewTest, ReadingASystemMailGivesItItsIdAndALoadedOneIsNotAskedForAgain) {
    // A system mail starts with EmailID 0 and is known by its SysID alone. The reply to the first
    // read brings 31, its own id from then on.
    auto mail = std::make_shared<EmailData>(EmailData{.EmailID = 0, .SysID = 7, .Title = "欢迎"});
    Script<Calls::GetEmailInfo>(Ok(Calls::GetEmailInfo::Reply{.info = "正文", .emailid = 31}));
    Finish(API().EmailMgr->GetEmailInfo(mail));
    EXPECT_EQ(std::tuple(mail->EmailID, mail->Info, mail->IsRead), std::tuple(31, "正文", 1));
    EXPECT_EQ(LastRequest<Calls::GetEmailInfo>()->sysid.Value, 7);
    // Once the mail has its own id, the pair of SysID 0 and EmailID 31 finds it.
    EXPECT_TRUE(mail->IsThis(0, 31));

    // This answer differs in text and id, so a request that did go out would overwrite the mail
    // and be noticed.
    Script<Calls::GetEmailInfo>(Ok(Calls::GetEmailInfo::Reply{.info = "又一次", .emailid = 99}));
    Finish(API().EmailMgr->GetEmailInfo(mail));
    EXPECT_EQ(mail->Info, "正文") << "no request for a loaded mail";

    auto failing = std::make_shared<EmailData>(EmailData{.EmailID = 4});
    Script<Calls::GetEmailInfo>(Fail(1));
    Finish(API().EmailMgr->GetEmailInfo(failing));
    // A failed read must leave no trace: the mail stays unread and without text.
    EXPECT_EQ(std::tuple(failing->IsRead, failing->Info), std::tuple(0, ""));
}

TEST_F(EmailViewTest, AnEmptyMailboxShowsItsMarkersButAFailedFirstPageDoesNot) {
    // The three openings follow one another on purpose: a failure, an empty page, then two mails.
    // Each also shows that the markers and the complete flag of the opening before do not linger.
    Script<Calls::GetEmailList>(Fail(1));
    Open();
    EXPECT_FALSE(EmptyMarkers()) << "a failure is no empty mailbox";
    EXPECT_TRUE(List().IsComplete());
    API().ViewMgr->Close(ViewList::EmailView);
    RunFrames();

    ScriptPage({});
    Open();
    EXPECT_TRUE(EmptyMarkers());
    EXPECT_TRUE(List().IsComplete()) << "so dragging asks for nothing more";
    API().ViewMgr->Close(ViewList::EmailView);
    RunFrames();

    // The markers follow the rows of every opening, not only the panel's first.
    ScriptPage(Mails(1, 2));
    Open();
    EXPECT_THAT(Titles(), ElementsAre("信1", "信2"));
    EXPECT_FALSE(EmptyMarkers());
}

TEST_F(EmailViewTest, DraggingPastTheEndPagesOnAtMostEveryTwoSeconds) {
    ScriptPage(Mails(1, 10));
    Open();
    ASSERT_EQ(Rows().size(), 10U);
    // The second page holds 11 and 12, so the rows grow from 10 to 12 only if it is appended and
    // does not replace the first.
    ScriptPage(Mails(11, 2));
    PullPastTheEnd();
    Settle();
    EXPECT_EQ(LastRequest<Calls::GetEmailList>()->emailid.Value, 10) << "the page after the last mail shown";
    EXPECT_EQ(Rows().size(), 12U);

    // This page stays scripted through the pull that comes too early. The same pull after 2.1
    // seconds fetches it, which shows that time alone held it back.
    ScriptPage(Mails(13, 1));
    PullPastTheEnd();
    Settle();
    EXPECT_EQ(Rows().size(), 12U) << "too soon after the last page";
    RunSeconds(2.1f);
    PullPastTheEnd();
    Settle();
    EXPECT_EQ(Rows().size(), 13U);

    List().OnValueChg({0, 0.5f});
    RunSeconds(2.1f);
    // Mails 12 and 13 are both in the list already. A page without a single new mail counts as the
    // end, so the list is marked complete and the rows stay at 13.
    ScriptPage(Mails(12, 2));
    PullPastTheEnd();
    Settle();
    EXPECT_EQ(Rows().size(), 13U) << "a page of mails shown already adds nothing";
    EXPECT_TRUE(List().IsComplete());
}

TEST_F(EmailViewTest, APageOfAnEarlierOpeningIsDropped) {
    ScriptPage(Mails(1, 3));
    API().ViewMgr->Open(ViewList::EmailView, ViewParams::NotCloseOher());
    API().ViewMgr->Close(ViewList::EmailView);  // before the page arrives
    // Thirty frames give the reply time to arrive at the closed screen. The list must then be
    // neither filled nor complete nor locked, or the next opening would start from a stale state.
    RunFrames(30);
    ASSERT_TRUE(Screen());
    EXPECT_THAT(List().Mails(), IsEmpty());
    EXPECT_FALSE(List().IsComplete());
    EXPECT_FALSE(Screen()->IsLocked());
}

// The list's edge cut the sixth mail through its title at every shape, the dialog being as high on each. It shows
// five whole mails and the top of the sixth, above its words.
TEST_F(EmailViewTest, TheListShowsWholeMailsAndTheTopOfTheNext) {
    ScriptPage(Mails(1, 12));
    Open();
    RunFrames(2);
    // The rows are measured as scene objects, with twelve mails loaded so that the list runs well
    // past its visible part.
    std::vector<Ref<SceneObject>> rows;
    for (const auto& row : Rows()) rows.emplace_back(&row->Object());
    EXPECT_EQ(ListInSight::Of(rows, "mail").Whole, 5);
}

TEST_F(EmailViewTest, DeletingScrollsToTheTopAndFillsAShortListUp) {
    ScriptPage(Mails(1, 12));
    Open();
    // The reply names the deleted mails as EmailID-SysID pairs joined by "|". Here 1 and 2 go, and
    // 12 - 2 leaves 10 rows.
    Script<Calls::OnDeleteEmail>(Ok(Calls::OnDeleteEmail::Reply{.abortid = "1-0|2-0"}));
    // Mail 30 is the bait: it would show as an eleventh row if the list asked for more while ten
    // are left.
    ScriptPage(Mails(30, 1));
    List().Uix_OnClickDelete();
    Settle();
    EXPECT_EQ(Rows().size(), 10U) << "ten rows left ask for nothing more";

    // The entry without a number pair and the unknown id 999 are passed over, so only 3 and 5 go.
    // That leaves 8 rows, fewer than ten, so the list asks for the page after mail 12 and mail 30
    // makes it 9.
    Script<Calls::OnDeleteEmail>(Ok(Calls::OnDeleteEmail::Reply{.abortid = "3-0|bad|5-0|999-0"}));
    List().Uix_OnClickDelete();
    Settle();
    // Filling up takes a second request after the delete has been answered, hence the wait for the
    // row count itself.
    ASSERT_TRUE(Until([] { return Rows().size() == 9; }));
    EXPECT_EQ(LastRequest<Calls::GetEmailList>()->emailid.Value, 12);
    EXPECT_EQ(Rows().size(), 9U);
    EXPECT_EQ(LastRequest<Calls::OnDeleteEmail>()->NKey.Value, API().EmailMgr->NetKey());
    // An offset of 0 is the top of the list.
    EXPECT_EQ(List().Object().FindDescendant("Mails")->FindDescendant("Content")->AnchoredPosition().y, 0);

    Script<Calls::OnDeleteEmail>(Fail(2));
    List().Uix_OnClickDelete();
    Settle();
    EXPECT_EQ(Rows().size(), 9U);
    EXPECT_THAT(TakeMessages(), IsEmpty()) << "a failed delete says nothing";
}

TEST_F(EmailViewTest, RowsAndTheDetailShowWhatAMailStillGives) {
    const DateTime now = API().GetSvrTime();
    // Five attachments are more than a row has room for: it shows three cells and the "More" mark,
    // while the detail shows all five.
    const std::string items =
        "1:特殊物品_金币:100|1:特殊物品_钻石:5|1:通用物品_体力_炖菜:1|1:通用物品_体力_玉米:2|"
        "1:通用物品_抽卡_钥匙:1";
    EmailData open = Mails(1, 1, items)[0];
    EmailData expired = Mails(2, 1, "1:特殊物品_金币:100")[0];
    // One mail is past its closing date but never claimed, the other is claimed but still open.
    // This separates what follows from expiry from what follows from claiming.
    expired.CloseDate = (now - 1min).ToString();
    EmailData claimed = Mails(3, 1, "1:特殊物品_金币:100")[0];
    claimed.Getting = 1;
    claimed.IsRead = 1;
    ScriptPage({open, expired, claimed});
    Open();
    // The row references are kept for the whole test. They stay valid while the detail covers the
    // list, so the read mark can be checked without going back.
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(Cells(rows[0]->Object()), 3);
    EXPECT_TRUE(Shows(rows[0]->Object(), "More"));
    EXPECT_FALSE(Shows(rows[0]->Object(), "Done"));
    EXPECT_TRUE(Shows(rows[1]->Object(), "Done"));
    EXPECT_FALSE(Shows(rows[1]->Object(), "Items"));
    EXPECT_EQ(rows[1]->Object().FindDescendant("Title")->Get<Text>()->GetColor(), Color::FromBytes(239, 205, 151))
        << "an expired mail with attachments shows light";
    EXPECT_EQ(rows[2]->Object().FindDescendant("Title")->Get<Text>()->GetColor(), Color::FromBytes(158, 140, 110));

    Script<Calls::GetEmailInfo>(Ok(Calls::GetEmailInfo::Reply{.info = "内容", .emailid = 1}));
    rows[0]->Uix_OnClickEmail();
    Settle();
    EXPECT_TRUE(Detail().Object().IsActive());
    EXPECT_FALSE(List().Object().IsActive());
    EXPECT_EQ(DetailCells(), 5);
    EXPECT_TRUE(Shows(Detail().Object(), "Claim"));
    EXPECT_TRUE(Shows(rows[0]->Object(), "Read")) << "the row shows it read";

    Screen()->Uix_OnCloseView();
    EXPECT_TRUE(List().Object().IsActive()) << "the close control leads back to the list first";
    Script<Calls::GetEmailInfo>(Ok(Calls::GetEmailInfo::Reply{.info = "过期了", .emailid = 2}));
    rows[1]->Uix_OnClickEmail();
    Settle();
    EXPECT_EQ(DetailCells(), 1);
    EXPECT_FALSE(Shows(Detail().Object(), "Claim"));
    // The back button's caption gives the reason why there is no claim button: expired here,
    // claimed for the third mail below.
    EXPECT_EQ(Detail().Object().FindDescendant("Back")->FindDescendant("Text")->Get<Text>()->GetText(), "已失效");
    const auto picture = Detail().Object().FindDescendant("Cells")->GetAllInChildren<Image>();
    ASSERT_FALSE(picture.empty());
    // Only claiming turns the pictures grey. An expired mail keeps their normal material although
    // it can no longer be claimed.
    EXPECT_NE(picture.front()->GetMaterial(), LoadManager::LoadMaterial("UIGray"));

    Screen()->Uix_OnCloseView();
    Script<Calls::GetEmailInfo>(Ok(Calls::GetEmailInfo::Reply{.info = "领过了", .emailid = 3}));
    rows[2]->Uix_OnClickEmail();
    Settle();
    EXPECT_EQ(Detail().Object().FindDescendant("Back")->FindDescendant("Text")->Get<Text>()->GetText(), "已领取");
    EXPECT_EQ(Detail().Object().FindDescendant("Cells")->GetAllInChildren<Image>().front()->GetMaterial(),
              LoadManager::LoadMaterial("UIGray"));
    // Two calls are needed: the first leaves the detail for the list, the second closes the
    // screen.
    Screen()->Uix_OnCloseView();
    Screen()->Uix_OnCloseView();
    RunFrames();
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::EmailView));
}

TEST_F(EmailViewTest, ClaimingMarksTheMailAndAFailureLeavesItOpen) {
    // With EmailID 0 this mail depends on a successful read to get an id of its own. The read
    // below fails, so the claim has no id to send.
    EmailData system = Mails(1, 1, "1:特殊物品_金币:100")[0];
    system.EmailID = 0;
    system.SysID = 8;
    ScriptPage({system, Mails(2, 1, "1:特殊物品_金币:100")[0], Mails(3, 1, "1:特殊物品_钻石:1")[0]});
    Open();
    Script<Calls::GetEmailInfo>(Fail(1));
    Rows()[0]->Uix_OnClickEmail();
    Settle();
    Script<Calls::OnGetItemFromEmail>(Ok());
    Detail().Uix_OnClickEmail();
    Settle();
    EXPECT_FALSE(LastRequest<Calls::OnGetItemFromEmail>()) << "a system mail without its own id sends nothing";

    Screen()->Uix_OnCloseView();
    Script<Calls::GetEmailInfo>(Ok(Calls::GetEmailInfo::Reply{.info = "x", .emailid = 2}));
    Rows()[1]->Uix_OnClickEmail();
    Settle();
    // The player sees a general text without the code 10010, and the claim button stays so that
    // the claim can be tried again.
    Script<Calls::OnGetItemFromEmail>(Fail(10010));
    Detail().Uix_OnClickEmail();
    Settle();
    EXPECT_THAT(TakeMessages(), ElementsAre("领取失败"));
    EXPECT_TRUE(Shows(Detail().Object(), "Claim"));

    Script<Calls::IsHaveNotRead>(Ok(Calls::IsHaveNotRead::Reply{.Has = 0}));
    Script<Calls::OnGetItemFromEmail>(Ok(Calls::OnGetItemFromEmail::Reply{.itemobj = AwardResultData{}}));
    Detail().Uix_OnClickEmail();
    Settle();
    EXPECT_THAT(TakeMessages(), ElementsAre("领取成功"));
    EXPECT_EQ(LastRequest<Calls::OnGetItemFromEmail>()->emailid.Value, 2);
    EXPECT_FALSE(Shows(Detail().Object(), "Claim"));
    EXPECT_TRUE(Shows(Rows()[1]->Object(), "Done"));

    Screen()->Uix_OnCloseView();
    // Finding nothing to claim comes as a successful reply with its own Result, not as a failure,
    // and gets a message of its own.
    Script<Calls::OnGetItemFromEmails>(Ok({{"Result", Calls::OnGetItemFromEmails::kNothingToClaim}}));
    List().Uix_OnClickGet();
    Settle();
    EXPECT_THAT(TakeMessages(), ElementsAre("没有物品可以领取"));
    // The system mail still has EmailID 0, so the reply names it by its SysID as 0-8, and the
    // third mail by its EmailID as 3-0. Mail 2 was claimed on its own before, so all three must
    // end up claimed. Claiming marks them read too, even the one whose text never loaded.
    Script<Calls::OnGetItemFromEmails>(
        Ok(Calls::OnGetItemFromEmails::Reply{.abortid = "0-8|3-0", .itemobj = AwardResultData{}}));
    List().Uix_OnClickGet();
    Settle();
    EXPECT_THAT(TakeMessages(), ElementsAre("领取成功"));
    for (const Mail& mail : List().Mails()) EXPECT_EQ(std::tuple(mail->Getting, mail->IsRead), std::tuple(1, 1));
    EXPECT_TRUE(Shows(Rows()[0]->Object(), "Done"));
}

TEST_F(EmailViewTest, TimesAndPlaceholdersReadAsThePlayerExpects) {
    // Days count in whole units, so 36h gives 1. The limits belong to the smaller unit: exactly
    // 24h still reads in hours, and exactly 60s is still "just now".
    EXPECT_EQ(EmailViewListBut::GetPubShowTime(36h), "1天前发布");
    EXPECT_EQ(EmailViewListBut::GetPubShowTime(24h), "24小时前发布");
    EXPECT_EQ(EmailViewListBut::GetPubShowTime(90s), "1分钟前发布");
    EXPECT_EQ(EmailViewListBut::GetPubShowTime(60s), "刚刚发布");
    EXPECT_EQ(EmailViewListBut::GetCloseShowTime(30s), "即将过期");
    EXPECT_EQ(EmailViewListBut::GetCloseShowTime(-1s), "已过期");
    EXPECT_EQ(EmailViewListBut::GetCloseShowTime(50h), "2天后过期");
    // A date that cannot be parsed is shown as it came instead of an age.
    EXPECT_EQ(EmailViewListBut::PubText(EmailData{.PubDate = "昨天"}, API().GetSvrTime()), "昨天");

    for (const PlainTime& c : kPlainTimes) EXPECT_EQ(c.Text(c.Span), c.Chinese);

    Show("<Object><Text name='T'/><Text name='B'/></Object>");
    // ReplaceDicStr lists placeholder_value pairs joined by "|". The body has every pair filled
    // in, but the title only $Name$, so $Gold$ must stay in it as written.
    const EmailData mail{
        .Title = "致$Name$的$Gold$", .Info = "$Name$，送你$Gold$金币", .ReplaceDicStr = "$Name$_晨星|$Gold$_100"};
    EmailViewListBut::SetEmailTitleContent(mail, Named<Text>("T"), Named<Text>("B"));
    EXPECT_EQ(Named<Text>("T")->GetText(), "致晨星的$Gold$");
    EXPECT_EQ(Named<Text>("B")->GetText(), "晨星，送你100金币");
}

// Only the language passed to the base constructor differs. The tests of the base fixture are not
// run again for it.
class EmailViewInEnglishTest : public EmailViewTest {
protected:
    EmailViewInEnglishTest() : EmailViewTest(Language::English) {}
};

TEST_F(EmailViewInEnglishTest, OneOfAUnitReadsInTheSingular) {
    // The same spans as in the Chinese test, so a change to the table affects both languages.
    for (const PlainTime& c : kPlainTimes) EXPECT_EQ(c.Text(c.Span), c.English);
}

}  // namespace
}  // namespace QZ::Game
