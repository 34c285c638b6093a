/*
 * Loads packed assets through bundles and checks how they are found by address, how long they live
 * and what happens to damaged ones. A bundle puts its asset within reach of FindAsset while it
 * exists, and shared pointers keep single assets alive beyond that. Pixels have a life of their
 * own: a page can be unpacked on a worker, dropped, or left packed until it is drawn, and
 * RestorePixels brings them back. Captured logs show which misses are silent and which are
 * reported.
 */
#include <thread>

#include "platform/assets/DocumentKinds.h"
#include "platform/assets/PackagedBundles.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/assets/SpritesAhead.h"
#include "platform/assets/TextAsset.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/StageTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContent.h"

using namespace platform;
using namespace testing;

namespace {

// A small kind of document that refers to a sprite, to show that loading it brings the sprite
// along. Its shared pointer keeps the sprite alive when the bundles are gone.
struct SampleBadge : Asset {
    explicit SampleBadge(const Markup& root) : Picture(root.Get<std::shared_ptr<Sprite>>("picture")) {}

    std::shared_ptr<Sprite> Picture;
};
// The initialiser does the registering, before any test asks for the kind; the value itself is not
// needed.
[[maybe_unused]] const bool kRegistered = RegisterDocumentKind<SampleBadge>("SampleBadge");

class Assets : public StageTest {
protected:
    Assets() { AddTestContent(); }

    CapturedLog mLog;
};

TEST_F(Assets, BuiltInResourcesNeedNoBundle) {
    // Addresses are found whatever their case.
    EXPECT_EQ(FindAsset<TextAsset>("SAMPLES/note")->Text, "A built-in text.\n");
    EXPECT_EQ(Resources::BuiltInText("samples/Note"), "A built-in text.\n");
    EXPECT_THAT(Resources::BuiltInAddresses("samples"), Contains("samples/note"));
    EXPECT_EQ(Resources::TryFindAny("samples/none"), nullptr);
    // Must come before the next look-up: TryFindAny misses in silence, while FindAsset writes
    // exactly one line.
    EXPECT_EQ(mLog.Text(), "");

    EXPECT_EQ(FindAsset<TextAsset>("samples/none"), nullptr);
    EXPECT_THAT(mLog.Text(), MatchesRegex("[^\n]*\"samples/none\" is missing[^\n]*\n"));
}

TEST_F(Assets, ABundleComesWithWhatItNamesAndGoesWithItsHolder) {
    std::weak_ptr<Asset> unused;
    std::shared_ptr<SampleBadge> badge;
    {
        PackagedBundles bundles;
        const auto card = bundles.Load<Template>("prefibs/samples/card");
        EXPECT_EQ(card->Name, "Card");
        // The test did not ask for the sound. Loading the template brought in the clip that it
        // names.
        EXPECT_NEAR(card->Instantiate()->GetInChildren<AudioSource>()->Clip()->Length(), 0.5f, 0.001f);
        badge = bundles.Load<SampleBadge>("prefibs/samples/Badge");
        // The badge and the atlas share one sprite object, not two copies of it.
        EXPECT_EQ(badge->Picture, FindAsset<SpriteAtlas>("spriteatlas/samples")->GetSprite("PLATE"));
        EXPECT_THAT(bundles.LoadGroup("sound"), Contains("sound/sample_hum"));
        // A weak pointer does not hold the card, so it can show whether anything else does after
        // the block.
        unused = card;
    }
    EXPECT_TRUE(unused.expired());
    // The address disappears with the bundles, although the sprite behind it lives on in the badge
    // with its pixels.
    EXPECT_EQ(Resources::TryFindAny("spriteatlas/samples/plate"), nullptr);
    EXPECT_THAT(badge->Picture->Source->Pixels, Not(IsEmpty()));
}

TEST_F(Assets, ASpriteKeepsItsSizeAndBorderAtAnyScale) {
    PackagedBundles bundles;
    const auto plate = bundles.Load<Sprite>("spriteatlas/samples/plate");
    const auto small = bundles.Load<Sprite>("spriteatlas/samples/small_red_plate");
    EXPECT_EQ(small->Area.Width, 48);
    // Area counts pixels on the page and Size what the sprite measures on the stage. Packed at
    // half scale, 48 pixels stand for 96 units.
    EXPECT_EQ(small->Size(), Vec2(96, 64));
    EXPECT_EQ(small->Border, ReadValueAs<Edges>("8 10 12 14"));
    EXPECT_EQ(small->Pivot, Vec2(0, 1));
}

TEST_F(Assets, ABundleGivesOnlyItsOwnNameAndKind) {
    const TempFolder folder;
    const Bytes bytes = PackedAsset{PackedKind::Document, "prefibs/a/Cell", "", {}, ToBytes("<Object/>")}.Encode();
    ASSERT_TRUE(WriteFile(folder / "cell", bytes));
    auto first = Bundle::FromFile(folder / "cell");
    const auto second = Bundle::FromBytes(bytes);

    EXPECT_NE(first->Load<Template>("cell"), nullptr);
    // A bundle answers to the last part of the address in any case, while FindAsset needs the full
    // address. Both give the same object.
    EXPECT_EQ(first->Load("CELL"), FindAsset<Template>("prefibs/a/cell"));
    EXPECT_EQ(first->Load<Sprite>("cell"), nullptr);
    EXPECT_EQ(first->Load("other"), nullptr);
    // Two bundles hold the same address. When one goes, the address must lead to the other's
    // asset.
    first.reset();
    EXPECT_EQ(second->Load("cell"), FindAsset<Template>("prefibs/a/cell"));
}

TEST_F(Assets, ABundleUnpackedOnAWorkerBringsItsPictureReady) {
    const Bytes pixels{1, 2, 3, 4, 5, 6, 7, 8};
    // One page of 2 by 1 pixels at four bytes each, which accounts for the eight bytes above.
    const PackedAtlas atlas{{PackedPage::FromPixels(2, 1, pixels)}, {{.Name = "dot", .Width = 2, .Height = 1}}};
    const auto packedAs = [&](PackedKind kind, std::string address, const Bytes& content) {
        return PackedAsset{kind, std::move(address), "", {}, content}.Encode();
    };
    std::optional<UnpackedBundle> picture, document, damaged;
    // The thread is joined before anything is read, so the three results need no lock.
    std::thread([&] {
        picture = UnpackedBundle::FromBytes(packedAs(PackedKind::Picture, "sceneimg/Dot", atlas.Encode()));
        document = UnpackedBundle::FromBytes(packedAs(PackedKind::Document, "prefibs/a/Cell", ToBytes("<Object/>")));
        // Eleven bytes, with nothing of an asset behind them.
        damaged = UnpackedBundle::FromBytes(ToBytes("EmberAsset1"));
    }).join();

    ASSERT_TRUE(picture && document);
    const auto made = std::dynamic_pointer_cast<Sprite>(picture->Made);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Source->Pixels, pixels);
    Bundle pictureBundle(std::move(picture->Packed), picture->Made);
    // The bundle hands out the sprite made on the worker instead of unpacking a second one.
    EXPECT_EQ(pictureBundle.Load<Sprite>("dot"), made);
    EXPECT_EQ(FindAsset<Sprite>("sceneimg/dot"), made);

