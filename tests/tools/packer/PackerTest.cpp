/*
 * Runs the whole packer on small art, template and sound sources in a temporary folder, then opens
 * the resulting archive to check bundle names, dependencies, pixels, sound lengths and error
 * messages. Tests write sources with Write, run Pack, which fails the test on any packing error,
 * and decode single entries through ContentOf. Output and cache are named together, so packing
 * again to the same output reuses earlier work, while a new output name starts from nothing.
 */
#include <tuple>

#include <gmock/gmock.h>

#include "platform/base/Strings.h"
#include "platform/packing/Addresses.h"
#include "platform/packing/BundleManifest.h"
#include "platform/packing/PackedAtlas.h"
#include "platform/packing/Zip.h"
#include "tests/support/TempFolder.h"
#include "tools/packer/Pack.h"
#include "tools/packer/sound/Workbench.h"

using namespace platform;
using namespace testing;

namespace {

constexpr std::string_view kSquare = R"(<svg width="8" height="8"><rect width="8" height="8"/></svg>)";
// With quarter notes as the unit, the first bar lasts 4 × 0.5 = 2 seconds at tempo 120 and the
// second 4 × 0.25 = 1 second at 240, so the tune is 3 seconds long.
constexpr std::string_view kTune = "X:1\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nCEGc|[Q:1/4=240]cGEz|\n";

class Packer : public Test {
protected:
    void Write(const std::string& file, std::string_view text) {
        ASSERT_TRUE(WriteTextFile(mFolder / "content" / file, text));
    }

    // The cache folder takes its name from the output, as in out-cache. The icon set is found
    // relative to this source file, so the node_modules folder must be in place for sources that
    // draw an icon.
    packer::Settings SettingsFor(const std::string& output) const {
        return {.Sources = mFolder / "content",
                .Output = mFolder / output,
                .Cache = mFolder / (output + "-cache"),
                .Icons = Path(__FILE__).parent_path() / "../../../node_modules/@iconify-json/game-icons/icons.json",
                .Threads = 2};
    }

    // Returns how many files this run made, which is 0 when nothing had changed.
    int Pack(const std::string& output = "out") {
        const packer::PackResult result = packer::Pack(SettingsFor(output));
        EXPECT_THAT(result.Errors, IsEmpty());
        return result.FilesMade;
    }

    ZipReader Archive() const { return ZipReader(mFolder / "out/ab.zip"); }
    Bytes ContentOf(const std::string& entry) const {
        return PackedAsset::Decode(Archive().Read(entry).value()).value().Content;
    }

