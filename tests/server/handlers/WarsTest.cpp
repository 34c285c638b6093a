#include "server/handlers/Wars.h"

#include "battle/BattleCheck.h"
#include "player/records/UserGameEventData.h"
#include "protocol/Battles.h"
#include "protocol/Developer.h"
#include "protocol/Empires.h"
#include "protocol/Rewards.h"
#include "server/handlers/Empires.h"
#include "server/handlers/Population.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
using testing::ElementsAre;

class WarsTest : public PlayerServer {
protected:
    WarsTest() {
        Parameter("帝国_战争_报名时间", "INT", "10");
        Parameter("帝国_战争_持续时间", "INT", "30");
        Row(Game::TableDef::PARAMETER, "鞽20vbg3",
            {{Game::TABParameter::DBType, "INT"}, {Game::TABParameter::Data, "0"}});
        Row(Game::TableDef::ITEM, "特殊物品_金币");
        Row(Game::TableDef::ITEM, "特殊物品_贡献");
        Row(Game::TableDef::ITEMGROUP, "帝国战_报名消耗", {{Game::TABItemGroup::Items, "1,特殊物品_金币,500"}});
        Row(Game::TableDef::ITEMGROUP, "帝国战_战争奖励", {{Game::TABItemGroup::Items, "1,特殊物品_金币,2000"}});
        for (const char* empire : {"帝国_翠叶同盟", "帝国_金沙王国"}) Row(Game::TableDef::Country, empire);
        mUid = MakeRole("晨星");
        LogIn(mUid);
    }

    int Call(const auto& declared) {
        const Message reply = CountryCall(mUid, declared);
        mErrNo = reply.Find<int>("ErrNo").value_or(0);
        return Result(reply);
    }
    int Cell(const auto& declared) {
        const Message reply = mClients.at(mUid)->CellCall(declared);
        mErrNo = reply.Find<int>("ErrNo").value_or(0);
        return Result(reply);
    }
    Game::CountryWar War() {
        return Calls::ReplyOf<Calls::GWarScore>(CountryCall(mUid, Calls::GWarScore{})).War->value();
    }
    void Ready() {
        ASSERT_TRUE(mServer.With([this](LocalServer& server) { return ReadyWar(server, mUid); }));
    }

    int mUid = 0;
    int mErrNo = 0;
};

TEST_F(WarsTest, AWarReadiesSignsUpForItsPriceAndMovesOnTheClock) {
    EXPECT_EQ(Call(Calls::TrySignUp{}), 0) << "no war";
    Ready();
    const auto readied = Named(Settle(*mClients.at(mUid)), "OnWarReadying");
    ASSERT_EQ(readied.size(), 1u);
    const auto ready = Calls::Read<Calls::OnWarReadying>(readied[0]);
    EXPECT_NE(ready.E.Value, 0);
    EXPECT_EQ(War().WarKey, ready.K.Value);

    // Too poor: nothing is spent and nothing is signed.
    PlayerRecord record = Saved(mUid);
    record.Gold = 100;
    Save(mUid, record);
    EXPECT_EQ(Call(Calls::TrySignUp{}), 0);
    EXPECT_EQ(mErrNo, Calls::TrySignUp::kNoItems);
    EXPECT_EQ(Saved(mUid).Gold, 100);
    record.Gold = 800;
    Save(mUid, record);
    EXPECT_EQ(Call(Calls::TrySignUp{}), 1);
    EXPECT_EQ(Saved(mUid).Gold, 300);
    EXPECT_EQ(Call(Calls::TrySignUp{}), 0);
    EXPECT_EQ(mErrNo, Calls::TrySignUp::kSigned);
    const auto self = Calls::ReplyOf<Calls::GetSelfData>(CountryCall(mUid, Calls::GetSelfData{}));
    EXPECT_EQ(self.UWar->value().WarKey, ready.K.Value);
    EXPECT_EQ(self.DWar->value().WarStep, 0);

    Command("clock +11m");
    EXPECT_EQ(War().WarStep, 1);
    const auto main = Calls::ReplyOf<Calls::GetWarMainViewInfo>(CountryCall(mUid, Calls::GetWarMainViewInfo{}));
    EXPECT_GT(main.AtkUser->value().Count, 0);
    EXPECT_EQ(main.MyHP.Value, main.MyMaxHP.Value);
    EXPECT_EQ(main.Recovery.Value, 0);
    for (const auto& target : main.AtkUser->value().Users()) EXPECT_NE(PopulationEmpire(target.User.UID), 0);

    Command("clock +31m");
    EXPECT_EQ(Call(Calls::GWarScore{}), 0) << "the war is over";
    const auto cent = Calls::ReplyOf<Calls::OnGetWarCentCount>(CountryCall(mUid, Calls::OnGetWarCentCount{}));
    ASSERT_TRUE(cent.ComWarAward->has_value());
    EXPECT_EQ(cent.ComWarAward->value().State, 0);
    EXPECT_EQ(cent.ComWarAward->value().Win, 0) << "no fights: a draw";
}

