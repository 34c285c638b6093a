/*
 * Exercises the empire war rules in two ways: static helpers are called directly on values, and
 * CountryManager is driven through a signed-on test player. In the fixture tests a server reply is
 * queued with Script, then a push or a coroutine run by Finish makes the client ask for it. The
 * checks then read what the manager kept, the award fields on the user, the messages shown or the
 * last request sent. Order matters throughout: replies are queued before the step that consumes
 * them, and listeners are registered before the sign-on that may already raise a stage.
 */
#include "features/empires/CountryManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "protocol/Empires.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using QZBase::DateTime;
using Server::Fail;
using Server::Ok;
using testing::ElementsAre;

// Writes a time in the text form that the war's date fields carry. Fractions of a second are
// dropped, so a date read back can lie just under a second before the time given.
std::string At(DateTime time) { return time.ToString("yyyy-MM-dd HH:mm:ss"); }

// The user's empire is 5 in every sign-on made here, so a test picks the own side by placing 5 in
// CountryA or CountryB.
class CountryWarTest : public PlayerTest {
protected:
    static CountryManager& Empire() { return *API().CountryMgr; }

    // Signs on as a member of empire 5 with this war and record.
    void SignOnWithWar(std::optional<CountryWar> war, std::optional<CountryWWUser> user = {}) {
        Script<Calls::GetSelfData>(
            Ok(Calls::MemberReply{.Data = CountryUserData{.UID = kUID, .CountryID = 5, .JoinLv = 2},
                                  .DWar = std::move(war),
                                  .UWar = std::move(user)}));
        // The push sets the client asking for its own member data, which is why the reply above
        // has to be queued first.
        Push("OnCountry", {{"NKey", 41}});
        // Gives the request and its reply time to complete, since callers read the manager's state
        // straight after this returns.
        RunSeconds(0.2f);
    }

    std::vector<std::string> mStages;
    // Call this before SignOnWithWar: the sign-on itself can raise the first stage, and a later
    // listener would not record it. Stage changes and the war's end go into one list, so their
    // order relative to each other can be checked.
    void WatchStages() {
        API().NotifyMgr->Reg(NotifyKeys::OnCountryWarDataModify, [this](const NotifyParams& params) {
            mStages.push_back(params.GetData<std::string>().value_or("?"));
        });
        API().NotifyMgr->Reg(NotifyKeys::OnNoviceCountryWarOver, [this] { mStages.push_back("end"); });
    }
};

TEST(CountryWar, ReadyingSetsTheStagesDatesAndNormalisingPutsTheOwnEmpireFirst) {
    // The last two arguments, 0 and 45, shape the fighting time: with a text of 10:00 the fight
    // runs from 20:00 to 20:45 on the same day.
    const CountryWar war = CountryWar::CreateByNet("g1", "k1", 5, 3, "2026-05-01 10:00:00", 0, 45);
    EXPECT_EQ(std::tuple(war.WarDate, war.EnDate), std::tuple("2026-05-01 20:00:00", "2026-05-01 20:45:00"));
    EXPECT_EQ(war.WarD, DateTime(2026, 5, 1, 20));
    EXPECT_EQ(std::tuple(war.CountryA, war.CountryB, war.WarStep, war.IsOver), std::tuple(5, 3, 0, 0));

    // A text that does not parse is tolerated: both date strings stay empty, and reading EnD then
    // gives the default DateTime.
    const CountryWar unread = CountryWar::CreateByNet("g1", "k1", 5, 3, "soon", 10, 10);
    EXPECT_EQ(std::tuple(unread.WarDate, unread.EnDate), std::tuple("", ""));
    EXPECT_EQ(unread.EnD, DateTime()) << "an unread date is the earliest";

    // Empires and scores must swap together. Here 3 against 5 at 40 to 12 becomes 5 against 3 at
    // 12 to 40. If neither side is the empire asked for, the call returns false and the sides stay
    // as they are.
    CountryWar theirs{.CountryA = 3, .CountryB = 5, .ScoreA = 40, .ScoreB = 12};
    EXPECT_TRUE(theirs.ForeverA(5));
    EXPECT_EQ(std::tuple(theirs.CountryA, theirs.CountryB, theirs.ScoreA, theirs.ScoreB), std::tuple(5, 3, 12, 40));
    CountryWar others{.CountryA = 1, .CountryB = 2, .ScoreA = 4};
    EXPECT_FALSE(others.ForeverA(5));
    EXPECT_EQ(std::tuple(others.CountryA, others.ScoreA), std::tuple(1, 4));
}

