/*
 * Checks two static helpers of the 3v3 ladder panels without opening a view: the stake count shown
 * for a tier, and the text of a team's fight log.
 */
#include "features/ladder/PVP3V3View.h"

#include "tables/store/GameTableManager.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

class PVP3V3ViewTest : public PlayerTest {};

TEST_F(PVP3V3ViewTest, TheSecondTiersStakeLeavesOutTheSystemsShareAndTheOthersShowWhole) {
    // The table holds the share as a fraction, so a value of 0.1 on a stake of 10 rounds to 1 and
    // leaves 9 shown. Rounding before the cast keeps a product just under a whole number from
    // being cut down by one.
    const int share = static_cast<int>(std::round(Tables().GetParameter<float>("团战PVP_系统注入奖池比例") * 10));
    EXPECT_EQ(PVP3V3ViewCreateTeamPanel::ShownStakeCount(PVP3V3ViewCreateTeamPanel::kTier2, 10), 10 - share);
    EXPECT_EQ(PVP3V3ViewCreateTeamPanel::ShownStakeCount(PVP3V3ViewCreateTeamPanel::kTier3, 10), 10);
}

TEST_F(PVP3V3ViewTest, TheFightLogReadsOldestFirstAndNothingForAnotherTeamsFight) {
    // Team T defends in the first record and attacks in the second, so the same FightResult 0 must
    // read as a loss in one and a win in the other.
    const std::vector<PVPFightResultInfo> fights{
        {.UteamId = "A", .OteamId = "T", .AwardCount = 5, .FightResult = 0, .FightID = 2, .UNick = "晨星"},
        {.UteamId = "T", .OteamId = "B", .AwardCount = 20, .FightResult = 0, .FightID = 1, .ONick = "孤舟"}};
    const std::optional<std::string> log = PVP3V3ViewMyTeamPanel::ComposeFightLog("T", fights);
    ASSERT_TRUE(log);
    const auto won = log->find("你打败了孤舟，奖池增加了20");
    const auto lost = log->find("你防守晨星失败，奖池损失了5");
    EXPECT_NE(won, std::string::npos);
    EXPECT_NE(lost, std::string::npos);
    EXPECT_LT(won, lost) << "the last record is read first";
    EXPECT_TRUE(log->ends_with("\r\n"));
    EXPECT_FALSE(PVP3V3ViewMyTeamPanel::ComposeFightLog("T", {{.UteamId = "A", .OteamId = "B"}}));
}

}  // namespace
}  // namespace QZ::Game
