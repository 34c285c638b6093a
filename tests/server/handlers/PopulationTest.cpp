#include "server/handlers/Population.h"

#include <set>

#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/packing/Zip.h"
#include "tests/support/TempFolder.h"

namespace QZ::Server {
namespace {

platform::Bytes Lines(const std::string& text) { return platform::Bytes(text.begin(), text.end()); }

// Four given names against two family names: eight pairs for 240 travellers, one given name listed twice.
TEST(PopulationTest, EveryTravellerHasANameOfItsOwnAndTheSameAtEveryStart) {
    const TempFolder folder;
    const platform::Path pack = folder / "lan_en.zip";
    ASSERT_TRUE(platform::WriteFile(pack, platform::MakeZip({{"ming.txt", Lines("Eve\nKit\nUna\nTia\nEve\n")},
                                                             {"xing.txt", Lines("Fox\nElm\n")}})));
    const std::vector<std::string> nicks = Population(pack).NicksNear(1, Population::kCount);
    ASSERT_EQ(nicks.size(), static_cast<std::size_t>(Population::kCount));
    const std::set<std::string> distinct(nicks.begin(), nicks.end());
    EXPECT_EQ(distinct.size(), nicks.size());
    for (const char* nick : {"Eve·Fox", "Eve·Elm", "Tia·Fox", "Tia·Elm", "Eve·Fox 2", "Tia·Elm 30"})
        EXPECT_TRUE(distinct.contains(nick)) << nick;
    EXPECT_FALSE(distinct.contains("Tia·Elm 31"));
    EXPECT_EQ(Population(pack).NicksNear(1, Population::kCount), nicks);

    // Without a pack they are numbered travellers, each once as well.
    const std::vector<std::string> numbered = Population(std::nullopt).NicksNear(1, Population::kCount);
    EXPECT_EQ(std::set<std::string>(numbered.begin(), numbered.end()).size(), numbered.size());
}

}  // namespace
}  // namespace QZ::Server
