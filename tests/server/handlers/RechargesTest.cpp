/*
 * Runs recharge calls against a local server and checks the three kinds of award that follow:
 * tiers of the total, the days after the first recharge, and the daily reward of a month card. The
 * fixture writes the table rows before it makes a role and logs it in; the tests then recharge by
 * operator command, move the server's clock, and claim through the client's link. Each award group
 * holds a single gem, so the gem count in the saved record tells how many awards have been paid.
 */
#include <fmt/format.h>

#include "player/records/ActivityRecords.h"
#include "player/records/UserMonthCard.h"
#include "protocol/Activities.h"
#include "protocol/RecordPushes.h"
#include "protocol/Rewards.h"
#include "server/state/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using namespace Game;
using namespace Game::Calls;

// Tests share one role and one logged-in client. The rows are in place before the role enters, and
// a claim is judged twice: by its error number and by the gems saved.
class Recharges : public PlayerServer {
protected:
    Recharges() {
        // Tier 3 is listed from 50 and claimable for two hours after the first recharge.
        Parameter("累计充值奖励", "RechargeAward", "1:6:0:tier:bg:|2:100:0:tier:bg:|3:30:50:tier:bg::2");
        // The high stack limit keeps the gems of several awards countable as one item.
        Row(TableDef::ITEM, "gem", {{TABItem::MaxCount, 9999}});
        for (const char* group : {"tier", "充值_首充礼包_1", "充值_首充礼包_2", "充值_首充礼包_3", "daily"})
            Row(TableDef::ITEMGROUP, group, {{TABItemGroup::Items, "1,gem,1"}});
        Row(TableDef::RECHARGE, "礼包_6", {{TABRecharge::Money, "6"}});
        // A recharge of 50 reaches tiers 1 and 3 but not tier 2, which needs 100.
        Row(TableDef::RECHARGE, "礼包_50", {{TABRecharge::Money, "50"}});
        Row(TableDef::RECHARGE, "购买_月卡_1", {{TABRecharge::Money, "6"}, {TABRecharge::DailyAward, "daily"}});
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    // 0 for a success, else the refusal's number.
    template <class Declared>
    int Claim(const Declared& call) {
        // The error number is read only from a reply whose result is not 1, so a test can compare
        // a success with 0.
        const Message reply = mClient->CellCall(call);
        return Result(reply) == 1 ? 0 : reply.Get<int>("ErrNo");
    }
    // Reads the saved record rather than a reply, so it shows what was really paid.
    int Gems() { return CountItems(Saved(mUID), Key("gem")); }
    void Recharge(std::string_view row) { Command(fmt::format("recharge {} {}", mUID, row)); }
    FirstRechargeData Line() {
        return ReplyOf<GetFirstRechargeActivityData>(mClient->Call(GetFirstRechargeActivityData{}, {{"UID", mUID}}))
            .FirstData->value();
    }
    UserMonthCard Card1() {
        return ReplyOf<OnMonthCardInfo>(mClient->CellCall(OnMonthCardInfo{})).MCards->value().Card1.value();
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Recharges, TiersAreClaimedOnceWhenTheTotalReachesThemAndARefusalTellsTheGifts) {
    EXPECT_EQ(Claim(OnGetRechargeAward{.RecKey = 1}), 10013);
    Recharge("礼包_6");
    // Drops the pushes of the recharge itself, so that those looked at after the claim belong to
    // the claim.
    Settle(*mClient);
    EXPECT_EQ(Claim(OnGetRechargeAward{.RecKey = 9}), 10010);
    // The total is 6 here: enough for tier 1, short of the 100 of tier 2. An unknown key such as 9
    // has a number of its own, 10010.
    EXPECT_EQ(Claim(OnGetRechargeAward{.RecKey = 2}), 10013);
    EXPECT_EQ(Claim(OnGetRechargeAward{.RecKey = 3}), 10013) << "below the total that lists it";

    const Message claimed = mClient->CellCall(OnGetRechargeAward{.RecKey = 1});
    ASSERT_EQ(Result(claimed), 1);
    // The client hears the gifts pushed before the reply.
    const auto told = Named(Settle(*mClient), OnTolRec::kFunction);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0].Get<UserRechargeGift>("RecGift")->GiftKeyGetList, ElementsAre(1));
    EXPECT_EQ(Gems(), 1);

