#include "tests/support/GameTest.h"
#include "tests/support/TestBundles.h"
#include "ui/effects/ParticleTools.h"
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
    const auto lifeless = effects.LoadEffect("spark", API().MainPage);
    EXPECT_FALSE(effects.LoadEffect("nothing", API().MainPage));
    EXPECT_EQ(first->Object().LocalScale().x, 1);
    for (const int shift : {10, 25}) first->CheckChgAllChildRenderOrder(shift);
    EXPECT_EQ(first->Object().GetInChildren<Graphic>()->SortingOrder(), 30);

    RunSeconds(1.4f);
    EXPECT_TRUE(first->IsRunning() && !lifeless->IsRunning());
    Ref<QZUIEffect> reused;
    Finish(effects.AsyncLoadEffect("spark", [&](const auto& effect) { reused = effect; }, API().MainPage, true, 9000));
    EXPECT_EQ(reused, lifeless);

    RunSeconds(0.2f);
    effects.DestroyEffect({"spark"});
    EXPECT_TRUE(!first && reused);
}

TEST_F(EffectsTest, ParticleDurations) {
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

}  // namespace
}  // namespace QZ::Game
