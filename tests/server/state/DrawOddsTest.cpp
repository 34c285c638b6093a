#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include "platform/assets/Resources.h"
#include "server/state/Draws.h"
#include "staticdata/drops/DropCenter.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/TestTables.h"

namespace QZ::Server {
namespace {

namespace TableDef = Game::TableDef;

// The odds by quality that the sample world's pool gives, as docs/world.md writes them down.
const std::map<int, double> kOneDrawOdds{{2, 0.338}, {3, 0.338}, {4, 0.226}, {5, 0.079}, {6, 0.019}};
const std::map<int, double> kRareOdds{{4, 0.698}, {5, 0.244}, {6, 0.058}};

int QualityOf(int helperId) { return Game::Tables().GetTableInt(TableDef::HELPER, helperId, Game::TABHelper::Quality); }

void ExpectOdds(const std::map<int, int>& counts, int total, const std::map<int, double>& odds) {
    for (const auto& [quality, count] : counts) EXPECT_TRUE(odds.contains(quality)) << "quality " << quality;
    for (const auto& [quality, expected] : odds) {
        const auto found = counts.find(quality);
        const double share = found == counts.end() ? 0 : static_cast<double>(found->second) / total;
        EXPECT_NEAR(share, expected, 0.02) << "quality " << quality;
    }
}

// The tables that the game ships, with the loot groups that their rows name.
class DrawOdds : public testing::Test {
protected:
    DrawOdds() {
        std::filesystem::copy(platform::Resources::ContentFolders().front() / "tab", mTables.StorageFolder() / "tab");
        EXPECT_EQ(mTables.Load(), "");
        mGroups.WaitUntilFilled();
    }

    TestTables mTables;
    Game::DropCenter mGroups;
};

TEST_F(DrawOdds, ComeOutAsTheSampleWorldWritesThemDown) {
    const auto pool = Draws::Pool();
    ASSERT_TRUE(pool);
    std::map<int, int> one;
    for (int draw = 0; draw < 10'000; ++draw) {
        const std::vector<int> drawn = Draws::Roll(pool->DropOne);
        ASSERT_EQ(drawn.size(), 1u);
        ++one[QualityOf(drawn[0])];
    }
    ExpectOdds(one, 10'000, kOneDrawOdds);

    // Ten draws are nine of the same and a last one of gold or better.
    std::map<int, int> first, last;
    for (int draw = 0; draw < 10'000; ++draw) {
        const std::vector<int> drawn = Draws::Roll(pool->DropTen);
        ASSERT_EQ(drawn.size(), 10u);
        for (std::size_t i = 0; i + 1 < drawn.size(); ++i) ++first[QualityOf(drawn[i])];
        ++last[QualityOf(drawn.back())];
    }
    ExpectOdds(first, 90'000, kOneDrawOdds);
    ExpectOdds(last, 10'000, kRareOdds);
}

}  // namespace
}  // namespace QZ::Server
