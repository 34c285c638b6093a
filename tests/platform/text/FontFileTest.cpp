#include "platform/text/FontFile.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace platform {
namespace {

constexpr unsigned long kBlock = FontFile::kBlock;

// Each piece comes back as the file holds it, whichever blocks it spans and whatever was read before it, and a piece
// that runs past the end comes back short.
TEST(FontFileTest, GivesEachPieceAsTheFileHoldsItAndOnlyWhatTheFileHolds) {
    const TempFolder folder;
    Bytes content(6 * kBlock + 1000);
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    ASSERT_TRUE(WriteFile(folder / "face.ttc", content));
    FontFile file((folder / "face.ttc").string());
    ASSERT_TRUE(file.IsOpen());
    FT_Stream stream = file.Stream();
    EXPECT_EQ(stream->size, content.size());

    const std::pair<unsigned long, unsigned long> pieces[] = {
        {0, 4},
        {kBlock - 3, 10},              // across two blocks
        {5 * kBlock + 7, 2 * kBlock},  // larger than a block, read apart
        {kBlock + 1, kBlock - 1},      // a whole block less one byte, from the second
        {2 * kBlock, 16},
        {3 * kBlock, 16},
        {4 * kBlock, 16},
        {5 * kBlock, 16},
        {kBlock - 3, 10},         // again, after its blocks were put out by others
        {6 * kBlock + 990, 100},  // past the end
        {static_cast<unsigned long>(content.size()) - 1, 1},
    };
    for (const auto& [offset, count] : pieces) {
        Bytes read(count);
        const unsigned long got = stream->read(stream, offset, read.data(), count);
        const unsigned long held = std::min<unsigned long>(count, content.size() - offset);
        ASSERT_EQ(got, held) << offset;
        EXPECT_TRUE(std::equal(read.begin(), read.begin() + static_cast<long>(held),
                               content.begin() + static_cast<long>(offset)))
            << offset;
    }
    // A move, which reads nothing, fails past the end alone.
    EXPECT_EQ(stream->read(stream, content.size(), nullptr, 0), 0u);
    EXPECT_NE(stream->read(stream, content.size() + 1, nullptr, 0), 0u);
}

TEST(FontFileTest, AFileThatIsNotThereIsNotOpen) {
    const TempFolder folder;
    EXPECT_FALSE(FontFile((folder / "none.ttc").string()).IsOpen());
}

}  // namespace
}  // namespace platform