TEST_F(WarsTest, AChallengeIsABattleWhoseReportScoresAndTheAwardIsCollectedOnce) {
    Ready();
    PlayerRecord record = Saved(mUid);
    record.Gold = 1000;
    Save(mUid, record);
    ASSERT_EQ(Call(Calls::TrySignUp{}), 1);
    const int target = Calls::ReplyOf<Calls::GetWarMainViewInfo>(CountryCall(mUid, Calls::GetWarMainViewInfo{}))
                           .AtkUser->value()
                           .Users()
                           .at(0)
                           .User.UID;
    EXPECT_EQ(Cell(Calls::OnEnterWarPVP{.EUID = target}), 0);
    EXPECT_EQ(mErrNo, Calls::OnEnterWarPVP::kSettling) << "still signing up";
    Command("clock +11m");
    EXPECT_EQ(Cell(Calls::OnEnterWarPVP{.EUID = mUid}), 0);
    EXPECT_EQ(mErrNo, Calls::OnEnterWarPVP::kLeft) << "not an enemy";
    Settle(*mClients.at(mUid));
    ASSERT_EQ(Cell(Calls::OnEnterWarPVP{.EUID = target}), 1);
    const auto starts = Named(Settle(*mClients.at(mUid)), "OnCountryWarDungeon");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(Cell(Calls::OnEnterWarPVP{.EUID = target}), 0);
    EXPECT_EQ(mErrNo, Calls::OnEnterWarPVP::kChallenged);

    const auto begun = Calls::Read<Calls::OnEventDungeon>(starts[0]);
    const Game::UserGameEventCheckData check =
        Game::BattleCheck::Seal({{"WK", begun.WorldKey},
                                 {"DK", begun.DunKey},
                                 {"NK", std::to_string(begun.NetKey)},
                                 {"OK", "3"},
                                 {"KN", std::to_string(Game::BattleCheck::KillTotal({}))},
                                 {"DL", std::to_string(Game::BattleCheck::DropTotal({}))}},
                                {}, begun.DunKey.Value);
    QZBase::KeyValues report = Calls::Values(
        Calls::OnDunOver{.WorldKey = begun.WorldKey, .DunKey = begun.DunKey, .NetKey = begun.NetKey, .OverKind = 3});
    report.push_back({"DunData", starts[0].At("DunData")});
    report.push_back({"KillNPC", std::vector<int>{}});
    report.push_back({"DropList", Game::DropResult::ListToBytes({})});
    report.push_back({"ECData", check});
    Command("clock +1m");
    ASSERT_EQ(mClients.at(mUid)->CellCall(std::string(Calls::OnDunOver::kFunction), report).Get<int>("Result"), 1);
    const std::vector<Message> pushes = Settle(*mClients.at(mUid));
    const auto over = Named(pushes, "OnCountryWarDungeonOver");
    ASSERT_EQ(over.size(), 1u);
    const int score = over[0].Get<int>("ScoreA");
    EXPECT_GE(score, 8);
    EXPECT_EQ(Named(pushes, "CWarInfo").size(), 1u);
    EXPECT_EQ(War().ScoreA, score);
    const auto ranking =
        Calls::ReplyOf<Calls::GetCountryPlayerSRank>(CountryCall(mUid, Calls::GetCountryPlayerSRank{}));
    ASSERT_EQ(ranking.Count.Value, 1);
    EXPECT_EQ(ranking.List.Value.Get<Game::CountryWarRankUser>(0)->Score, score);

    ASSERT_TRUE(mServer.With([](LocalServer& server) { return CloseWar(server); }));
    EXPECT_EQ(Named(Settle(*mClients.at(mUid)), "WarOverSendComAward").size(), 1u);
    const auto cent = Calls::ReplyOf<Calls::OnGetWarCentCount>(CountryCall(mUid, Calls::OnGetWarCentCount{}));
    EXPECT_EQ(cent.ComWarAward->value().Win, 1);
    const int gold = Saved(mUid).Gold;
    EXPECT_EQ(Cell(Calls::OnGetComWarAward{}), 1);
    EXPECT_EQ(Saved(mUid).Gold, gold + 2000);
    EXPECT_EQ(Cell(Calls::OnGetComWarAward{}), 0) << "once";
    EXPECT_EQ(Saved(mUid).Gold, gold + 2000);
}

}  // namespace
}  // namespace QZ::Server
