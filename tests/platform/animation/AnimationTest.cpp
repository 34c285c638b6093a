/*
 * Drives animators, skeletons, particles and sprite slots on a test stage, and checks how skins
 * are packed onto shared sheets. Scenes are built from markup and the motions and figures are
 * parsed from short texts, after which RunSeconds moves the time on and the fields, events and
 * meshes are compared. Since time passes in frames, values in the middle of a motion are compared
 * with a tolerance, while end values are often exact. The numbers expected in a test follow from
 * the times in its document, so a changed key or clip length changes them too.
 */
#include <cmath>
#include <set>

#include "platform/animation/Animator.h"
#include "platform/animation/Particles.h"
#include "platform/animation/SceneRandom.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SpriteSwap.h"
#include "platform/ui/Image.h"
#include "tests/support/StageTest.h"

namespace platform {
namespace {

using testing::ElementsAre;

// Gives an animation something to reach by name: Stage as a field for a track and Bang as a
// handler for an event. Bangs is not declared, so it merely counts for the test.
class Fuse : public Component {
public:
    void Declare(Fields& fields) override {
        FIELDS(Stage);
        HANDLERS(Bang);
    }
    void Bang() { ++Bangs; }

    int Stage = 0;
    int Bangs = 0;
};
// Lets Build make the component from a <Fuse> element.
REGISTER_COMPONENT(Fuse);

// A sprite of one grey, hanging by the middle of its left side.
std::shared_ptr<Sprite> MakeSprite(int width, int height, std::uint8_t grey) {
    const auto sprite = std::make_shared<Sprite>();
    sprite->Source = std::make_shared<Texture>();
    sprite->Source->Width = width;
    sprite->Source->Height = height;
    // All four bytes of a pixel get the same value, so a sprite can be recognised on a sheet by
    // counting: 4 * width * height bytes of its grey.
    sprite->Source->Pixels.assign(4 * width * height, grey);
    sprite->Area = {0, 0, width, height};
    sprite->Pivot = {0, 0.5f};
    return sprite;
}

template <class Document>
std::shared_ptr<Document> Read(std::string_view xml) {
    // Mistakes are reported under this document name, which the last test expects in its messages.
    return std::make_shared<Document>(Markup::Parse(xml, "test.xml"));
}

// A track without "of" drives the animator's own object. Stage is keyed 1 and then 2 at 0.75, and
// the transition to Burn waits for the parameter "lit".
constexpr std::string_view kFuseMotions = R"(
    <Motions>
      <Clip name="Idle" length="1" loop="true"><Event time="0.5" name="Tick"/></Clip>
      <Clip name="Burn" length="1" next="Idle">
        <Track of="spark" field="x" ease="linear" keys="0: 0 | 1: 100"/>
        <Track of="spark" field="active" keys="0: true"/>
        <Track field="Stage" keys="0: 1 | 0.75: 2"/>
        <Event time="1" name="Bang"/>
      </Clip>
      <Transition when="lit" to="Burn" once="true"/>
    </Motions>)";

// The arm hangs at (10, 0) on a body at (0, 100), so it starts at (10, 100). The order of the
// slots gives their numbers: sleeve is 0 and coat is 1, as the skins below use them.
constexpr std::string_view kArmFigure = R"(
    <Figure>
      <Bone name="body" pos="0 100"><Bone name="arm" pos="10 0"/></Bone>
      <Slot name="sleeve" bone="arm"/>
      <Slot name="coat" bone="body"/>
      <Clip name="Rest" length="1"/>
      <Clip name="Raise" length="0.5">
        <Track of="arm" field="angle" keys="0: 0 | 0.5: 90"/>
        <Track of="coat" field="attachment" keys="0.25: none"/>
        <Event time="0.25" name="Half"/>
      </Clip>
    </Figure>)";

using AnimationTest = StageTest;

