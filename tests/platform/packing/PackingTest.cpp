/*
 * Feeds damaged, inconsistent and escaping data to the readers of packed files and zip archives
 * and expects a refusal. Packed files answer with an empty result, while the zip code throws
 * ZipError. The zip tests write each archive to the same temporary file and unpack it into a
 * folder beside it, then look at what is on disk.
 */
#include <gmock/gmock.h>

#include "platform/packing/BundleManifest.h"
#include "platform/packing/PackedAsset.h"
#include "platform/packing/PackedAtlas.h"
#include "platform/packing/Zip.h"
#include "tests/support/TempFolder.h"

using namespace platform;
using namespace testing;

namespace {

TEST(PackedFiles, EveryCutAndEveryChangedByteIsRefused) {
    const Bytes whole = PackedAsset{PackedKind::Document, "a/b", "b.xml", {"c"}, ToBytes("<A/>")}.Encode();
    EXPECT_EQ(PackedAsset::Decode(whole).value().References, std::vector<std::string>{"c"});
    // A sound file of one kind must not be read as another.
    EXPECT_FALSE(BundleManifest::FromBytes(whole));
    for (std::size_t at = 0; at < whole.size(); ++at) {
        Bytes changed = whole;
        // Flips a single bit, so the byte is sure to differ.
        changed[at] ^= 0x40;
        EXPECT_FALSE(PackedAsset::Decode(changed)) << at;
        EXPECT_FALSE(PackedAsset::Decode(ByteView(whole).first(at))) << at;
    }
}

TEST(PackedFiles, AGoodChecksumDoesNotExcuseBadValues) {
    // 2 x 2 pixels of 4 bytes each make 16.
    const PackedPage page = PackedPage::FromPixels(2, 2, Bytes(16));
    // Encodes the bad values afresh, so the checksum fits and only the checks of the values can
    // refuse them.
    const auto decodes = [](const PackedAtlas& atlas) { return PackedAtlas::Decode(atlas.Encode()).has_value(); };
    EXPECT_TRUE(decodes({{page}, {{.Width = 2, .Height = 2}}}));
    // Left 1 + width 2 = 3, one beyond the page's width of 2.
    EXPECT_FALSE(decodes({{page}, {{.Left = 1, .Width = 2, .Height = 2}}}));
    EXPECT_FALSE(decodes({{page}, {{.Page = 1, .Width = 2, .Height = 2}}}));
    // Such a page would need 2^42 bytes at 4 a pixel, though its data holds only 16.
    EXPECT_FALSE(decodes({{{1 << 20, 1 << 20, page.Deflated}}, {}}));
    // 3 x 3 pixels need 36 bytes, and the data unpacks to 16.
    EXPECT_FALSE((PackedPage{3, 3, page.Deflated}.Pixels()));

    BundleManifest manifest;
    manifest.Add("a.uix3d", {"../../b.uix3d"});
    EXPECT_FALSE(BundleManifest::FromBytes(manifest.Encode()));
}

class Zip : public Test {
protected:
    ZipReader Open(const Bytes& archive) {
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_TRUE(WriteFile(mFolder / "a.zip", archive));
        return ZipReader(mFolder / "a.zip");
    }

    TempFolder mFolder;
    Path mOut = mFolder / "out";
};

TEST_F(Zip, UnpacksWithRisingProgressAndReplacesFiles) {
    const Bytes large(50'000, 7);
    double made = 0;
    // The name ending in a slash is a folder, whereas "d" is a file without content.
    const ZipReader reader = Open(MakeZip({{"a/大.bin", large}, {"empty/", {}}, {"c.txt", ToBytes("new")}, {"d", {}}},
                                          {.Progress = [&](double fraction) { made = fraction; }}));
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(WriteTextFile(mOut / "c.txt", "old"));

    std::vector<std::int64_t> progress;
    std::vector<Path> replaced;
    reader.UnpackInto(mOut, {.Progress = [&](std::int64_t done, std::int64_t) { progress.push_back(done); },
                             .Replacing = [&](const Path& file) { replaced.push_back(file); }});

    EXPECT_EQ(ReadFile(mOut / "a/大.bin"), large);
    EXPECT_EQ(ReadTextFile(mOut / "c.txt"), "new");
    EXPECT_EQ(ReadTextFile(mOut / "d"), "");
    EXPECT_TRUE(is_directory(mOut / "empty"));
    // Only a file that was there before is reported as replaced.
    EXPECT_THAT(replaced, ElementsAre(mOut / "c.txt"));
    EXPECT_THAT(progress, SizeIs(Gt(6)));
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(reader.Read("C.txt"), std::nullopt);
    EXPECT_THAT(Open(MakeZip({})).Names(), IsEmpty());
}

TEST_F(Zip, AnEscapingEntryFailsBeforeAnythingIsWritten) {
    const std::vector<std::string> names{"../evil", "a/../../evil", "..\\evil", mFolder / "evil"};
    for (const std::string& name : names) {
        // The good entry comes first, so it would be on disk already if names were checked only as
        // each entry is written.
        const ZipReader reader = Open(MakeZip({{"good", ToBytes("1")}, {name, ToBytes("2")}}));
        EXPECT_THROW(reader.UnpackInto(mOut), ZipError) << name;
        EXPECT_FALSE(exists(mOut) || exists(mFolder / "evil")) << name;
    }
}

TEST_F(Zip, ADamagedArchiveLeavesTheOldFile) {
    // Level 0 stores the text uncompressed, so the word can be found in the archive and changed
    // without touching its checksum.
    Bytes archive = MakeZip({{"a.txt", ToBytes("the new text")}}, {.Level = 0});
    archive[AsText(archive).find("new")] = 'N';
    ASSERT_TRUE(WriteTextFile(mOut / "a.txt", "old"));

    EXPECT_THROW(Open(archive).UnpackInto(mOut), ZipError);
    EXPECT_EQ(ReadTextFile(mOut / "a.txt"), "old");
    EXPECT_FALSE(exists(mOut / "a.txt.partial"));

    // Cuts into the record at the archive's end, without which a zip cannot be opened.
    archive.resize(archive.size() - 10);
    EXPECT_THROW(Open(archive), ZipError);
    EXPECT_THROW(ZipReader(mFolder / "missing.zip"), ZipError);
}

}  // namespace
