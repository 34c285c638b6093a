/*
 * Lets time run over the interface's effects and checks the state in which each ends: pooled
 * particles, a pulse, a flash, sprite frames, an outline and the ripples of taps. Tests that go
 * through API() start the game first; the others put one object on the stage with Show and work on
 * its components directly.
 */
#include "tests/support/GameTest.h"
#include "tests/support/TestBundles.h"
#include "ui/effects/ImageOutLine.h"
#include "ui/effects/ParticleTools.h"
#include "ui/effects/QZFullScreenClickRoot.h"
#include "ui/effects/SmallAnimations.h"
#include "ui/effects/TransformMotions.h"
#include "ui/effects/UIEffectManager.h"

namespace QZ::Game {
namespace {

class EffectsTest : public GameTest {};

TEST_F(EffectsTest, AnEffectGoesBackToThePoolWhenItsLifeEndsAndIsReused) {
    WriteTestBundles(mStorage.Path(),
                     {{"sceneeff/spark", R"(<Object scale="3"><Particles sortingOrder="5"/></Object>)"}});
    StartGame();
    const UIEffectManager& effects = *API().UIEffMgr;
    const auto first = effects.LoadEffect("spark", API().MainPage, true, 1500);
    // Given neither a start nor a life, it does not run and is free to be handed out again.
    const auto lifeless = effects.LoadEffect("spark", API().MainPage);
    EXPECT_FALSE(effects.LoadEffect("nothing", API().MainPage));
    EXPECT_EQ(first->Object().LocalScale().x, 1);
    // Each shift is counted from the order in the bundle: 5 + 25 = 30, where adding them up would
    // give 40.
    for (const int shift : {10, 25}) first->CheckChgAllChildRenderOrder(shift);
    EXPECT_EQ(first->Object().GetInChildren<Graphic>()->SortingOrder(), 30);

    RunSeconds(1.4f);
    EXPECT_TRUE(first->IsRunning() && !lifeless->IsRunning());
    Ref<QZUIEffect> reused;
    Finish(effects.AsyncLoadEffect("spark", [&](const auto& effect) { reused = effect; }, API().MainPage, true, 9000));
    // The first effect still has 0.1 s of its 1.5 s to run, so the idle one must be taken.
    EXPECT_EQ(reused, lifeless);

    RunSeconds(0.2f);
    effects.DestroyEffect({"spark"});
    // The first has outlived its 1500 ms and is destroyed with the pool; the reused one, with 9000
    // ms, is still playing and must stay.
    EXPECT_TRUE(!first && reused);
}

TEST_F(EffectsTest, ParticleDurations) {
    // With a rate the delay and the duration count, 0.5 + 4. Without one it is the delay and the
    // longest life, 0.5 + 3. A loop gives -1, unless an active child has a length; the inactive
    // child's 9 is ignored.
    const std::pair<const char*, float> kCases[] = {
        {R"(<Particles rate="10" duration="4" delay="0.5" life="1..3"/>)", 4.5f},
        {R"(<Particles duration="4" delay="0.5" life="1..3"/>)", 3.5f},
        {R"(<Particles rate="10" emits="false"/>)", 0},
        {R"(<Particles loop="true"/>)", -1},
        {R"(<Particles loop="true"><Particles life="2"/><Particles life="9" active="false"/></Particles>)", 2},
        {"<Object/>", -1},
    };
    for (const auto& [xml, seconds] : kCases)
        EXPECT_EQ(QZParticleSystemSceneobj::GetParticleDuration(*Show(xml)), seconds) << xml;
}

TEST_F(EffectsTest, APulseAlwaysComesToRestAtOne) {
    const auto pulse = Show("<QZTransformStretch/>")->Get<QZTransformStretch>();
    for (const float rate : {0.015f, 0.07f}) {
        // Starts off its rest, so that steps of 0.07 need not meet 1 in passing: 1.03, then 0.96.
        // The scale must still end at exactly 1.
        pulse->Object().SetLocalScale(1.03f);
        pulse->Begin(rate, 0.8f, 1.2f, 2);
        float largest = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                largest = std::max(largest, pulse->Object().LocalScale().x);
                return !pulse->ShowCanCombine;
            },
            2));
        EXPECT_GT(largest, 1.2f);
        EXPECT_EQ(pulse->Object().LocalScale(), Vec3(1));
    }
}

TEST_F(EffectsTest, AFlashCountsItsTurnsAndFramesWrapOnlyWhenLooping) {
    const auto object =
        Show(R"(<Image behaviour="AlpahFlash UISpriteAnimation" Working="false" Rate="1" IsHaveCountLimit="true"
                                       SpriteFrames="@kit/plate_1 | @kit/plate_2 | @kit/plate_3"/>)");
    const auto flash = object->Get<AlpahFlash>();
    const auto frames = object->Get<UISpriteAnimation>();
    flash->Play(3);
    frames->Replay();
    RunSeconds(1.9f);
    // Without a loop the frames stop and hold the last one, while the flash still has turns left.
    EXPECT_TRUE(flash->Working && !frames->IsPlaying);
    EXPECT_EQ(frames->ImageSource()->GetSprite(), frames->SpriteFrames[2]);

    frames->Loop = true;
    frames->Replay();
    RunSeconds(0.7f);
    // 2.6 s after its start the flash has used up its 3 turns; the looping frames have begun again
    // at the first.
    EXPECT_TRUE(!flash->Working && frames->IsPlaying);
    EXPECT_EQ(frames->ImageSource()->GetSprite(), frames->SpriteFrames[0]);
}

TEST_F(EffectsTest, AnOutlineFadesBackFromWhereItGotAndThenLeavesTheImagePlain) {
    const auto object = Show(R"(<Image behaviour="ImageOutLine BtnOutLine" OutlineColor="red"/>)");
    const auto image = object->Get<Image>();
    object->Get<BtnOutLine>()->OnPointerDown({});
    RunSeconds(1);
    const Color reached = image->GetMaterial()->GetColor("_OutlineColor");
    object->Get<BtnOutLine>()->OnPointerUp({});
    RunFrames();
    // One frame after the release the alpha must be near where the press had brought it; a fade
    // that began at full strength would jump.
    EXPECT_NEAR(image->GetMaterial()->GetColor("_OutlineColor").A, reached.A, 0.05f);
    EXPECT_TRUE(reached.R == 1 && reached.A > 0.4f && reached.A < 0.9f);
    RunSeconds(2.1f);
    EXPECT_FALSE(image->GetMaterial());
}

TEST_F(EffectsTest, RipplesAreReused) {
    StartGame();
    for (int round = 0; round < 2; ++round) {
        TapAt({100, 100});
        TapAt({300, 300});
        EXPECT_EQ(API().FSCRoot->Object().GetAllInChildren<QZFullScreenClickEffect>(Hidden::Skip).size(), 2);
        RunSeconds(0.6f);
    }
    // Four taps leave no more children than two would, since the second round takes the ripples of
    // the first.
    EXPECT_EQ(API().FSCRoot->Object().ChildCount(), 3);
}

}  // namespace
}  // namespace QZ::Game