TEST_F(AnimationTest, AnAnimatorDrivesFieldsRaisesEventsAndRestoresWhatItChanged) {
    const auto object = Build(R"(<Fuse behaviour="Animator"><Object name="spark" x="-5" active="false"/></Fuse>)");
    const auto animator = object->Get<Animator>();
    const auto fuse = object->Get<Fuse>();
    const auto spark = object->Find("spark");
    std::vector<std::string> events;
    animator->motions = Read<Motions>(kFuseMotions);
    animator->onEvent.Add([&](const std::string& name) { events.push_back(name); });
    // An unknown clip is refused with false and leaves the animator usable.
    EXPECT_FALSE(animator->Play("Nothing"));
    ASSERT_TRUE(animator->Play("Idle"));
    // Idle lasts a second and loops, so 1.6 seconds pass its Tick twice, at 0.5 and 1.5.
    RunSeconds(1.6f);

    animator->SetParameter("lit", 1);
    // Half of Burn has passed: x is halfway from 0 to 100, and Stage has not reached its key at
    // 0.75.
    RunSeconds(0.5f);
    EXPECT_EQ(animator->State(), "Burn");
    EXPECT_NEAR(spark->LocalPosition().x, 50, 1);
    EXPECT_TRUE(spark->IsActive());
    EXPECT_EQ(fuse->Stage, 1);
    RunSeconds(0.3f);
    EXPECT_EQ(fuse->Stage, 2);

    // Burn has now run for 1.1 seconds, so it raised Bang at its end and went on to Idle, whose
    // next Tick is still ahead. "lit" is still 1, but a transition marked once does not fire
    // again.
    RunSeconds(0.3f);
    EXPECT_EQ(animator->State(), "Idle");
    EXPECT_THAT(events, ElementsAre("Tick", "Tick", "Bang"));
    // The event reaches the handler of the same name as well as the listeners.
    EXPECT_EQ(fuse->Bangs, 1);
    // What Burn changed on the spark goes back to the values from the markup when the clip is
    // left.
    EXPECT_EQ(spark->LocalPosition().x, -5);
    EXPECT_FALSE(spark->IsActive());

    animator->Play("Burn");
    // The target of two tracks disappears in the middle of the clip. Running past the end, where
    // its values would be restored, must not touch the destroyed object.
    spark->DestroyNow();
    RunSeconds(2);
}

TEST_F(AnimationTest, ASkeletonPosesItsSpritesAndReportsItsClips) {
    const auto object = Build(R"(<Skeleton><BoneFollower bone="arm"/></Skeleton>)");
    const auto skeleton = object->Get<Skeleton>();
    const auto figure = Read<SkeletonData>(kArmFigure);
    figure->Skins[0].SetAttachment(0, "sleeve", MakeSprite(40, 10, 1));
    figure->Skins[0].SetAttachment(1, "coat", MakeSprite(8, 8, 2));
    skeleton->SetFigure(figure);
    // Before any clip plays, the figure already stands in its basic pose. The sleeve, 40 by 10,
    // hangs by the middle of its left side at (10, 100), so it covers x 10 to 50 and y 95 to 105.
    EXPECT_EQ(skeleton->GetMesh().Quads[0].Bounds(), Rect({10, 95}, {50, 105}));

    std::vector<std::string> heard;
    skeleton->onEvent.Add([&](const std::string& name) { heard.push_back(name); });
    // Rest is replaced at once, so its completion callback must not be called; "replaced" is
    // missing from what is heard.
    skeleton->Play("Rest", false, [&] { heard.push_back("replaced"); });
    skeleton->Play("Raise", false, [&] { heard.push_back("done"); });
    RunSeconds(2);
    EXPECT_THAT(heard, ElementsAre("Half", "done"));
    // A clip that does not loop holds its last pose: the coat was taken off at 0.25 and stays off.
    ASSERT_EQ(skeleton->GetMesh().Quads.size(), 1);
    // Turned by 90 degrees, the sleeve's 40 units point upwards from y = 100.
    EXPECT_NEAR(skeleton->GetMesh().Bounds().Max.y, 140, 0.01f);
    // The arm turns about its own start, so the follower takes on the angle without moving.
    EXPECT_EQ(object->Child(0)->Position(), Vec3(10, 100, 0));
    EXPECT_NEAR(object->Child(0)->LocalRotation().z, 90, 0.01f);

    Skin dress("dress");
    dress.SetAttachment(0, "sleeve", MakeSprite(70, 10, 3));
    skeleton->SetSkin(dress);
    // Rest has no tracks, so the arm is level again and the coat is back. The dress has no coat of
    // its own, so the figure's skin supplies it, while the new sleeve reaches 10 + 70 = 80.
    skeleton->Play("Rest", true);
    RunSeconds(0.2f);
    ASSERT_EQ(skeleton->GetMesh().Quads.size(), 2);
    EXPECT_EQ(skeleton->GetMesh().Bounds().Max.x, 80);
}

