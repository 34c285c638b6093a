/*
 * Checks how the empire manager keeps the role's member record, trade run and daily counts in step
 * with the service. The sign-on leads to a GetSelfData request whose reply fills the records;
 * later pushes replace them, and changes are passed on through NotifyMgr. A test therefore scripts
 * the replies first, then pushes or calls, lets frames run, and reads the manager, the messages or
 * the last request. Records that were never received are told apart from records that say the role
 * is in no empire.
 */
#include "features/empires/CountryManager.h"

#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "protocol/Empires.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;

class CountryManagerTest : public PlayerTest {
protected:
    static CountryManager& Empire() { return *API().CountryMgr; }
};

// Update copies the new record and returns a mask of the fields that differ: 0 when nothing
// changed, and -1 when the UID is another member's, in which case nothing is copied.
TEST(CountryUserData, AnUpdateReportsWhatChangedAndAnotherMembersRecordChangesNothing) {
    const CountryUserData mine{.UID = 7, .Nick = "晨星", .CountryID = 5, .JoinLv = 1};
    CountryUserData same = mine;
    EXPECT_EQ(same.Update(mine), 0);

    CountryUserData left = mine;
    EXPECT_EQ(left.Update({.UID = 7, .Nick = "晨星", .CountryID = 0, .JoinLv = 2}),
              CountryUserField::CountryID | CountryUserField::JoinLv);
    EXPECT_EQ(std::tuple(left.CountryID, left.JoinLv), std::tuple(0, 2));
    // The first argument is what is asked, the second the mask. The answer is true only when the
    // mask holds all the asked bits, so a mask with more bits passes and one with fewer does not.
    EXPECT_TRUE(CountryUserData::IsChg(CountryUserField::CountryID, CountryUserField::CountryID | 1));
    EXPECT_FALSE(CountryUserData::IsChg(CountryUserField::CountryID | 1, CountryUserField::CountryID));

    CountryUserData other = mine;
    EXPECT_EQ(other.Update({.UID = 8, .CountryID = 9}), -1);
    EXPECT_EQ(other.CountryID, 5);

    // Level 0 shares the name of level 1, 5 is the highest level with a name, and 6 falls through
    // to the question marks instead of reading past the names.
    EXPECT_EQ(CountryUserData::GetJoinName(0), CountryUserData::GetJoinName(1));
    EXPECT_EQ(CountryUserData::GetJoinName(5), "国王");
    EXPECT_EQ(CountryUserData::GetJoinName(6), "??");
    EXPECT_EQ(CountryUserData::GetJobColor(0), platform::kWhite);
    EXPECT_EQ(CountryUserData::GetJobColor(1), platform::Color::FromBytes(69, 240, 26));
}

TEST_F(CountryManagerTest, TheMemberRecordComesWithTheSignOnAndGatesTheEmpireEvents) {
    GameEventStaticInfo imperial(QZBase::StringEx::ToInt("战斗_1_1"));
    // The show condition is set by hand, so the outcome depends on the member record and not on
    // what the table holds for this event.
    imperial.ShowConditionList = {GameEventStaticInfo::ShowCondition("70:")};
    const auto shown = [&] { return API().GameEventMgr->IsEventCanShow(imperial); };

    // Three states follow one another: no record, a record with empire 0, and a record with empire
    // 5. The event shows only in the last.
    EXPECT_FALSE(Empire().UserData().has_value());
    EXPECT_FALSE(Empire().InCountry(0)) << "not known to be in none before the record came";
    EXPECT_FALSE(shown());

    SignOnToEmpire(0);
    const auto asked = LastRequest<Calls::GetSelfData>().value();
    EXPECT_EQ(std::tuple(*asked.UID, *asked.NKey), std::tuple(kUID, 41));
    EXPECT_TRUE(Empire().InCountry(0));
    EXPECT_FALSE(shown());

    // Joining: the service says so by a push; the war records are read again before the screens hear of it.
    std::vector<int> masks;
    // A notification without a number would be noted as -99, which cannot be mistaken for a mask
    // of 0 or for a real change.
    API().NotifyMgr->Reg(NotifyKeys::OnNoviceCountryData,
                         [&](const NotifyParams& params) { masks.push_back(params.GetData<int>().value_or(-99)); });
    // The reply is scripted before the push, because handling the push sends this request.
    Script<Calls::GetAbortWarWithCountry>(Ok());
    Push("RefCountryUser", {{"Data", CountryUserData{.UID = kUID, .CountryID = 5, .JoinLv = 1}}});
    RunSeconds(0.2f);
    EXPECT_TRUE(LastRequest<Calls::GetAbortWarWithCountry>().has_value());
    EXPECT_THAT(masks, ElementsAre(CountryUserField::CountryID));
    EXPECT_TRUE(Empire().InCountry(5));
    EXPECT_EQ(Empire().GetSelfJoinName(), "平民");
    EXPECT_TRUE(shown());

    // A push without its record changes nothing; log-out forgets the record.
    Push("RefCountryUser");
    RunSeconds(0.2f);
    EXPECT_EQ(masks.size(), 1u);
    Empire().OnClear();
    // Without a record GetSelfCountry gives 0, yet InCountry(0) was false before the record came.
    // Code that must know whether the role is in no empire cannot use the two alike.
    EXPECT_EQ(Empire().GetSelfCountry(), 0);
    EXPECT_FALSE(shown());
}