    // Only the main thread makes a document.
    EXPECT_EQ(document->Made, nullptr);
    // Made is null here, so the bundle makes the template itself when it is asked, on this thread.
    Bundle documentBundle(std::move(document->Packed), document->Made);
    EXPECT_NE(documentBundle.Load<Template>("cell"), nullptr);

    EXPECT_FALSE(damaged);
    EXPECT_THAT(mLog.Text(), HasSubstr("The bundle of 11 bytes is damaged"));
}

TEST_F(Assets, ATemplatesSpritesAreMadeAheadWithTheirPagesUnpackedOnAWorker) {
    PackagedBundles bundles;
    // Held to the end, so this sprite counts as made already and is passed over below.
    const auto shown = bundles.Load<Sprite>("spriteatlas/samples/plate");
    const Template prefab(R"(<Object sprite="@spriteatlas/samples/plate">
                               <Object sprite="@spriteatlas/samples/Small_Red_Plate" text="@ is text"/>
                               <Object pool="@samples/note | @spriteatlas/samples/none"/>
                             </Object>)",
                          "ahead.xml");
    const auto addresses = prefab.AssetAddresses();
    // Whatever follows an "@" counts as an address, even in a text, so " is text" is named as
    // well. Lists are split at "|" and the blanks around it dropped.
    EXPECT_THAT(addresses, ElementsAre("spriteatlas/samples/plate", "spriteatlas/samples/Small_Red_Plate", " is text",
                                       "samples/note", "spriteatlas/samples/none"));

    // Each piece of a list is named. The sprite on show, what is no sprite and what is missing are passed over.
    const SpritesAhead ahead(addresses);
    while (!ahead.IsDone()) RunFrames();
    const auto made = ahead.Take();
    const auto atlas = FindAsset<SpriteAtlas>("spriteatlas/samples");
    ASSERT_THAT(made, ElementsAre(atlas->GetSprite("small_red_plate")));
    EXPECT_THAT(made[0]->Source->Pixels, SizeIs(4 * made[0]->Source->Width * made[0]->Source->Height));
    EXPECT_EQ(made[0]->Source, atlas->GetSprite("small_red_plate", std::nullopt)->Source);
    // The page has been unpacked, so the atlas has no packed page left to offer for this sprite.
    EXPECT_EQ(atlas->PackedPageOf("small_red_plate"), std::nullopt);
    // The missing address and the text that is no address are skipped without a word in the log.
    EXPECT_EQ(mLog.Text(), "");
}