TEST(CountryWar, TargetsGoByRankThenWinsThenPower) {
    const auto target = [](int uid, int rank, int wins, int power) {
        return CountryAtkUser{.User = {.UID = uid, .Power = power}, .JoinLv = rank, .TolAtkWin = wins, .TolDefWin = 1};
    };
    // Target 2 leads on rank 3 despite no attack wins and power 10. Targets 1 and 3 tie on rank
    // and wins, so power 950 goes before 900. Target 4 comes last with 2 wins, though its power of
    // 999 is the highest.
    std::vector list = {target(1, 1, 9, 900), target(2, 3, 0, 10), target(3, 1, 9, 950), target(4, 1, 2, 999)};
    std::ranges::sort(list, CountryAtkUser::Sort);
    std::vector<int> order;
    for (const auto& entry : list) order.push_back(entry.User.UID);
    EXPECT_THAT(order, ElementsAre(2, 3, 1, 4));
}

TEST(CountryWar, DurationsAndClocksDropTheirRemainders) {
    // Anything under a minute, negative values included, still reads as one minute. Above that the
    // division rounds down: 3599 s is 59 minutes and not an hour.
    EXPECT_EQ(CountryManager::GetTimeStr(-5), "1分钟");
    EXPECT_EQ(CountryManager::GetTimeStr(59), "1分钟");
    EXPECT_EQ(CountryManager::GetTimeStr(3599), "59分钟");
    EXPECT_EQ(CountryManager::GetTimeStr(7200), "2小时");
    // 3725 s splits into 1 h, 2 min and 5 s. Hours do not wrap at 24 and may take more than two
    // digits, as the 100 hours below show.
    EXPECT_EQ(CountryManager::GetTimeNumber(3725, "HH:mm:ss"), "01:02:05");
    EXPECT_EQ(CountryManager::GetTimeNumber(100 * 3600, "HH:mm"), "100:00");
}

TEST_F(CountryWarTest, WithoutAWarNothingIsHeldAndTheScoreIsNotAsked) {
    SignOnWithWar(std::nullopt);
    EXPECT_FALSE(Empire().IsHasWar());
    EXPECT_FALSE(Empire().CanSignWar());
    EXPECT_FALSE(Empire().IsSignWar());
    Script<Calls::GWarScore>(Ok());
    // An answer is queued, so it is the manager's own check for a war that keeps the request from
    // going out.
    Finish(Empire().OnGetWarScore());
    EXPECT_FALSE(LastRequest<Calls::GWarScore>().has_value());
    // With no war held the preview stays at 10, even for a target of rank 5 with power 9000.
    EXPECT_EQ(Empire().ScoreWithPower({.User = {.Power = 9000}, .JoinLv = 5}, 10000).Score, 10);
}

