/*
 * Checks the conversions between text and colours, digests and XML values. Malformed input mostly
 * gives a default or an empty result instead of an exception, and XML failures also reach the log.
 */
#include <gmock/gmock.h>

#include "foundation/util/ColorEx.h"
#include "foundation/util/MD5Tools.h"
#include "foundation/util/XMLTools.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

// Six digits get full opacity, and eight digits carry the alpha first, so 0x80FF0000 is red with
// alpha 128. The prefix must be a lower-case 0x. A pair that is not hexadecimal counts as 0, as in
// 0xZZ10zz.
TEST(ColorText, ReadsSixOrEightDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"0x00ff00", "0xFF00FF00"}, {"0x80FF0a01", "0x80FF0A01"}, {"0Xff0000", "0x00000000"},
        {"0x12345", "0xFF000000"},  {"0x1234567", "0x00000000"},  {"0xZZ10zz", "0xFF001000"},
    };
    for (const auto& [text, written] : cases) EXPECT_EQ(ColorEx::ColorToStr(ColorEx::StrToColor(text)), written);
    EXPECT_EQ(ColorEx::StrToColor("0x80FF0000"), platform::Color::FromBytes(255, 0, 0, 128));
}

// The two functions differ in letter case, so a text's digest and a file's digest of the same
// content do not compare equal as they stand.
TEST(Digests, TextsAreLowerCaseAndFilesUpperCase) {
    const TempFolder folder;
    ASSERT_TRUE(platform::WriteTextFile(folder / "abc", "abc"));
    EXPECT_EQ(QZBase::MD5Tools::StrMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(QZBase::MD5Tools::FileMD5(folder / "abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_FALSE(QZBase::MD5Tools::FileMD5(folder / "missing"));
    EXPECT_FALSE(QZBase::MD5Tools::StrMD5("abc", "runes"));
}

TEST(Xml, ReadsByPath) {
    XmlDocFile file;
    // The leading byte order mark is skipped. The text of n includes that of its child, which
    // makes 12, and the list item x reads as 0.
    ASSERT_TRUE(file.InitData("\uFEFF<map id='7'><n>1<b>2</b></n><l>[1, x,3]</l><l>[]</l><l>7,8</l></map>"));
    const XmlNode map = file.GetNode("map");
    EXPECT_EQ(XMLTools::ChildAttrInt(map, "id"), 7);
    EXPECT_EQ(XMLTools::ChildInt(map, "@id"), 7);
    EXPECT_EQ(XMLTools::ChildLong(map, "n"), 12);
    EXPECT_THAT(XMLTools::ChildIntList(map, "l"), ElementsAre(1, 0, 3));
    // Path positions count from 1 and so l[2] is the empty list, while the node list below counts
    // from 0 and its index 2 is the third.
    EXPECT_THAT(XMLTools::ChildIntList(map, "l[2]"), ElementsAre());
    EXPECT_THAT(XMLTools::ChildIntList(file.GetNodeList("map/l").at(2), "."), ElementsAre(7, 8));
    EXPECT_FALSE(XMLTools::ChildStr(map, "not [ a path"));
    EXPECT_FALSE(XMLTools::ChildStr(nullptr, "n"));
}

TEST(Xml, ReportsFailures) {
    const CapturedLog log;
    const TempFolder folder;
    XmlDocFile file;
    // One stray character before the first tag is tolerated, but the two below are not.
    ASSERT_TRUE(file.InitData("?<a/>"));
    EXPECT_TRUE(XMLTools::SaveXmlDocFile(file, folder / "a.xml"));
    // The line above made a.xml a file, so it cannot serve as a folder.
    EXPECT_FALSE(XMLTools::SaveXmlDocFile(file, folder / "a.xml/b.xml"));
    EXPECT_FALSE(file.InitData("xy<a/>"));
    // The failed load does not leave the earlier document in place.
    EXPECT_FALSE(file.GetNode("a"));
    EXPECT_FALSE(file.AndroidLoadXML("missing"));
    EXPECT_THAT(log.Text(), testing::HasSubstr("Init XML Error "));
}

}  // namespace
}  // namespace QZ::Game