TEST_F(CountryManagerTest, JoiningAndLeavingNameTheirRefusalsAndCallBackOnlyOnSuccess) {
    // Error 11 carries a wait in seconds, which is rounded down to whole minutes or hours but
    // never below one minute: 59 gives 1 minute, 61 also gives 1, and 7199 gives 1 hour although
    // it is nearly 2. An error without a text of its own, such as 3, gets the general failure
    // message.
    const struct {
        int ErrNo, Sec;
        const char* Message;
    } refusals[] = {{15, 0, "您已经加入了其他帝国"},     {14, 0, "帝国人数已满，无法加入"},
                    {11, 59, "1分钟后可再次加入帝国"},   {11, 61, "1分钟后可再次加入帝国"},
                    {11, 7199, "1小时后可再次加入帝国"}, {3, 0, "加入失败"}};
    std::vector<bool> answers;
    for (const auto& [errNo, sec, message] : refusals) {
        Script<Calls::TryJoinCountry>(Fail(errNo, Calls::Values(Calls::TryJoinCountry::Reply{.Sec = sec})));
        Finish(Empire().TryJoinCountry(5, [&](bool ok) { answers.push_back(ok); }));
        EXPECT_THAT(TakeMessages(), ElementsAre(message)) << errNo << " " << sec;
    }
    Script<Calls::TryJoinCountry>(Ok());
    Finish(Empire().TryJoinCountry(5, [&](bool ok) { answers.push_back(ok); }));
    EXPECT_EQ(LastRequest<Calls::TryJoinCountry>()->cid.Value, 5);
    EXPECT_THAT(TakeMessages(), ElementsAre("加入成功"));

    Script<Calls::OutCountry>(Fail());
    Finish(Empire().OutCountry(5, [&](bool ok) { answers.push_back(ok); }));
    Script<Calls::OutCountry>(Ok());
    Finish(Empire().OutCountry(5, [&](bool ok) { answers.push_back(ok); }));
    EXPECT_THAT(TakeMessages(), ElementsAre("脱离失败", "脱离成功"));
    // All the calls share one vector. Six refused joins and one refused leave added nothing, not
    // even a false; the two entries are the join and the leave that succeeded.
    EXPECT_THAT(answers, ElementsAre(true, true));
}

TEST_F(CountryManagerTest, AnEmpireAndItsMembersArriveOnlyOnSuccessAndEitherMayBeMissing) {
    std::vector<std::pair<int, int>> heard;
    // A missing part is noted as -1, so that it differs from an empire numbered 0 and from a page
    // with a count of 0.
    const auto take = [&](const std::optional<CountryData>& data, const std::optional<CountryPlayer>& page) {
        heard.emplace_back(data ? data->CountryID : -1, page ? page->Count : -1);
    };
    Script<Calls::GetCountryDataAndPlayer>(
        Ok(Calls::GetCountryDataAndPlayer::Reply{.Data = CountryData{.CountryID = 5}}));
    Finish(Empire().GetCountryDataAndPlayer(5, 2, take));
    const auto asked = LastRequest<Calls::GetCountryDataAndPlayer>().value();
    EXPECT_EQ(std::tuple(*asked.cid, *asked.Page), std::tuple(5, 2));
    Script<Calls::GetCountryDataAndPlayer>(Fail());
    Finish(Empire().GetCountryDataAndPlayer(5, 1, take));
    // The reply without a page still calls back, with an empty optional in its place. The failed
    // request adds no second entry.
    EXPECT_THAT(heard, ElementsAre(std::pair(5, -1)));
}