    TempFolder mFolder;
};

// Gives the four bytes of one pixel as eight hex digits, counted from the sprite's top left
// corner. The sprite's offset is added first, then the row is multiplied by the page width and the
// sum by 4 bytes per pixel.
std::string PixelAt(const PackedAtlas& atlas, const PackedSprite& sprite, int x, int y) {
    const PackedPage& page = atlas.Pages[sprite.Page];
    const Bytes pixels = page.Pixels().value();
    const auto* pixel = &pixels.at(4 * ((sprite.Top + y) * page.Width + sprite.Left + x));
    return fmt::format("{:02X}", fmt::join(pixel, pixel + 4, ""));
}

// The screen mixes the forms a reference can take: a single one, two joined by a bar, and one with
// a blank in braces that names no fixed target.
TEST_F(Packer, NamesBundlesByGroupAndListsTheirDependencies) {
    Write("templates/prefibs/LoginView.xml",
          R"(<Screen a="@prefibs/Cells/Item" b="@kit/frame | @sceneimg/001" c="@kit/{part}"/>)");
    Write("templates/prefibs/Cells/Item.xml", R"(<Image sprite="@SpriteAtlas/itemicon/ruby"/>)");
    Write("templates/builtin/prefibs/Loading.xml", "<Screen/>");
    Write("templates/serverdb.txt", "text");
    Write("art/spriteatlas/itemicon.svg", R"(<svg><icon id="ruby" name="gems"/></svg>)");
    Write("art/kit/frame.svg", kSquare);
    Write("art/sceneimg/001.svg", kSquare);
    Write("art/rolecloth/set.svg", R"(<svg><symbol id="a" width="4" height="4"/><variant id="b" of="a"/></svg>)");
    Pack();

    // An atlas source becomes one bundle for all its pictures, while the rolecloth source gives
    // one bundle per id and its file name, set, appears nowhere. Groups without any source, such
    // as weather, still get a manifest. The built-in files are absent from the archive.
    EXPECT_THAT(
        Archive().Names(),
        UnorderedElementsAre("prefibs/prefibs_loginview_prefab.uix3d", "prefibs/prefibs_cells_item_prefab.uix3d",
                             "spriteatlas/spriteatlas_itemicon_spriteatlas.uix3d", "sceneimg/sceneimg_001_jpg.uix3d",
                             "rolecloth/rolecloth_a_png.uix3d", "rolecloth/rolecloth_b_png.uix3d", "prefibs/prefibs",
                             "sceneimg/sceneimg", "spriteatlas/spriteatlas", "weather/weather", "halfbody/halfbody",
                             "monsters/monsters", "rolecloth/rolecloth", "sound/sound"));
    const auto manifest = BundleManifest::FromBytes(Archive().Read("prefibs/prefibs").value()).value();
    // A dependency's own dependencies come before it: the atlas is reached only through the item
    // cell and stands ahead of it. The manifest also names bundles of other groups, but not the
    // built-in kit frame.
    EXPECT_THAT(manifest.AllDependencies("prefibs_loginview_prefab.uix3d"),
                ElementsAre("spriteatlas_itemicon_spriteatlas.uix3d", "prefibs_cells_item_prefab.uix3d",
                            "sceneimg_001_jpg.uix3d"));
    // Built-in resources are written as files of their own in the output folder, found by address.
    for (const char* address : {"kit", "prefibs/Loading", "serverdb"}) {
        EXPECT_TRUE(exists(mFolder / "out" / BuiltInFileOf(address))) << address;
    }
}

TEST_F(Packer, PaintsVariantsEachOnAPageOfItsOwn) {
    Write("art/_shared.svg", R"(<svg><palette main="#F00"/><palette id="sea" main="#00F"/>
        <defs><rect id="top" width="20" height="10" fill="$main"/></defs></svg>)");
    Write("art/spriteatlas/a/flags.svg", R"(<svg>
        <symbol id="red" viewBox="0 0 20 20" border="2 4"><use href="#top"/></symbol>
        <variant id="blue" of="red" palette="sea" scale="0.5"/>
        <variant id="dark" of="blue" main="$main-50"/>
        <symbol id="limb" viewBox="-5 -10 20 40" pivot="origin"><rect width="9" height="9" fill="#FFF" opacity=".4"/></symbol>
        <icon id="icon" name="plain-square" size="40" fill="#0F0"/></svg>)");
    Pack();

    const auto atlas = PackedAtlas::Decode(ContentOf("spriteatlas/spriteatlas_a_spriteatlas.uix3d")).value();
    ASSERT_THAT(atlas.Sprites, SizeIs(5));
    const auto &red = atlas.Sprites[0], &blue = atlas.Sprites[1], &dark = atlas.Sprites[2], &limb = atlas.Sprites[3];
    ASSERT_THAT(atlas.Pages, SizeIs(5));
    // Sprites and pages run in the same order, and each sprite fills its page from corner to
    // corner.
    for (int index = 0; index < 5; ++index) {
        const PackedSprite& sprite = atlas.Sprites[index];
        const PackedPage& page = atlas.Pages[index];
        EXPECT_EQ(sprite.Page, index) << sprite.Name;
        EXPECT_EQ(std::tuple(sprite.Left, sprite.Top, sprite.Width, sprite.Height),
                  std::tuple(0, 0, page.Width, page.Height))
            << sprite.Name;
    }
    EXPECT_EQ(PixelAt(atlas, red, 0, 0), "FF0000FF");
    // The shared shape is 20 by 10 in a 20 by 20 view, so row 9 is the last painted one and row 10
    // is transparent.
    EXPECT_EQ(PixelAt(atlas, red, 19, 9), "FF0000FF");
    EXPECT_EQ(PixelAt(atlas, red, 19, 10), "00000000");
    EXPECT_EQ(PixelAt(atlas, blue, 9, 4), "0000FFFF");
    // This variant of a variant keeps the sea palette of blue and darkens its main colour by 50
    // percent, from FF to 80.
    EXPECT_EQ(PixelAt(atlas, dark, 0, 0), "000080FF");
    // White at opacity .4 gives 0.4 × 255 = 102, or 66 in hex, in all four bytes, so the colour is
    // stored already multiplied by its alpha. The view starts at -5, -10, which puts the
    // rectangle's corner at pixel 5, 10.
    EXPECT_EQ(PixelAt(atlas, limb, 6, 11), "66666666");
    EXPECT_EQ(PixelAt(atlas, atlas.Sprites[4], 20, 20), "00FF00FF");
    EXPECT_EQ(blue.Width, 10);
    // At scale 0.5 the 20 units become 10 pixels, and the border keeps its unscaled numbers.
    EXPECT_EQ(blue.PixelsPerUnit, 0.5f);
    EXPECT_EQ(blue.Border, (Edges{4, 2, 4, 2}));
    // The origin lies 5 of 20 units from the left, giving 0.25, and 10 of 40 from the top. The
    // pivot's height is measured from the bottom, hence 0.75.
    EXPECT_EQ(limb.Pivot, Vec2(0.25f, 0.75f));
}

TEST_F(Packer, RemakesOnlyWhatChangedAndAlwaysTheSameBytes) {
    Write("art/_palette.svg", R"(<svg><palette main="red"/></svg>)");
    Write("art/halfbody/hero.svg", R"(<svg width="8" height="8"><circle r="8" fill="$main"/></svg>)");
    Write("templates/kit/Dialog.xml", "<Object/>");
    Write("templates/prefibs/Old.xml", "<Object/>");
    Write("sound/theme.abc", kTune);
    Write("sound/effects.sox", "[hiss]\nsynth 0.1 pinknoise\nsynth 0.1 sine 440\nmix norm -6\n");
    Pack();
    // Nothing changed since the first run, so every result must come from the cache.
    EXPECT_EQ(Pack(), 0);

    const auto stamp = ReadFile(mFolder / "out/ab.stamp");
    // The hero picture names no palette file, yet uses $main, so a change to the shared palette
    // has to reach it. The sounds do not depend on it and must not be made again.
    Write("art/_palette.svg", R"(<svg><palette main="blue"/></svg>)");
    remove(mFolder / "content/templates/kit/Dialog.xml");
    remove(mFolder / "content/templates/prefibs/Old.xml");
    EXPECT_EQ(Pack(), 3) << "the picture, the archive and its stamp";
    // The dialog was the only built-in resource, so its output has to go along with its source.
    // Deletions are not part of the count above.
    EXPECT_FALSE(exists(mFolder / "out/builtin"));
    EXPECT_NE(ReadFile(mFolder / "out/ab.stamp"), stamp);

    remove(mFolder / "out/ab.zip");
    // Only the archive is written again; its stamp still matches.
    EXPECT_EQ(Pack(), 1);
    Pack("fresh");
    // One archive grew through several runs and the other was made at once from the final sources.
    // Equal bytes show that no trace of earlier runs remains, and that the pink noise of the
    // effect comes out alike each time.
    EXPECT_TRUE(ReadFile(mFolder / "out/ab.zip") == ReadFile(mFolder / "fresh/ab.zip"));
}

TEST_F(Packer, CutsALoopAtTheEndOfItsLastBarAndLetsAJingleRingOut) {
    Write("sound/music/loop.abc", kTune);
    Write("sound/jingle.abc", "X:1\n%%once\nM:4/4\nL:1/4\nQ:1/4=240\nK:C\nCEGc|\n");
    Pack();

    // Measures the decoded sound itself: the content is written to the workbench folder and sox
    // prints its duration in seconds.
    const auto seconds = [&](const std::string& entry) {
        const packer::Workbench bench;
        bench.Write("sound.ogg", ContentOf(entry));
        return std::stod(bench.Run({"sox", "--info", "-D", bench.File("sound.ogg")}, {}));
    };
    // The loop may not carry any ringing past its last bar, or it would come back late. The
    // subfolder music is not part of the bundle name.
    EXPECT_NEAR(seconds("sound/sound_loop_ogg.uix3d"), 3, 0.002);
    // Its single bar lasts 4 × 0.25 = 1 second, so anything above that is the last note fading,
    // which %%once keeps.
    EXPECT_GT(seconds("sound/sound_jingle_ogg.uix3d"), 1.1);
}

TEST_F(Packer, ASecondContentFolderMayReferToTheFirst) {
    Write("art/sceneimg/001.svg", kSquare);
    Pack();
    // With the art gone, the picture is known only from what the first run left in out-cache.
    remove_all(mFolder / "content/art");
    Write("templates/Gallery.xml", R"(<Scene picture="@sceneimg/001"/>)");

    packer::Settings settings = SettingsFor("second");
    // The second cache knows nothing of the picture, so the reference fails. The same settings
    // succeed once the base cache is named, so the failure itself must not be remembered.
    EXPECT_THAT(packer::Pack(settings).Errors, SizeIs(1));
    settings.BaseCache = mFolder / "out-cache";
    EXPECT_THAT(packer::Pack(settings).Errors, IsEmpty());
}

TEST_F(Packer, ABadSourceGivesFileLineAndReasonEveryTime) {
    struct Case {
        std::string File, Text;
        int Line;
        std::string Reason;
    };
    const std::vector<Case> cases{
        {"templates/a.xml", "<A>\n<B>\n</A>", 3, "bad XML"},
        {"templates/a.xml", "<A x='1'\n x='2'/>", 2, "given twice"},
        {"templates/a.xml", "<A>\n<B t='&lt;'\n s='@kit/none'/></A>", 3, "\"@kit/none\" does not exist"},
        {"templates/a.xml", "<A t='@prefibs/First'/>", 1, "built-in resource cannot"},
        {"templates/prefibs/Z.xml", "<A t='@prefibs/Z'/>", 1, "leads back"},
        {"templates/prefibs/first.xml", "<A/>", 1, "taken by content/templates/prefibs/First.xml:1"},
        {"templates/prefibs/b_c.xml", "<A/>", 1, "packed as prefibs_b_c_prefab.uix3d too"},
        {"art/a.png", "", 1, "not packed"},
        {"art/a.svg", "<svg>\n<symbol id='a'/></svg>", 2, "needs a viewBox"},
        {"art/a.svg", "<svg>\n<icon id='a' name='no-such'/></svg>", 2, "has no \"no-such\""},
        {"art/a.svg", "<svg>\n<variant id='a' of='a'/></svg>", 2, "variant of itself"},
        {"art/a.svg", "<svg width='9' height='9'>\n<rect fill='$x'/></svg>", 2, "no palette gives $x"},
        {"art/a.svg", "<svg width='9' height='9'>\n<rect fill='url(#x)'/></svg>", 2, "nothing has the id"},
        {"art/a.svg", "<svg width='9' height='9'>\n<rectangle/></svg>", 2, "cannot be drawn"},
        {"art/a.svg", "<svg width='9' height='9' border='5'/>", 1, "border is larger"},
        {"art/a.svg", "<svg width='9000' height='9'/>", 1, "a side must be"},
        {"sound/a.abc", "X:1\nM:4/4\nL:1/4\nK:C\nCDEF|\nC?DEF|\n", 6, "Unrecognized"},
        {"sound/a.abc", "X:1\nM:4/4\nL:1/4\nK:C\nCDEF|\nCDE|CDEF|\n", 6, "Bar"},
        {"sound/a.sox", "[a]\nsynth sine 440", 2, "a length"},
        {"sound/a.sox", "[a]\nsynth 0.1 sine 440\nsynth 0.1 sine 440 ; touch x", 3, "sox FAIL"},
    };
    // These two stay in place for all cases. They are the other half of the clashes: first.xml
    // differs from First.xml only in case, and b/c.xml and b_c.xml both turn into prefibs_b_c.
    Write("templates/prefibs/First.xml", "<A/>");
    Write("templates/prefibs/b/c.xml", "<A/>");
    for (const Case& bad : cases) {
        Write(bad.File, bad.Text);
        const std::vector<std::string> errors = packer::Pack(SettingsFor("out")).Errors;
        EXPECT_THAT(errors, ElementsAre(AllOf(StartsWith(fmt::format("content/{}:{}: ", bad.File, bad.Line)),
                                              HasSubstr(bad.Reason))));
        // A repeated run must report the fault again rather than take the failed source as done.
        EXPECT_EQ(packer::Pack(SettingsFor("out")).Errors, errors);
        // Each case expects exactly one error, so its file may not remain for the next.
        remove(mFolder / "content" / bad.File);
    }
}

}  // namespace