TEST_F(CountryWarTest, TheSignOnKeepsOnlyARecordOfThisWarAndEmpire) {
    const DateTime now = API().GetSvrTime();
    // The own empire is put on side B on purpose, so the sign-on has to turn the war round: the 8
    // points of empire 3 end up in ScoreB. Both dates lie ahead, which keeps the war open for
    // sign-up.
    const CountryWar war{.WarKey = "w7",
                         .CountryA = 3,
                         .CountryB = 5,
                         .ScoreA = 8,
                         .WarDate = At(now + std::chrono::hours(1)),
                         .EnDate = At(now + std::chrono::hours(2))};
    // Three sign-ons vary one field at a time: first the war key differs, then the empire, then
    // both match. A record counts as signed up in the last case alone.
    SignOnWithWar(war, CountryWWUser{.WarKey = "w6", .CountryID = 5});
    ASSERT_TRUE(Empire().CountryWar().has_value());
    EXPECT_EQ(std::tuple(Empire().CountryWar()->CountryA, Empire().CountryWar()->ScoreB), std::tuple(5, 8));
    EXPECT_TRUE(Empire().CanSignWar());
    EXPECT_FALSE(Empire().IsSignWar()) << "a record of an older war";

    SignOnWithWar(war, CountryWWUser{.WarKey = "w7", .CountryID = 4});
    EXPECT_FALSE(Empire().IsSignWar()) << "a record of another empire";
    SignOnWithWar(war, CountryWWUser{.WarKey = "w7", .CountryID = 5});
    EXPECT_TRUE(Empire().IsSignWar());

    // The scores come by either side.
    Script<Calls::GWarScore>(Ok(Calls::WarScoreReply{.War = CountryWar{.CountryA = 3, .ScoreA = 20, .ScoreB = 30}}));
    // The held war has 5 on side A while the reply has 3 there, so 20 and 30 change places before
    // they are stored. The reply names no CountryB, so the side has to be told without it.
    Finish(Empire().OnGetWarScore());
    EXPECT_EQ(std::tuple(Empire().CountryWar()->ScoreA, Empire().CountryWar()->ScoreB), std::tuple(30, 20));

    Empire().OnClear();
    EXPECT_FALSE(Empire().CountryWar().has_value());
}

TEST_F(CountryWarTest, TheTimerMovesTheWarOneStageAPassAndAReadyingStartsAnother) {
    WatchStages();
    const DateTime now = API().GetSvrTime();
    // Both dates are already past, yet the first pass goes to the fight and not straight to the
    // end. Listeners thus hear each stage in turn even when the client signs on late.
    SignOnWithWar(CountryWar{.WarKey = "w1",
                             .CountryA = 5,
                             .CountryB = 3,
                             .WarDate = At(now - std::chrono::minutes(5)),
                             .EnDate = At(now - std::chrono::minutes(1))});
    EXPECT_THAT(mStages, ElementsAre("Fight"));
    // One second more than a pass, so exactly one further pass falls within the wait.
    RunSeconds(CountryManager::kWarPassSeconds + 1);
    EXPECT_THAT(mStages, ElementsAre("Fight", "Over", "end"));
    EXPECT_FALSE(Empire().IsHasWar());
    RunSeconds(3 * CountryManager::kWarPassSeconds);
    EXPECT_EQ(mStages.size(), 3u) << "the timer ended";

    // A readying with a missing part is ignored; a whole one drops the record and starts the timer again.
    User().WarComAwardGetState = 2;
    Push("OnWarReadying", {{"E", 0}, {"T", At(now)}, {"K", "w2"}});
    EXPECT_FALSE(Empire().IsHasWar());
    Push("OnWarReadying", {{"E", 3}, {"T", At(now)}, {"K", "w2"}});
    RunSeconds(0.2f);
    EXPECT_TRUE(Empire().CanSignWar());
    EXPECT_EQ(Empire().CountryWar()->WarKey, "w2");
    // The state was set to 2 beforehand so that 0 can come only from the readying: what was known
    // of the last war's award does not carry over to the new one.
    EXPECT_EQ(User().WarComAwardGetState, 0);
    EXPECT_THAT(mStages, ElementsAre("Fight", "Over", "end", "Ready"));
}