// Also once the atlas is gone: the page unpacks itself from the packed bytes that it shares with the atlas.
TEST_F(Assets, APageOfAnySizeLetsGoOfItsPixelsAndIsUnpackedAgainOnceItsAtlasIsGone) {
    constexpr int kSide = 600;
    Bytes large(std::size_t{4} * kSide * kSide);
    // A row has 2,400 bytes, which is no multiple of 251, so a row that came back in the wrong
    // place would show.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i % 251);
    auto atlas = std::make_unique<SpriteAtlas>(PackedAtlas{
        {PackedPage::FromPixels(kSide, kSide, large), PackedPage::FromPixels(2, 1, Bytes(8, 7))},
        {{.Name = "road", .Width = kSide, .Height = kSide}, {.Name = "dot", .Page = 1, .Width = 2, .Height = 1}}});
    const auto road = atlas->GetSprite("road");
    const auto dot = atlas->GetSprite("dot");
    ASSERT_TRUE(road && dot);
    // From here on the sprites are all that is left of the atlas.
    atlas.reset();

    for (const auto& [sprite, pixels] : {std::pair(road, large), std::pair(dot, Bytes(8, 7))}) {
        sprite->Source->LetGoOfPixels();
        EXPECT_TRUE(sprite->Source->Pixels.empty());
        ASSERT_TRUE(sprite->Source->RestorePixels());
        EXPECT_EQ(sprite->Source->Pixels, pixels);
    }
}

// An icon asked for before it is drawn keeps its page packed until its pixels are wanted, and the renderer then unpacks
// it as it does a page that it let go of.
TEST_F(Assets, ASpriteUnpackedWhenDrawnKeepsItsPagePackedUntilItsPixelsAreWanted) {
    const Bytes pixels{1, 2, 3, 4, 5, 6, 7, 8};
    SpriteAtlas atlas(PackedAtlas{{PackedPage::FromPixels(2, 1, pixels)}, {{.Name = "dot", .Width = 2, .Height = 1}}});
    const auto dot = atlas.GetSpriteUnpackedWhenDrawn("Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->Source->Pixels.empty());
    // Asking in the usual way gives the same sprite object, so an icon handed out early does not
    // end up as a second copy.
    EXPECT_EQ(atlas.GetSprite("dot"), dot);
    ASSERT_TRUE(dot->Source->RestorePixels());
    EXPECT_EQ(dot->Source->Pixels, pixels);
    EXPECT_EQ(atlas.GetSpriteUnpackedWhenDrawn("none"), nullptr);
}

TEST_F(Assets, DamageIsLoggedAndGivesNothing) {
    EXPECT_EQ(Bundle::FromFile("/no/such/bundle"), nullptr);
    EXPECT_EQ(Bundle::FromBytes({}), nullptr);
    for (const PackedKind kind : {PackedKind::Document, PackedKind::Picture, PackedKind::Atlas, PackedKind::Sound}) {
        // A log for each kind, so that a message from one round cannot satisfy the check of the
        // next.
        const CapturedLog log;
        // The content is neither well-formed markup nor a picture, an atlas or a sound, so it
        // fails for each kind; the log must give the address.
        EXPECT_EQ(Bundle({kind, "prefibs/Bad", "Bad.xml", {}, ToBytes("<OggS")}).Load("bad"), nullptr);
        EXPECT_THAT(log.Text(), HasSubstr("prefibs/Bad"));
    }
    EXPECT_EQ(Bundle({PackedKind::Document, "a/b", "b.xml", {}, ToBytes("\n<SampleBadge/>")}).Load("b"), nullptr);
    EXPECT_THAT(mLog.Text(), HasSubstr("b.xml:2: "));
}

}  // namespace