    const Message again = mClient->CellCall(OnGetRechargeAward{.RecKey = 1});
    EXPECT_EQ(again.Get<int>("ErrNo"), 10011);
    // The refusal still carries the gift record, with the total of 6 and not just an error, so the
    // client can correct what it shows.
    EXPECT_EQ(ReplyOf<OnGetRechargeAward>(again).RecGift->value().TotalRec, 6);
    EXPECT_EQ(Gems(), 1);
}

TEST_F(Recharges, ATimedTierRunsOutOnTheServersClock) {
    // The two hours are counted from this recharge: at one hour the tier is paid, at two it has
    // run out.
    Recharge("礼包_50");
    Command("clock +1h");
    EXPECT_EQ(Claim(OnGetRechargeAward{.RecKey = 3}), 0);
    PlayerRecord record = Saved(mUID);
    // Forgets the claim just made. Otherwise the second one would meet the refusal for a tier
    // already taken, 10011, and say nothing about the time.
    record.Recharge.GiftKeyGetList.clear();
    Save(mUID, record);
    Command("clock +1h");
    EXPECT_EQ(Claim(OnGetRechargeAward{.RecKey = 3}), 10014);
}

TEST_F(Recharges, TheFirstRechargesDaysComeOneAfterAnother) {
    EXPECT_EQ(Line().isRecharged, 0);
    EXPECT_EQ(Claim(OnGetFirstRechargeAward{.Day = 1}), 10012) << "nothing recharged";
    Recharge("礼包_6");
    // A second recharge on the same day must not move the line on: it stays at day 1 with nothing
    // claimed.
    Recharge("礼包_6");
    FirstRechargeData line = Line();
    EXPECT_EQ(line.isRecharged, 1);
    EXPECT_EQ(line.curDay, 1);
    // One flag for each of the three days, in order; claiming day 1 turns it into 1_0_0.
    EXPECT_EQ(line.awardState, "0_0_0");
    EXPECT_EQ(Claim(OnGetFirstRechargeAward{.Day = 2}), 10012) << "its day has not come";
    const Message first = mClient->CellCall(OnGetFirstRechargeAward{.Day = 1});
    ASSERT_EQ(Result(first), 1);
    EXPECT_EQ(ReplyOf<OnGetFirstRechargeAward>(first).ActivityData->value().awardState, "1_0_0");
    EXPECT_EQ(Claim(OnGetFirstRechargeAward{.Day = 1}), 10018);

    // Two days on from day 1 makes day 3. Its reward is due by the clock but waits until day 2 has
    // been claimed.
    Command("clock +2d");
    EXPECT_EQ(Line().curDay, 3);
    EXPECT_EQ(Claim(OnGetFirstRechargeAward{.Day = 3}), 10012) << "day 2 first";
    EXPECT_EQ(Claim(OnGetFirstRechargeAward{.Day = 2}), 0);
    EXPECT_EQ(Claim(OnGetFirstRechargeAward{.Day = 3}), 0);
    Command("clock +5d");
    // The day stops at 3 however much time passes; seven days have gone by here.
    EXPECT_EQ(Line().curDay, 3);
    EXPECT_EQ(Line().awardState, "1_1_1");
    // One gem for each day. The tier the total has reached is not claimed in this test and adds
    // nothing.
    EXPECT_EQ(Gems(), 3);
}