TEST_F(CountryWarTest, MyRecordFollowsItsPushesAndTheInfoPushRaisesOnlyWhatItCarries) {
    SignOnToEmpire(5);
    std::vector<std::vector<std::string>> raised;
    API().NotifyMgr->Reg(NotifyKeys::OnCountryWarMyInfoChange, [&](const NotifyParams& params) {
        std::vector<std::string> seen;
        for (const char* key : {"Score", "WarHP", "MaxWarHP", "HPCD"}) {
            if (params.GetParams<int>(key)) seen.push_back(key);
        }
        raised.push_back(seen);
    });
    // The first push replaces the whole record, with 4 attacks used; the second changes that
    // record in place and sets the count back to 0.
    Push("RefCountryWar", {{"Data", CountryWWUser{.WarKey = "w1", .AtkCount = 4}}});
    Push("WarResetCount");
    RunSeconds(0.2f);
    ASSERT_TRUE(Empire().CountryWWUser().has_value());
    EXPECT_EQ(Empire().CountryWWUser()->AtkCount, 0);
    // Three pushes give two notifications. The first passes on the score and leaves out the lone
    // WarHP, the second raises nothing, and the third passes on all three morale values because
    // they came together.
    Push("CWarInfo", {{"Score", 12}, {"WarHP", 40}});
    Push("CWarInfo", {{"WarHP", 40}});
    Push("CWarInfo", {{"WarHP", 40}, {"MaxWarHP", 100}, {"HPCD", 30}});
    RunSeconds(0.2f);
    // The score is written into the held record as well as announced, so a view opened later can
    // read it there.
    EXPECT_EQ(Empire().CountryWWUser()->Score, 12);
    EXPECT_THAT(raised, ElementsAre(ElementsAre("Score"), ElementsAre("WarHP", "MaxWarHP", "HPCD")));
}

TEST_F(CountryWarTest, SignUpAndChallengeNameTheirRefusals) {
    SignOnToEmpire(5);
    const struct {
        int ErrNo;
        std::vector<std::string> Messages;
    } refusals[] = {
        {10, {"您已报名"}}, {14, {"报名已经结束"}}, {20, {"报名所需物品不足"}}, {22, {}}, {3, {"报名失败"}}};
    int signedUp = 0;
    // Numbers 10, 14 and 20 have their own texts, 22 is refused silently, and 3 falls through to
    // the general message. TakeMessages empties the list on each turn, so one refusal's text
    // cannot pass for the next one's.
    for (const auto& [errNo, messages] : refusals) {
        Script<Calls::TrySignUp>(Fail(errNo));
        Finish(Empire().TrySignUp([&] { ++signedUp; }));
        EXPECT_EQ(TakeMessages(), messages) << errNo;
    }
    Script<Calls::TrySignUp>(Ok(Calls::TrySignUp::Reply{.User = CountryWWUser{.WarKey = "w1", .JoinLv = 2}}));
    Finish(Empire().TrySignUp([&] { ++signedUp; }));
    // One call in total: the five refusals before did not run the callback.
    EXPECT_EQ(signedUp, 1);
    // The record in the reply becomes the manager's own, with no further request for it.
    EXPECT_EQ(Empire().CountryWWUser()->JoinLv, 2);

    // 10516 has a text of its own; 9 has none and gets the general one with the number appended,
    // so that it can still be told apart.
    Script<Calls::OnEnterWarPVP>(Fail(10516));
    Finish(Empire().TryEnterWarPVP(77, [&] { ++signedUp; }));
    Script<Calls::OnEnterWarPVP>(Fail(9));
    Finish(Empire().TryEnterWarPVP(77, [&] { ++signedUp; }));
    EXPECT_THAT(TakeMessages(), ElementsAre("士气恢复中", "挑战失败_9"));
    EXPECT_EQ(LastRequest<Calls::OnEnterWarPVP>()->EUID.Value, 77);
}

TEST_F(CountryWarTest, TheAwardQueryMarksWhatWaitsAndAFailureAsksAgain) {
    SignOnToEmpire(5);
    std::vector<int> counts;
    // A reply with an award in State 0 sets the user's state to 1, an award waiting, and stores
    // the amount and the result.
    Script<Calls::OnGetWarCentCount>(
        Ok(Calls::WarCentReply{.ComWarAward = CountryWarAward{.State = 0, .Win = -1}, .CentCount = 30}));
    Finish(Empire().OnGetWarCentCount([&](int count) { counts.push_back(count); }));
    EXPECT_EQ(std::tuple(User().WarComAwardGetState, User().CentCount, User().WarResult), std::tuple(1, 30, -1));

    // The reply has no award but still carries 30. State 2 records that nothing waits, and the
    // count is stored as 0 so that no amount is shown for it.
    Script<Calls::OnGetWarCentCount>(Ok(Calls::WarCentReply{.CentCount = 30}));
    Finish(Empire().OnGetWarCentCount([&](int count) { counts.push_back(count); }));
    EXPECT_EQ(std::tuple(User().WarComAwardGetState, User().CentCount), std::tuple(2, 0));

    // A failure puts the state back to 0, not known, which leaves the question open to be asked
    // again. The callback ran for the first reply alone, hence the single 30.
    Script<Calls::OnGetWarCentCount>(Fail());
    Finish(Empire().OnGetWarCentCount([&](int count) { counts.push_back(count); }));
    EXPECT_EQ(User().WarComAwardGetState, 0);
    EXPECT_THAT(TakeMessages(), ElementsAre("获取领奖信息失败"));
    EXPECT_THAT(counts, ElementsAre(30));
}