TEST_F(CountryManagerTest, TheTradeRunTellsWhetherItsAwardWaitsAndTheCountsReadZeroOnAnotherDay) {
    const QZBase::DateTime now = API().GetSvrTime();
    // Counted from when the record is made, since a slow machine takes longer than the frames that it runs.
    const auto run = [&](double secondsToEnd, int getOk = 0) {
        return CountryBusiData{.BusiLv = 2,
                               .ToCountry = 9,
                               .EdDate = (API().GetSvrTime() + QZBase::FromSeconds(secondsToEnd)).ToString(),
                               .GetOk = getOk};
    };
    // Pushes before the sign-on are ignored.
    Watch({NotifyKeys::OnCountryBusiDataModify, NotifyKeys::OnCountryBusiCountModify});
    Push("RefUserBusiness", {{"Data", run(90)}});
    Push("RefCountUser", {{"Data", ConutryBusiCount{.BusiCount = 2}}});
    RunSeconds(0.2f);
    EXPECT_FALSE(Empire().UserBusi().has_value());

    Script<Calls::GetSelfData>(Ok(Calls::MemberReply{
        .Data = CountryUserData{.UID = kUID, .CountryID = 5, .JoinLv = 1},
        .Busi = run(90),
        .Count = ConutryBusiCount{
            .BusiCount = 2, .AtkCount = 1, .DateStr = now.ToString("yyyy-MM-dd"), .BuyCountCount = 1}}));
    // This push starts the sign-on; the reply scripted above then fills the member record, the run
    // and the counts together.
    Push("OnCountry", {{"NKey", 41}});
    RunSeconds(0.2f);
    EXPECT_EQ(std::tuple(Empire().GetTradeCount(), Empire().GetAtkBusiCount(), Empire().GetBuyResetTradeCount()),
              std::tuple(2, 1, 1));

    struct Case {
        double secondsToEnd;
        int getOk;
        bool ready;
        int countryid, sec;
    };
    // With 90 seconds left the award is not ready and sec is the time remaining; with half a
    // second left the run already counts as ended. Thirty seconds after the end sec is 30, not
    // -30, so only the returned flag tells which side of the end it is. A claimed run is never
    // ready and reports zeros.
    for (const Case& c :
         {Case{90, 0, false, 9, 90}, Case{0.5, 0, true, 9, 0}, Case{-30, 0, true, 9, 30}, Case{90, 1, false, 0, 0}}) {
        Push("RefUserBusiness", {{"Data", run(c.secondsToEnd, c.getOk)}});
        RunSeconds(0.2f);
        // The outputs start at -1 so that the claimed case proves they are written, as 0, even
        // when the answer is false.
        int countryid = -1, busilv = -1, sec = -1;
        EXPECT_EQ(Empire().CanGetAward(countryid, busilv, sec), c.ready) << c.secondsToEnd;
        EXPECT_EQ(countryid, c.countryid) << c.secondsToEnd;
        // The frames run since the record came move the clock by a second at most.
        EXPECT_NEAR(sec, c.sec, 1) << c.secondsToEnd;
    }
    // The count of 3 belongs to another day, so it reads as 0 today, whatever the record says.
    Push("RefCountUser", {{"Data", ConutryBusiCount{.BusiCount = 3, .DateStr = "2001-01-01"}}});
    RunSeconds(0.2f);
    EXPECT_EQ(Empire().GetTradeCount(), 0);
    EXPECT_THAT(mEvents, testing::Contains(std::string(NotifyKeys::OnCountryBusiCountModify)));

    // Leaving marks the run claimed.
    Push("RefUserBusiness", {{"Data", run(90)}});
    Push("RefCountryUser", {{"Data", CountryUserData{.UID = kUID, .CountryID = 0, .JoinLv = 1}}});
    RunSeconds(0.3f);
    // The run is kept, not dropped: it had 90 seconds to go, and with GetOk at 1 it can no longer
    // offer an award.
    EXPECT_EQ(Empire().UserBusi()->GetOk, 1);
}

TEST_F(CountryManagerTest, TheCaravansOfAnEmpireAreAskedForAtMostOnceInTenSeconds) {
    SignOnToEmpire(5);
    Calls::CardsReply one{.Count = 1};
    one.List.Value.Set(0, CountryBusiLine{.BusiData = {.UID = 901, .FromCountry = 6}});
    std::vector<std::size_t> sizes;
    // Both calls go through the same lambda, so each answer adds the length of the list that the
    // caller was given.
    const auto ask = [&] {
        Finish(Empire().GetBusiAtkList(
            6, [&](const std::vector<CountryBusiLine>& list) { sizes.push_back(list.size()); }));
    };
    Script<Calls::GetBusiAtkList>(Ok(one));
    ask();
    EXPECT_EQ(LastRequest<Calls::GetBusiAtkList>()->Countryid.Value, 6);
    // A longer list now: the second asking within ten seconds still has the first.
    Calls::CardsReply two = one;
    two.Count = 2;
    two.List.Value.Set(1, CountryBusiLine{.BusiData = {.UID = 902, .FromCountry = 6}});
    Script<Calls::GetBusiAtkList>(Ok(two));
    ask();
    // The second call is answered too, from the list kept by the first: its length is still 1,
    // although the service now has 2.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 1}));
}

TEST_F(CountryManagerTest, TheMemberRecordsPowerFollowsTheRoles) {
    SignOnToEmpire(5);
    ASSERT_TRUE(Empire().UserData());
    User().Power = 123456;
    // The manager copies the role's power into the member record when it hears this notification,
    // so the field is set before it is sent.
    API().NotifyMgr->Notify(NotifyKeys::OnUpdateUserPower);
    EXPECT_EQ(Empire().UserData()->Power, 123456);
}

}  // namespace
}  // namespace QZ::Game
