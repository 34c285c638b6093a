// The server list of the login and of the server screens, the recent servers, and the two orders of servers.
#include "login/LoginManager.h"

#include "login/AreaManager.h"
#include "network/calls/GNetMessage.h"
#include "platform/device/Preferences.h"
#include "protocol/Login.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

// Dates hang on the server's time, so the tests hold on whatever day they run. Negative days lie
// in the past, and fractions count: -0.5 is twelve hours ago.
std::string DaysFromNow(double days) { return (API().GetSvrTime() + FromSeconds(days * 86400)).ToString(); }

// A server that is shown and, unless told otherwise, flagged open. It sets neither Ticks nor User,
// so a test that finds them filled knows that the manager did it.
SvrGroup Server(std::string sid, std::string area, std::string opened, int isOpen = 1) {
    return {.SID = sid,
            .SvrName = sid + "_名",
            .OpenDate = std::move(opened),
            .IsOpen = isOpen,
            .AreaId = area,
            .IsShow = 1,
            .NewTime = 24};
}

// With the servers' list in place of theirs in `more`.
Server::Message AreaList(const std::vector<std::optional<SvrGroup>>& servers, Calls::GetAreaList::Reply more = {}) {
    // The key moves on for an empty entry too, which leaves a gap in the dictionary while Count
    // still includes it: {a, nothing, b, hidden} gives the keys 0, 2 and 3 with a Count of 4.
    for (int key = 0; const auto& server : servers) {
        if (server) more.Svr.Value.Set(key, *server);
        ++key;
    }
    more.Count = static_cast<int>(servers.size());
    return Server::Ok(more);
}

std::vector<std::string> SIDs(const std::vector<SvrGroupPtr>& list) {
    std::vector<std::string> sids;
    for (const auto& server : list) sids.push_back(server->SID);
    return sids;
}

class LoginManagerTest : public PlayerTest {
protected:
    LoginManager& Login() { return *API().LoginMgr; }

    // One server for each case: long open, lately open, opening in three days, closed by its flag
    // although its date has passed, and one with a date that cannot be read.
    void ScriptServers() {
        Script<Calls::GetAreaList>(
            AreaList({Server("old", "一区", DaysFromNow(-30)), Server("new", "一区", DaysFromNow(-2)),
                      Server("later", "远山", DaysFromNow(3)), Server("shut", "绿洲", DaysFromNow(-1), 0),
                      Server("odd", "绿洲", "whenever")}));
    }
};

TEST_F(LoginManagerTest, MarksTheRolesAndEntersTheNewestOpenServerOfANewDevice) {
    ScriptServers();
    // Only the first item is a whole role of a listed server. The second has no number for its
    // UID, the third lacks a nick, and the fourth names a server that is not on the list.
    Finish(Login().OnLoginAfter("12,old,Ann;x,new,Bob;7,odd;9,gone,Cy"));
    // Newest first; the date that cannot be read comes last.
    EXPECT_THAT(SIDs(Login().SvrGroupList), ElementsAre("later", "shut", "new", "old", "odd"));
    ASSERT_TRUE(Login().FindSvr("old")->User);
    EXPECT_EQ(Login().FindSvr("old")->User->Nick, "Ann");
    EXPECT_FALSE(Login().FindSvr("new")->User || Login().FindSvr("odd")->User);
    // "later" has not opened and "shut" is flagged closed, so "new" is the newest that can be
    // entered. The role on "old" does not draw the default to it, as nothing has been played yet.
    EXPECT_EQ(Login().WillLoginSvr, "new");
    RunFrames();
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::SvrAreaView));

    EXPECT_FALSE(Login().GetServerIsOpen(Login().FindSvr("later")));
    EXPECT_FALSE(Login().GetServerIsOpen(Login().FindSvr("shut")));
    EXPECT_FALSE(Login().GetServerIsOpen(Login().FindSvr("odd")));
    EXPECT_TRUE(Login().CheckIsSameArea("old", "new"));
    EXPECT_FALSE(Login().CheckIsSameArea("old", "later"));
    // Two ids that are both unlisted count as one area, but an unlisted one never matches the
    // listed "old".
    EXPECT_TRUE(Login().CheckIsSameArea("none", "nowhere"));
    EXPECT_FALSE(Login().CheckIsSameArea("none", "old"));
}