TEST_F(Recharges, AMonthCardsRewardIsClaimedOnceAServerDay) {
    EXPECT_EQ(Claim(OnGiveTodayMonthCard{.Kind = 1}), 10011) << "no card";
    // Empties the link first, so that the single month card push counted below comes from the
    // purchase.
    Settle(*mClient);
    Recharge("购买_月卡_1");
    const auto pushed = Named(Settle(*mClient), OnSendMonthCardData::kFunction);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(Card1().State, UserMonthCard::STATE_AVAILABLE);
    EXPECT_EQ(Card1().ResiduceDay, 30);

    const Message claimed = mClient->CellCall(OnGiveTodayMonthCard{.Kind = 1});
    ASSERT_EQ(Result(claimed), 1);
    // Whether the reward is taken depends on the day asked about, so the time must come from the
    // server, whose clock the commands move, and not from the machine.
    const auto now = mServer.With([](LocalServer& server) { return server.Now(); });
    EXPECT_TRUE(ReplyOf<OnGiveTodayMonthCard>(claimed).MCards->value().Card1->GetIsGetAward(now));
    EXPECT_EQ(Claim(OnGiveTodayMonthCard{.Kind = 1}), 10011);
    EXPECT_EQ(Claim(OnGiveTodayMonthCard{.Kind = 2}), 10011) << "a card not held";
    // A kind that does not exist, a card not held and a reward already taken today are all refused
    // with the same number.
    EXPECT_EQ(Claim(OnGiveTodayMonthCard{.Kind = 7}), 10011);

    Command("clock +1d");
    EXPECT_EQ(Card1().ResiduceDay, 29);
    EXPECT_EQ(Claim(OnGiveTodayMonthCard{.Kind = 1}), 0);
    // The card is now 31 days old, one more than its 30 days, so it has timed out and pays no
    // more.
    Command("clock +30d");
    EXPECT_EQ(Card1().State, UserMonthCard::STATE_TIMEOUT);
    EXPECT_EQ(Claim(OnGiveTodayMonthCard{.Kind = 1}), 10011);
    // Two claims were paid, on the first day and on the second; the refused ones gave nothing.
    EXPECT_EQ(Gems(), 2);
}

// Calls from two links of one role, sent together, are answered one after the other: the second finds it claimed.
TEST_F(Recharges, TwoLinksClaimingAtOnceGetOneAward) {
    Recharge("礼包_50");
    Recharge("购买_月卡_1");
    // A second connection that logs in as the same role, so that both links act on one record.
    TestClient second(mServer.Port());
    ASSERT_EQ(Result(second.Call("TEST", "Login", {{"UID", mUID}})), 1);
    // Builds the cell call by hand and returns without waiting for the reply. With a call that
    // waits, each claim would be over before the next was sent and they would not compete.
    const auto send = [&](TestClient& link, std::string_view function, const QZBase::KeyValues& values) {
        Message request(values);
        request.SetAll({{"UID", mUID}, {"GCUKey", "key of " + std::to_string(mUID)}});
        request.SysSet("__CellFunc", std::string(function));
        request.InnerKV.SetServerCall("SVR_USERCOUNT@1@OnCountFunc");
        request.InnerKV.SetWait(30'000);
        return link.Link().Send(request, false);
    };
    using Claims = std::vector<std::pair<std::string_view, QZBase::KeyValues>>;
    // One call for each kind of award. The recharge of 50 covers tier 1 and the first day, the
    // other one the card.
    for (const auto& [function, values] : Claims{{OnGetRechargeAward::kFunction, {{"RecKey", 1}}},
                                                 {OnGetFirstRechargeAward::kFunction, {{"Day", 1}}},
                                                 {OnGiveTodayMonthCard::kFunction, {{"Kind", 1}}}}) {
        std::vector<std::shared_ptr<TestClient::SentCall>> sent;
        // Six claims of one kind are under way before the first reply is awaited.
        for (int round = 0; round < 3; ++round) {
            sent.push_back(send(*mClient, function, values));
            sent.push_back(send(second, function, values));
        }
        int paid = 0;
        // Sends alternate between the links, so even places belong to the first client and odd
        // ones to the second. Each reply must be awaited on the link that sent its call.
        for (std::size_t i = 0; i < sent.size(); ++i)
            paid += Result((i % 2 == 0 ? *mClient : second).Await(*sent[i])) == 1;
        EXPECT_EQ(paid, 1) << function;
    }
    // One gem for each of the three kinds, out of eighteen claims sent.
    EXPECT_EQ(Gems(), 3);
}

}  // namespace
}  // namespace QZ::Server