TEST_F(AnimationTest, RepackingKeepsEveryPictureApartOnOneTexture) {
    Skin skin;
    for (int slot = 0; slot < 5; ++slot) skin.SetAttachment(slot, "part", MakeSprite(20 + slot, 10 + slot, 10 + slot));
    // At 100 pixels wide this one is over the limit of 64, so it keeps its own sprite and texture.
    skin.SetAttachment(5, "part", MakeSprite(100, 10, 99));

    const Skin packed = skin.Repacked("packed", 64);
    const auto texture = packed.Attachment(0, "part")->Source;
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(packed.Attachment(slot, "part")->Source, texture);
        // Each part has its own grey, and an overlap would cost one of them bytes: slot 0 needs
        // all 4 * 20 * 10 = 800.
        EXPECT_EQ(std::ranges::count(texture->Pixels, 10 + slot), 4 * (20 + slot) * (10 + slot));
    }
    EXPECT_EQ(packed.Attachment(5, "part"), skin.Attachment(5, "part"));
}

// Each sprite's pixels lie at its new place, taken from where it lies on its own texture, and nothing else is on the
// sheet: the padding, the end of a shelf, the room under a shorter sprite and the place of a sprite whose pixels cannot
// be had are clear.
TEST_F(AnimationTest, ARepackedSheetHoldsEachPictureAtItsPlaceAndIsClearElsewhere) {
    const auto shared = std::make_shared<Texture>();
    shared->Width = 40;
    shared->Height = 30;
    // The values run from 1 to 251 and are never 0, so picture bytes cannot be taken for clear
    // ones. A row has 160 bytes, which is no multiple of 251, so neighbouring rows differ.
    for (int byte = 0; byte < 4 * 40 * 30; ++byte) shared->Pixels.push_back(static_cast<std::uint8_t>(1 + byte % 251));
    const auto cut = [&](PixelRect area) {
        auto sprite = std::make_shared<Sprite>();
        sprite->Source = shared;
        sprite->Area = area;
        return sprite;
    };
    Skin skin;
    skin.SetAttachment(0, "a", cut({3, 2, 20, 12}));
    skin.SetAttachment(1, "b", cut({10, 15, 9, 5}));
    skin.SetAttachment(2, "c", cut({0, 0, 40, 30}));
    skin.SetAttachment(3, "d", cut({25, 4, 14, 7}));
    // It has a size but neither pixels nor a way to unpack them. It still gets its place on the
    // sheet.
    const auto lost = std::make_shared<Sprite>();
    lost->Source = std::make_shared<Texture>();
    lost->Source->Width = lost->Source->Height = 6;
    lost->Area = {0, 0, 6, 6};
    skin.SetAttachment(4, "e", lost);

    const Skin packed = skin.Repacked("packed", 64);
    const Texture& sheet = *packed.Attachment(0, "a")->Source;
    // Two pixels of padding go around and between the pictures. The 40 by 30 one has a shelf to
    // itself, and the others take 20 + 14 + 9 + 6 + 5 * 2 = 59 across; the height is 30 + 12 + 3 *
    // 2 = 48.
    ASSERT_EQ(std::pair(sheet.Width, sheet.Height), std::pair(59, 48));
    // Starts out clear and receives just the pictures, so a stray byte anywhere on the sheet makes
    // the comparison fail.
    Bytes expected(std::size_t{4} * 59 * 48, 0);
    const std::pair<int, const char*> parts[] = {{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {4, "e"}};
    for (const auto& [slot, name] : parts) {
        const PixelRect from = skin.Attachment(slot, name)->Area;
        const auto placed = packed.Attachment(slot, name);
        ASSERT_EQ(placed->Source.get(), &sheet) << name;
        ASSERT_EQ(std::pair(placed->Area.Width, placed->Area.Height), std::pair(from.Width, from.Height)) << name;
        if (skin.Attachment(slot, name)->Source != shared) continue;
        for (int row = 0; row < from.Height; ++row) {
            // Rows are 40 pixels wide on the source and 59 on the sheet. The first row of "a", cut
            // at left 3 and top 2, starts at byte 4 * (2 * 40 + 3) = 332.
            std::copy_n(&shared->Pixels[4 * ((from.Top + row) * 40 + from.Left)], 4 * from.Width,
                        &expected[4 * ((placed->Area.Top + row) * 59 + placed->Area.Left)]);
        }
    }
    EXPECT_TRUE(sheet.Pixels == expected);
}

// Figures dressed alike wear one sheet while any of them does; the pictures that it was written from let go of their
// pixels, and a sheet repacked once none wears the first is written again from them.
TEST_F(AnimationTest, SkinsOfTheSameSpritesShareTheirRepackedSheetWhileOneIsWorn) {
    const auto page = MakeSprite(20, 10, 7);
    // With this the page can get its pixels back, so packing may drop them. The other sprite has
    // no such function and must keep its own for the second sheet.
    page->Source->Unpack = [] { return std::optional(Bytes(4 * 20 * 10, 7)); };
    Skin skin;
    skin.SetAttachment(0, "part", page);
    skin.SetAttachment(1, "other", MakeSprite(5, 5, 9));
    const auto sheetOf = [](const Skin& packed) { return packed.Attachment(0, "part")->Source; };
    {
        const Skin first = skin.Repacked("packed", 64);
        EXPECT_TRUE(page->Source->Pixels.empty());
        // The same sprites and the same limit give the same sheet. Another limit, or another
        // sprite in one slot, gives a new one.
        EXPECT_EQ(sheetOf(skin.Repacked("packed", 64)), sheetOf(first));
        EXPECT_NE(sheetOf(skin.Repacked("packed", 32)), sheetOf(first));
        Skin otherwise = skin;
        otherwise.SetAttachment(1, "other", MakeSprite(5, 5, 8));
        EXPECT_NE(sheetOf(otherwise.Repacked("packed", 64)), sheetOf(first));
    }
    // No skin wears the first sheet any more, so this one is written afresh, with the page
    // unpacked again.
    const Skin later = skin.Repacked("packed", 64);
    EXPECT_EQ(std::ranges::count(sheetOf(later)->Pixels, 7), 4 * 20 * 10);
    EXPECT_EQ(std::ranges::count(sheetOf(later)->Pixels, 9), 4 * 5 * 5);
}

TEST_F(AnimationTest, ParticlesKeepTheirDelayRateAndLife) {
    const auto particles =
        Build(R"(<Particles delay="0.5" duration="1" rate="10" burst="5" life="2..3"/>)")->Get<Particles>();
    EXPECT_EQ(particles->life.GetMode(), ParticleValue::Mode::TwoConstants);
    EXPECT_EQ(particles->life.ConstantMax(), 3);
    RunSeconds(0.4f);
    EXPECT_EQ(particles->Count(), 0);
    RunSeconds(2);
    // The burst of 5 and ten more over one second, from 0.5 to 1.5. At 2.4 seconds even the first
    // have not lived out their shortest life of 2.
    EXPECT_EQ(particles->GetMesh().Quads.size(), 15);
    RunSeconds(2.2f);
    // The last particle is born by 1.5 and lives for 3 seconds at most, so at 4.6 none is left.
    EXPECT_FALSE(particles->IsPlaying());

    particles->Object().SetActive(false);
    particles->Object().SetActive(true);
    // Switching the object off and on starts everything anew, the delay included; just past 0.5
    // the burst is out.
    particles->Advance(0.51f);
    EXPECT_GE(particles->Count(), 5);
}

// What is shown draws in ranges of the game's kind: the upper end left out, a negative upper end counted as 0, an empty
// range its lower end, and thousandths in whole steps.
TEST(SceneRandomTest, RangesLeaveOutTheirUpperEnd) {
    // A fixed seed makes the 300 draws the same in every run, so the check that each value turns
    // up cannot fail by chance now and then.
    SeedSceneRandom(3);
    std::set<int> few;
    std::set<int> below;
    for (int draw = 0; draw < 300; ++draw) {
        few.insert(SceneRandom(1, 6));
        below.insert(SceneRandom(-10, -5));
        const float thousandths = SceneRandomThousandths(0.5f) * 1000;
        EXPECT_TRUE(thousandths >= 0 && thousandths < 500 && std::abs(thousandths - std::round(thousandths)) < 0.01f)
            << thousandths;
    }
    EXPECT_EQ(few, (std::set{1, 2, 3, 4, 5}));
    EXPECT_EQ(*below.begin(), -10);
    EXPECT_EQ(*below.rbegin(), -1);
    EXPECT_EQ(SceneRandom(7, 2), 7);
    // With one argument the range starts at 0. The negative end counts as 0 too, so the range is
    // empty.
    EXPECT_EQ(SceneRandom(-3), 0);
}

TEST_F(AnimationTest, ASlotShowsTheSpriteOfItsLabel) {
    const auto rig = Build(R"(<SpriteLibrary><Image behaviour="SpriteSlot" category="hat"/></SpriteLibrary>)");
    // The library and the test hold the same wardrobe, so the category added next is visible to
    // the slot.
    const auto wardrobe = rig->Get<SpriteLibrary>()->wardrobe = Read<Wardrobe>("<Wardrobe/>");
    wardrobe->Categories["hat"]["tall"] = MakeSprite(10, 30, 1);
    const auto slot = rig->GetInChildren<SpriteSlot>();
    EXPECT_FALSE(slot->Show("hat", "flat"));
    // A label that is not found hides the image instead of leaving an old picture on show.
    EXPECT_FALSE(slot->Object().Get<Image>()->IsEnabled());
    EXPECT_TRUE(slot->Show("hat", "tall"));
    // The rectangle takes the size of the sprite, 10 by 30, and its pivot at the middle of the
    // left side.
    EXPECT_EQ(slot->Object().LocalRect(), Rect({0, -15}, {10, 15}));
}

TEST_F(AnimationTest, MistakesInDocumentsNameTheirLine) {
    const std::pair<const char*, const char*> kCases[] = {
        {"<Slot name='hat' bone='head'/>", "there is no bone head"},
        {"<Clip name='A' length='1'><Track field='x' keys='1: 0 | 0: 1'/></Clip>",
         "a track needs keys in the order of their times"},
        {"<Clip name='A' length='1'><Track of='leg' field='x' keys='0: 1'/></Clip>", "\"leg\" has no value x"},
    };
    const auto skeleton = Build("<Skeleton/>")->Get<Skeleton>();
    for (const auto& [element, reason] : kCases) {
        const auto play = [&] {
            skeleton->SetFigure(Read<SkeletonData>(fmt::format("<Figure>\n{}</Figure>", element)));
            skeleton->Play("A", false);
        };
        EXPECT_THAT(play, testing::ThrowsMessage<MarkupError>(fmt::format("test.xml:2: {}", reason)));
    }
}

}  // namespace
}  // namespace platform