TEST_F(LoginManagerTest, RemembersTheRecentServersOfEachUserAndKeepsThemAcrossARefresh) {
    ScriptServers();
    // Set before the login because the saved recent servers are kept under a key that ends in this
    // user.
    User().User = "device-user";
    Finish(Login().OnLoginAfter("12,old,Ann"));
    // A server that is not on the list is refused, so the login is not recorded.
    EXPECT_FALSE(Login().LoginLog("gone", {}));
    ASSERT_TRUE(Login().LoginLog("old", {12, "Ann", "old", "", "device-user"}));
    EXPECT_EQ(Login().WillLoginSvr, "old");
    const std::string saved = Preferences::GetString("DefaultSvr_device-user");
    // Each item is a server's id and the ticks of its last login, with 0 for one never played.
    EXPECT_THAT(saved, testing::HasSubstr("old:" + std::to_string(Login().FindSvr("old")->Ticks)));
    EXPECT_THAT(saved, testing::HasSubstr("new:0"));

    // A refresh after a failed role login loses nothing of what the login marked.
    Finish(Login().OnRefSvrList());
    // The scripted reply carries neither ticks nor roles, so both must come back from what the
    // login kept. The servers are looked up again after the refresh, not held across it.
    Login().ApplyLoginMarks();
    EXPECT_GT(Login().FindSvr("old")->Ticks, 0);
    ASSERT_TRUE(Login().FindSvr("old")->User);
    EXPECT_EQ(Login().FindSvr("old")->User->UID, 12);

    // The most recently played open server is the default, over a newer one; malformed items are skipped.
    Login().WillLoginSvr.clear();
    // "new" has no ticks and "shut:x" has ticks that are no number, which leaves "old" as the only
    // readable item.
    Preferences::SetString("DefaultSvr_device-user", "new|shut:x|old:" + std::to_string(Login().FindSvr("old")->Ticks));
    Login().ApplyLoginMarks();
    EXPECT_EQ(Login().FindSvr("")->SID, "old");
    EXPECT_EQ(Login().FindSvr("shut")->Ticks, 0);
    EXPECT_EQ(Login().FindSvr("new")->Ticks, 0);
}

TEST(SvrGroupComparer, PutsServersWithoutAReadableDateLastInAStrictOrder) {
    const auto server = [](std::string date, std::int64_t ticks = 0) {
        auto sg = std::make_shared<SvrGroup>();
        sg->OpenDate = std::move(date);
        sg->Ticks = ticks;
        return sg;
    };
    std::vector<SvrGroupPtr> list;
    // Every third server gets a bad date, 14 of the 40. The days repeat after 28, so some good
    // dates are equal as well, such as those of 1 and 29, and the order has to cope with ties.
    for (int i = 0; i < 40; ++i) {
        list.push_back(server(i % 3 == 0 ? "soon" : fmt::format("2026-01-{:02} 10:00:00", 1 + i % 28)));
    }
    SvrGroupComparer::SortByOpenDate(list);
    const auto firstBad = std::ranges::find_if(list, [](const auto& sg) { return sg->OpenDate == "soon"; });
    // No dated server may follow the first bad one; the part before it must then be in order by
    // itself.
    EXPECT_TRUE(std::all_of(firstBad, list.end(), [](const auto& sg) { return sg->OpenDate == "soon"; }));
    EXPECT_TRUE(std::is_sorted(list.begin(), firstBad,
                               [](const auto& a, const auto& b) { return SvrGroupComparer::Compare(*a, *b) < 0; }));

    const SvrGroup bad = *server("soon"), early = *server("2026-01-01 00:00:00"), late = *server("2026-02-01");
    // -1 puts the first argument ahead, so the later date wins. A date without a time is readable
    // too.
    EXPECT_EQ(SvrGroupComparer::Compare(late, early), -1);
    EXPECT_EQ(SvrGroupComparer::Compare(early, late), 1);
    EXPECT_EQ(SvrGroupComparer::Compare(early, bad), -1);
    EXPECT_EQ(SvrGroupComparer::Compare(bad, early), 1);
    // A bad date must equal itself: standard sorting needs a strict order, and one that put equal
    // items before each other would make its behaviour undefined.
    EXPECT_EQ(SvrGroupComparer::Compare(bad, bad), 0);
    // Sort looks at the ticks first: 5 beats 0 although the other server opened a month later.
    // With equal ticks, as in the next line, the opening date decides.
    EXPECT_EQ(SvrGroupComparer::Sort(*server("2026-01-01", 5), late), -1);
    EXPECT_EQ(SvrGroupComparer::Sort(early, late), 1);
}