TEST_F(CountryWarTest, TheScorePreviewCountsPowerHoldAndRank) {
    const DateTime now = API().GetSvrTime();
    SignOnWithWar(CountryWar{.WarKey = "w1",
                             .CountryA = 5,
                             .CountryB = 3,
                             .WarDate = At(now - std::chrono::hours(9)),
                             .EnDate = At(now + std::chrono::hours(1))},
                  CountryWWUser{.WarKey = "w1", .CountryID = 5, .JoinLv = 2});
    // Against 10000 this target scores 18. Lowering its power alone from 9000 to 8000 gives 11, so
    // 7 points hang on power. With a third loss and the user's own rank of 2 it drops to 10 and
    // stage 0. Hours is 9 because the fight began nine hours ago.
    const CountryAtkUser strong{.User = {.Power = 9000}, .JoinLv = 3, .LoseCount = 2};
    const auto held = Empire().ScoreWithPower(strong, 10000);
    EXPECT_EQ(std::tuple(held.Score, held.Stage, held.Hours), std::tuple(18, 2, 9));
    CountryAtkUser weak = strong;
    weak.User.Power = 8000;
    EXPECT_EQ(Empire().ScoreWithPower(weak, 10000).Score, 11);
    CountryAtkUser beaten = strong;
    beaten.LoseCount = 3;
    beaten.JoinLv = 2;
    const auto lost = Empire().ScoreWithPower(beaten, 10000);
    EXPECT_EQ(std::tuple(lost.Score, lost.Stage), std::tuple(10, 0));
}

TEST_F(CountryWarTest, ListsAreReadByTheirKeysOrWhole) {
    SignOnToEmpire(5);
    // Count is 3 but key 1 is left unset. The list handed on keeps that place as an empty entry,
    // so positions still match ranks: 9, nothing, 4.
    Calls::CardsReply ranks{.Count = 3};
    ranks.List.Value.Set(0, CountryWarRankUser{.Score = 9});
    ranks.List.Value.Set(2, CountryWarRankUser{.Score = 4});
    Script<Calls::GetCountryPlayerSRank>(Ok(ranks));
    std::vector<int> scores;
    Finish(Empire().GetCountryRankUser([&](const auto& list) {
        for (const auto& entry : list) scores.push_back(entry ? entry->Score : -1);
    }));
    EXPECT_THAT(scores, ElementsAre(9, -1, 4));

    // This reply's list is read whole and not by a separate count, so one packed entry gives a
    // list of one.
    Script<Calls::OnGetWarRankAndFightLog>(Ok(Calls::WarResultReply{
        .Rank = 4,
        .List = QZBase::MemoryStreamIntDic::FromIMSList(std::vector{CountryWarFightResultInfo{.WinUID = 7}})}));
    int rank = 0;
    std::size_t fights = 0;
    Finish(Empire().GetWarFightResultLog([&](int place, const auto& list) {
        rank = place;
        fights = list.size();
    }));
    EXPECT_EQ(std::tuple(rank, fights), std::tuple(4, 1u));

    Script<Calls::OnRefAtkUserList>(Fail());
    Finish(Empire().OnRefAtkUserList({}));
    EXPECT_THAT(TakeMessages(), ElementsAre("暂无目标，请稍后刷新"));
}

}  // namespace
}  // namespace QZ::Game
