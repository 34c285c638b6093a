#include <cmath>
#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include "platform/assets/Resources.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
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

// Each companion's weight in the loot group, as her "dropgroup" cell gives it ("group:weight|...").
std::map<int, double> WeightsIn(std::string_view group) {
    std::map<int, double> weights;
    Game::Tables().ForAllTable(TableDef::HELPER, [&](int id, const Game::TabRow&) {
        const std::string cell = Game::Tables().GetTableString(TableDef::HELPER, id, Game::TABHelper::DropGroup);
        for (const std::string& entry : platform::Split(cell, "|")) {
            const std::vector<std::string> fields = platform::Split(entry, ":");
            if (fields.size() >= 2 && fields[0] == group) weights[id] = platform::ParseInt(fields[1]).value_or(0);
        }
    });
    return weights;
}

// Within her quality each companion comes as often as her weight says, to within a few standard deviations of the
// run's size, so that a companion left out or drawn in another's place shows.
void ExpectWeights(const std::map<int, int>& byCompanion, std::string_view group) {
    const std::map<int, double> weights = WeightsIn(group);
    std::map<int, double> qualityWeight;
    std::map<int, int> qualityCount;
    for (const auto& [id, weight] : weights) qualityWeight[QualityOf(id)] += weight;
    for (const auto& [id, count] : byCompanion) {
        EXPECT_TRUE(weights.contains(id)) << "companion " << id << " is not in " << group;
        qualityCount[QualityOf(id)] += count;
    }
    for (const auto& [id, weight] : weights) {
        const int quality = QualityOf(id);
        const int drawn = qualityCount[quality];
        ASSERT_GT(drawn, 0) << "quality " << quality;
        const double expected = weight / qualityWeight[quality];
        const auto found = byCompanion.find(id);
        const double share = found == byCompanion.end() ? 0 : static_cast<double>(found->second) / drawn;
        EXPECT_NEAR(share, expected, 4.5 * std::sqrt(expected * (1 - expected) / drawn)) << "companion " << id;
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
    std::map<int, int> one, oneCompanions;
    for (int draw = 0; draw < 10'000; ++draw) {
        const std::vector<int> drawn = Draws::Roll(pool->DropOne);
        ASSERT_EQ(drawn.size(), 1u);
        ++one[QualityOf(drawn[0])];
        ++oneCompanions[drawn[0]];
    }
    ExpectOdds(one, 10'000, kOneDrawOdds);
    ExpectWeights(oneCompanions, "援助");

    // Ten draws are nine of the same and a last one of gold or better.
    std::map<int, int> first, last, firstCompanions, lastCompanions;
    for (int draw = 0; draw < 10'000; ++draw) {
        const std::vector<int> drawn = Draws::Roll(pool->DropTen);
        ASSERT_EQ(drawn.size(), 10u);
        for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
            ++first[QualityOf(drawn[i])];
            ++firstCompanions[drawn[i]];
        }
        ++last[QualityOf(drawn.back())];
        ++lastCompanions[drawn.back()];
    }
    ExpectOdds(first, 90'000, kOneDrawOdds);
    ExpectOdds(last, 10'000, kRareOdds);
    ExpectWeights(firstCompanions, "援助");
    ExpectWeights(lastCompanions, "稀有援助");
}

}  // namespace
}  // namespace QZ::Server