using AreaManagerTest = PlayerTest;

TEST_F(AreaManagerTest, ListsTheShownServersWithTheAccountsRolesAndKeepsTheListOnAFailure) {
    AreaManager& areas = *API().AreaMgr;
    SvrGroup hidden = Server("hidden", "一区", DaysFromNow(-1));
    hidden.IsShow = 0;
    MemoryStreamIntDic roles;
    roles.Set(0, AccountRole{"acc", "Ann", "a", "一区", 12});
    // A role on a hidden server must not bring that server into the list.
    roles.Set(1, AccountRole{"acc", "Bo", "hidden", "一区", 13});
    Script<Calls::GetAreaList>(
        AreaList({Server("a", "一区", DaysFromNow(-0.5)), std::nullopt, Server("b", "一区", DaysFromNow(2), 0), hidden},
                 {.RoleCount = 2, .RoleList = roles}));
    Finish(areas.GetServerGroupList());
    // The gap at key 1 ends nothing, as "b" behind it is still read. Nor is this list newest
    // first: "b" opens two and a half days after "a" and yet follows it.
    EXPECT_THAT(SIDs(areas.SvrGroupList), ElementsAre("a", "b"));
    ASSERT_TRUE(areas.SvrGroupList[0]->User);
    EXPECT_EQ(areas.SvrGroupList[0]->User->Device, "acc");
    EXPECT_TRUE(areas.GetServerIsOpen("一区", "a"));
    // The area has to match as well as the id, so an open server is refused under another area's
    // name.
    EXPECT_FALSE(areas.GetServerIsOpen("绿洲", "a"));
    EXPECT_FALSE(areas.GetServerIsOpen("一区", "b"));
    // Not yet open counts as new.
    EXPECT_TRUE(areas.IsNewSvr("a") && areas.IsNewSvr("b"));

    Script<Calls::GetAreaList>(Server::Fail(20008));
    Finish(areas.GetServerGroupList());
    EXPECT_EQ(areas.SvrGroupList.size(), 2u);

    // A tester enters every server.
    Script<Calls::GetAreaList>(AreaList({Server("b", "一区", DaysFromNow(2), 0)}, {.TestUser = 1}));
    Finish(areas.GetServerGroupList());
    EXPECT_TRUE(areas.GetServerIsOpen("一区", "b"));
    // The server was sent with 0 here, so the tester's right is written into the list itself, and
    // code that reads the flag directly sees the server open too.
    EXPECT_EQ(areas.SvrGroupList[0]->IsOpen, 1);
}

TEST_F(AreaManagerTest, FindsForbiddenWordsInsideLongerTexts) {
    AreaManager& areas = *API().AreaMgr;
    EXPECT_TRUE(areas.xmlInit);
    EXPECT_TRUE(areas.CheckHaveBadWord("我是管理员啊"));
    EXPECT_FALSE(areas.CheckHaveBadWord("晨星"));
    // Both occurrences are cut out, and what stood between them is kept.
    EXPECT_EQ(areas.CheckInputWord("管理员与管理员"), "与");
    // A new table replaces the words read before instead of adding to them, and a cell without
    // data adds no word.
    areas.ReadCheckWords("<Table><Row><Cell><Data>坏</Data></Cell><Cell/></Row></Table>");
    EXPECT_THAT(areas.checkWorkList, ElementsAre("坏"));
    areas.ReadCheckWords("not a document");
    // Text that is no document does not bring back the words of the first table, in which this one
    // stood.
    EXPECT_FALSE(areas.CheckHaveBadWord("管理员"));
}

}  // namespace
}  // namespace QZ::Game
