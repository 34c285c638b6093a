#include "tools/playtest/Runner.h"

#include <sstream>
#include <thread>

#include "platform/base/DeviceClock.h"
#include "platform/render/Sprite.h"
#include "platform/routines/PendingWork.h"
#include "platform/routines/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/UiTest.h"

namespace playtest {
namespace {

using namespace platform;
using testing::HasSubstr;

// A swipe across what it is on, or a press held on it for half a second, as some screens ask where a tap does nothing.
class Gesture : public Component, public DragListener, public PressListener {
public:
    std::function<void()> Then;
    bool ByHolding = false;

private:
    void OnBeginDrag(const PointerEvent& event) override { mFrom = event.Position; }
    void OnEndDrag(const PointerEvent& event) override {
        if (!ByHolding && std::abs(event.Position.x - mFrom.x) > 200) Then();
    }
    void OnPointerDown(const PointerEvent&) override { mPressed = Time::Unscaled(); }
    void OnPointerUp(const PointerEvent&) override {
        if (ByHolding && Time::Unscaled() - mPressed > 0.5f) Then();
    }

    Vec2 mFrom{0};
    float mPressed = 0;
};

class RunnerTest : public UiTest {
protected:
    RunnerTest() {
        Show(R"(<Screen name="Shop">
                  <Button name="Buy" text="Buy now" y="700"/>
                  <Button name="Secret" text="Secret" active="false"/>
                  <Text text="Behind"/>
                  <Button name="Far" x="5000"/>
                  <Dialog title="Sure?"><Row><Button text="Yes"/><Button text="No"/></Row></Dialog>
                </Screen>)");
    }

    // What it printed, and what it complained of.
    std::string Play(const std::string& script, bool passes) {
        Subject subject;
        std::ostringstream output;
        std::istringstream input(script);
        Playthrough play{*this, subject, output, {}, {}};
        EXPECT_EQ(RunScript(input, "test.play", play, output), passes) << script << "\n" << output.str();
        return output.str();
    }
};

TEST_F(RunnerTest, TapsByTextAndByThePathsOfADump) {
    int taps = 0;
    Stage::Root().FindDescendant("Row")->Child(1)->Get<Button>()->OnClick.Add([&] { ++taps; });
    EXPECT_EQ(Play("# A comment\n\nwait Shop\nexpect Buy now # dimmed\ndump", true),
              "screen Shop\n"
              "  text \"Buy now\"\n  text \"Sure?\"\n  text \"Yes\"\n  text \"No\"\n"
              "  tap Shop/Dialog/Shade\n"
              "  tap Shop/Dialog/Panel/Body/Row/Button\n"
              "  tap Shop/Dialog/Panel/Body/Row/Button[1]\n");
    Play("tap \"No\"\ntap Dialog/Button[1]\ntap Shop/Dialog/Panel/Body/Row/Button[1]\ntap \"Yes\"", true);
    EXPECT_EQ(taps, 3);
    // The last of its name that is shown.
    Play("tap Dialog/Button[-1]", true);
    EXPECT_EQ(taps, 4);
}

TEST_F(RunnerTest, AFailedStepIsNamedWithItsReasonAndADump) {
    const std::pair<std::string, std::string> cases[] = {
        {"tap Buy", "the pointer hits Canvas/Shop/Dialog/Shade"},
        {"tap \"Buy now\"", "the pointer hits Canvas/Shop/Dialog/Shade"},
        {"tap Secret", "is hidden"},
        {"tap Far", "out of sight"},
        {"tap Nothing", "there is no object"},
        {"expect Behind", "not visible"},
        {"expect Secret", "not visible"},
        {"type \"Yes\" x", "takes no text"},
        {"wait Secret 1", "not open after 1 s"},
        {"sleep soon", "not a number"},
        {"drag 1 2", "usage: drag X1"},
        {"drag Buy 1 down", "not a number"},
        {"tap \"Yes", "not closed"},
        {"jump", "no such step"},
    };
    for (const auto& [step, reason] : cases) {
        EXPECT_THAT(Play("sleep 0\n" + step, false),
                    AllOf(testing::StartsWith("test.play:2: " + step), HasSubstr(reason), HasSubstr("screen Shop")));
    }
}

TEST_F(RunnerTest, AScriptErrorFailsTheStep) {
    const CapturedLog quiet;
    Named<Button>("Button")->OnClick.Add([] { throw std::runtime_error("broken"); });
    EXPECT_THAT(Play("tap \"Yes\"", false), HasSubstr("script error"));
    EXPECT_THAT(Play("monkey 100", false), HasSubstr("script error"));
}

TEST_F(RunnerTest, TheMonkeyFailsOnScreensFromWhichNoTapLeads) {
    EXPECT_THAT(Play("monkey 400", false), HasSubstr("no tap, swipe or long press leads out of Shop"));

    const auto till = Show(R"(<Screen name="Till" active="false"><Button name="Back" text="Back"/></Screen>)");
    const auto shop = Stage::Root().FindDescendant("Shop");
    Named<Button>("Button")->OnClick.Add([&] {
        shop->SetActive(false);
        till->SetActive(true);
    });
    Named<Button>("Back")->OnClick.Add([&] {
        till->SetActive(false);
        shop->SetActive(true);
    });
    Play("monkey 400", true);
}

// A screen left by a swipe or a long press has a way out; one where a drag only shows more to tap has none.
TEST_F(RunnerTest, TheWayOutTriesTheGesturesThatNoTapMakes) {
    const auto till = Show(R"(<Screen name="Till" active="false"/>)");
    const auto shop = Stage::Root().FindDescendant("Shop");
    const auto gesture = shop->Add<Gesture>();
    gesture->Then = [] { Stage::Root().FindDescendant("Secret")->SetActive(true); };
    EXPECT_THAT(Play("way-out", false), HasSubstr("no tap, swipe or long press leads out of Shop"));

    const auto leave = [&] {
        shop->SetActive(false);
        till->SetActive(true);
    };
    gesture->Then = leave;
    Play("way-out", true);
    EXPECT_TRUE(till->IsActiveInTree());

    till->SetActive(false);
    shop->SetActive(true);
    shop->FindDescendant("Secret")->SetActive(false);
    gesture->Then = [] {};
    const auto hold = Named<Button>("Button")->Object().Add<Gesture>();
    hold->ByHolding = true;
    hold->Then = leave;
    Play("way-out", true);
    EXPECT_TRUE(till->IsActiveInTree());
}

TEST_F(RunnerTest, AMissingPictureFailsTheStep) {
    const CapturedLog quiet;
    Named<Button>("Button")->OnClick.Add([] { FindAsset<Sprite>("kit/nothing"); });
    EXPECT_THAT(Play("tap \"Yes\"", false), HasSubstr("the content lacks kit/nothing"));
    Play("sleep 0", true);
}

TEST_F(RunnerTest, VirtualTimeDrivesTheDeviceClockAndWaitsForWork) {
    const auto start = DeviceClock::Ticks();
    std::atomic<std::int64_t> seenByWorker = 0;
    std::jthread worker([&, work = PendingWork()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        seenByWorker = DeviceClock::Ticks();
    });
    Play("sleep 60", true);
    EXPECT_EQ(seenByWorker, start);
    EXPECT_EQ(DeviceClock::Ticks() - start, 60 * DeviceClock::kTicksPerSecond);

    const PendingWork stuck;
    WorkTimeout = std::chrono::milliseconds(200);
    Play("sleep 600", true);
}

}  // namespace
}  // namespace playtest
