/*
 * Runs short play scripts against a small shop screen and checks both the verdict and the text
 * printed. Play wraps a script in a Playthrough over the fixture itself, so the steps act on the
 * stage that the test has built, and the handlers that tests add to buttons stand in for a game's
 * logic. What one Play leaves behind, a hidden screen or a shorter list, is what the next Play in
 * the same test begins with. The last test does without the fixture and checks how a Player sets
 * the device clock.
 */
#include "tools/playtest/Runner.h"

#include <sstream>
#include <thread>

#include "platform/animation/Tween.h"
#include "platform/base/DeviceClock.h"
#include "platform/render/Sprite.h"
#include "platform/routines/PendingWork.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/UiTest.h"
#include "ui/text/Lan.h"

namespace playtest {
namespace {

using namespace platform;
using testing::HasSubstr;

// A swipe across what it is on, or a press held on it for half a second, as some screens ask where a tap does nothing.
class Gesture : public Component, public DragListener, public PressListener {
public:
    // Called without a check for emptiness, so it must be set before a gesture can reach the
    // component; an empty std::function would throw. Where nothing should happen, give it a lambda
    // that does nothing.
    std::function<void()> Then;
    // Picks the one gesture answered: a component answers either the swipe or the hold, not both.
    bool ByHolding = false;

private:
    void OnBeginDrag(const PointerEvent& event) override { mFrom = event.Position; }
    void OnEndDrag(const PointerEvent& event) override {
        // Only the sideways distance counts, in either direction: from x 100 to 350 is 250 and
        // fires, exactly 200 does not, and a drag straight up never does.
        if (!ByHolding && std::abs(event.Position.x - mFrom.x) > 200) Then();
    }
    // Unscaled time, so that a hold lasts as long whatever the game's time scale is.
    void OnPointerDown(const PointerEvent&) override { mPressed = Time::Unscaled(); }
    void OnPointerUp(const PointerEvent&) override {
        if (ByHolding && Time::Unscaled() - mPressed > 0.5f) Then();
    }

    Vec2 mFrom{0};
    float mPressed = 0;
};

// As the adventure's cards after a battle: a moment's pause, and then the page slides in.
Routine SlideInAfterAPause(Ref<SceneObject> page) {
    // Nothing moves during this pause, so a check that looks at one still moment would take the
    // page for settled too early.
    co_await Seconds{0.3f};
    // The page may be destroyed during the pause, so the reference is tested after the wait and
    // not before it.
    if (page) co_await Tween::MoveLocal(*page, Vec3(0), 0.4f);
}

// Puts the Shop on the stage before each test. Its open dialog lies over the shop's own buttons,
// which is what the refused taps rely on.
class RunnerTest : public UiTest {
protected:
    RunnerTest() {
        // The steps look for texts as the language played shows them; the preferences of an earlier run may name
        // another.
        QZ::Game::Lan::SetCurUseLanguage(QZ::Game::Language::Chinese);
        // The pieces each serve a refusal: Buy can be seen but lies under the dialog's shade,
        // Secret is inactive, Far is 5000 units aside. The dialog's two buttons have no names and
        // go by "Button"; looked up by that name, the first one, "Yes", is found.
        Show(R"(<Screen name="Shop">
                  <Button name="Buy" text="Buy now" y="700"/>
                  <Button name="Secret" text="Secret" active="false"/>
                  <Text text="Behind"/>
                  <Button name="Far" x="5000"/>
                  <Dialog title="Sure?"><Row><Button text="Yes"/><Button text="No"/></Row></Dialog>
                </Screen>)");
    }

    // What it printed, and what it complained of.
    std::string Play(const std::string& script, bool passes, const std::string& played = {}) {
        // Subject, streams and Playthrough are made anew for each call; the stage and the clock
        // carry on from the call before.
        Subject subject;
        std::ostringstream output;
        std::istringstream input(script);
        Playthrough play{*this, subject, output, {}, {}, played};
        // An expectation and not an assertion: a wrong verdict is reported with the script and its
        // output, and the output still goes back to the caller for its own checks. "test.play" is
        // the name that failure messages begin with.
        EXPECT_EQ(RunScript(input, "test.play", play, output), passes) << script << "\n" << output.str();
        return output.str();
    }
};

TEST_F(RunnerTest, TapsByTextAndByThePathsOfADump) {
    int taps = 0;
    // Child 1 of the row is "No", so taps on "Yes" leave the count alone.
    Stage::Root().FindDescendant("Row")->Child(1)->Get<Button>()->OnClick.Add([&] { ++taps; });
    // The whole output is compared, so steps that pass must print nothing, and blank lines and
    // comments, also one after a step, must be skipped. Buy is listed among the texts but not
    // among the taps, as the shade covers it.
    EXPECT_EQ(Play("# A comment\n\nwait Shop\nexpect Buy now # dimmed\ndump", true),
              "screen Shop\n"
              "  text \"Buy now\"\n  text \"Sure?\"\n  text \"Yes\"\n  text \"No\"\n"
              "  tap Shop/Dialog/Shade\n"
              "  tap Shop/Dialog/Panel/Body/Row/Button\n"
              "  tap Shop/Dialog/Panel/Body/Row/Button[1]\n");
    // The first three taps reach "No" by its text, a shortened path and the full path; indexes
    // count from 0, so [1] is the second button. The fourth hits "Yes", hence 3.
    Play("tap \"No\"\ntap Dialog/Button[1]\ntap Shop/Dialog/Panel/Body/Row/Button[1]\ntap \"Yes\"", true);
    EXPECT_EQ(taps, 3);
    // The last of its name that is shown.
    Play("tap Dialog/Button[-1]", true);
    EXPECT_EQ(taps, 4);
}

TEST_F(RunnerTest, AFailedStepIsNamedWithItsReasonAndADump) {
    // Each step with a part of the reason it must give. After "wait" a bare word names a screen
    // and a quoted one a text, a leading minus waits for it to go, and the number is the limit in
    // seconds.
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
        {"wait -Shop 1", "Shop is still open after 1 s"},
        {"wait \"Secret\" 1", "the text \"Secret\" is not visible after 1 s"},
        {"wait -\"Sure?\" 1", "still visible after 1 s"},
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

// A box that opens grows from nothing, and a button far from its middle moves under the pointer as it does.
TEST_F(RunnerTest, ATapLandsOnAButtonOfABoxThatIsStillOpening) {
    int taps = 0;
    // The button is 100 wide at x 400. At half scale it spans 175 to 225 and at full scale 350 to
    // 450, so a point taken early in the growth misses it later.
    const auto box = Show(R"(<Screen name="Box"><Object name="Grows"><Button name="Grown" x="400" size="100"/></Object>
                             </Screen>)");
    Named<Button>("Grown")->OnClick.Add([&] { ++taps; });
    const auto grows = box->FindDescendant("Grows");
    // Set before the tween is started, so that the box grows from 0 and not from its full size.
    grows->SetLocalScale(0);
    Tween::Scale(*grows, Vec3(1), 0.2f);
    Play("tap Grown\nwait \"Sure?\"", true);
    EXPECT_EQ(taps, 1);
}

TEST_F(RunnerTest, SettleWaitsUntilWhatCanBeTappedHasComeToRest) {
    const auto pages = Show(R"(<Screen name="Pages"><Object name="Page" x="1080" y="-600">
                                 <Button name="Enter" size="100"/></Object></Screen>)");
    const auto page = pages->FindDescendant("Page");
    StartRoutine(SlideInAfterAPause(page));
    // Read before any frame has run, so that the time measured includes the routine's pause.
    const float start = Time::Unscaled();
    Play("settle", true);
    EXPECT_EQ(page->LocalPosition().x, 0);
    // 0.3 s of pause and 0.4 s of slide. A settle that returned during the pause would come out
    // shorter and leave the page at x 1080.
    EXPECT_GE(Time::Unscaled() - start, 0.7f);

    // A slide of 10 s outlasts the limit of 1 s given to settle, so the step has to give up while
    // the page still moves.
    Tween::MoveLocal(*page, Vec3(1080, 0, 0), 10);
    EXPECT_THAT(Play("settle 1", false), HasSubstr("what can be tapped still moves after 1 s"));
}

TEST_F(RunnerTest, AScriptErrorFailsTheStep) {
    const CapturedLog quiet;
    // The handler stays on "Yes" for the whole test, so the tap that names it and the monkey that
    // comes upon it must both report the exception.
    Named<Button>("Button")->OnClick.Add([] { throw std::runtime_error("broken"); });
    EXPECT_THAT(Play("tap \"Yes\"", false), HasSubstr("script error"));
    EXPECT_THAT(Play("monkey 100", false), HasSubstr("script error"));
}

TEST_F(RunnerTest, TheMonkeyFailsOnScreensFromWhichNoTapLeads) {
    // No button of the Shop has a handler yet, so nothing that the monkey does can change the
    // screen.
    EXPECT_THAT(Play("monkey 400", false), HasSubstr("no tap, swipe or long press leads out of Shop"));

    const auto till = Show(R"(<Screen name="Till" active="false"><Button name="Back" text="Back"/></Screen>)");
    const auto shop = Stage::Root().FindDescendant("Shop");
    // Now "Yes" leads to the Till and "Back" leads here again: a circle in which each screen has a
    // way out, which is all the monkey asks.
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

// Sent back to the role's creation on another server, where an earlier run on the same data took the nick that the
// return gives.
TEST_F(RunnerTest, TheMonkeysReturnTriesAnotherNickWhereItsFirstIsTaken) {
    const auto creation = Show(R"(<Screen name="SvrListView" active="false"><Object name="CreateRole">
                                    <Object name="Naming"><InputField name="Nick"/><Button name="Create"/></Object>
                                  </Object></Screen>)");
    const auto shop = Stage::Root().FindDescendant("Shop");
    std::vector<std::string> tried;
    Named<Button>("Create")->OnClick.Add([&] {
        // Noted before the refusal, so that refused nicks are in the list as well.
        tried.push_back(Named<InputField>("Nick")->GetText());
        // Returning here leaves the creation open, as a server that refuses the nick would; the
        // next try has to come with another one.
        if (tried.back() == "Ada1") return;
        creation->SetActive(false);
        shop->SetActive(true);
    });
    // Sends the monkey back to the creation, which makes it go through the return that is tested
    // here.
    Named<Button>("Button")->OnClick.Add([&] {
        shop->SetActive(false);
        creation->SetActive(true);
    });
    shop->SetActive(false);
    creation->SetActive(true);
    Play("login Ada\nmonkey 100", true);
    // An assertion, since the lines below index the first three entries. "Ada" is the login's own,
    // "Ada1" the first return's, which is refused, and "Ada1b" the one tried after it.
    ASSERT_GE(tried.size(), 3U);
    EXPECT_EQ(tried[0], "Ada");
    EXPECT_EQ(tried[1], "Ada1");
    EXPECT_EQ(tried[2], "Ada1b");
}

// The creation's right arrow turns the ribbon through the classes until it shows the one named, its spacing aside;
// a class that it never shows fails the login.
TEST_F(RunnerTest, LoginMakesTheRoleOfTheClassNamed) {
    const auto creation = Show(R"(<Screen name="SvrListView"><Object name="CreateRole">
                                    <Text name="Class" text="射    手" y="500"/><Button name="Right" y="300"/>
                                    <Object name="Naming" y="-300"><InputField name="Nick"/><Button name="Create"/></Object>
                                  </Object></Screen>)");
    Stage::Root().FindDescendant("Shop")->SetActive(false);
    const std::vector<std::string> classes{"射    手", "战    士", "法    师", "刺    客"};
    std::size_t shown = 0;
    // The ribbon wraps around: from index 0 the 法师 at index 2 takes two presses, and a press at
    // index 3 shows index 0 again.
    Named<Button>("Right")->OnClick.Add([&] {
        shown = (shown + 1) % classes.size();
        Named<Text>("Class")->SetText(classes[shown]);
    });
    std::string made;
    Named<Button>("Create")->OnClick.Add([&] {
        made = Named<Text>("Class")->GetText();
        creation->SetActive(false);
    });
    Play("login Ada 法师", true);
    EXPECT_EQ(made, "法    师");

    // The class played, where the login names none.
    creation->SetActive(true);
    // Sets the counter back together with the text; otherwise the next press would go on from the
    // class made last.
    Named<Text>("Class")->SetText(classes[shown = 0]);
    Play("login Ada", true, "刺客");
    EXPECT_EQ(made, "刺    客");

    creation->SetActive(true);
    // Emptied, as the class made before would otherwise still stand here and hide whether Create
    // was pressed this time.
    made.clear();
    EXPECT_THAT(Play("login Ada 圣骑", false), HasSubstr("the creation offers no class 圣骑"));
    EXPECT_EQ(made, "");
}

// One script for every class: "{class}" is the class played, the archer where none is named.
TEST_F(RunnerTest, AScriptsWordsStandForTheClassPlayedAndTheOthers) {
    // The second text lists the classes other than the archer, in the order in which
    // "{other-class}" must write them.
    Show(R"(<Screen name="Tip"><Text text="射手"/><Text text="战士 法师 刺客 圣骑" y="200"/></Screen>)");
    Play("expect {class}\nexpect {other-class}", true);
    Play("expect {class}\nexpect {other-class}", true, "射手");
    // The class played drops out and the archer takes its place in front, a text that is not on
    // the screen. "{class}" itself passes, since a part of a shown text is enough for expect.
    EXPECT_THAT(Play("expect {class}\nexpect {other-class}", false, "战士"),
                HasSubstr("the text \"射手 法师 刺客 圣骑\" is not visible"));
    // A number of the class's own.
    Play("expect {射手:射手,战士:圣骑}", true);
    Play("expect {射手:射手,战士:圣骑}", true, "战士");
    // The reason names 牧师, which shows that the entry of the class played was taken and not the
    // first one.
    EXPECT_THAT(Play("expect {射手:射手,战士:牧师}", false, "战士"), HasSubstr("the text \"牧师\" is not visible"));
    // A class without an entry fails the step; it does not fall back on another class's value.
    EXPECT_THAT(Play("expect {射手:1}", false, "法师"), HasSubstr("{射手:1} names nothing for the class 法师"));
}

// A screen left by a swipe or a long press has a way out; one where a drag only shows more to tap has none.
TEST_F(RunnerTest, TheWayOutTriesTheGesturesThatNoTapMakes) {
    const auto till = Show(R"(<Screen name="Till" active="false"/>)");
    const auto shop = Stage::Root().FindDescendant("Shop");
    const auto gesture = shop->Add<Gesture>();
    // The swipe changes the screen, but only by showing one more button that leads nowhere, so it
    // must not count as a way out.
    gesture->Then = [] { Stage::Root().FindDescendant("Secret")->SetActive(true); };
    EXPECT_THAT(Play("way-out", false), HasSubstr("no tap, swipe or long press leads out of Shop"));

    const auto leave = [&] {
        shop->SetActive(false);
        till->SetActive(true);
    };
    gesture->Then = leave;
    Play("way-out", true);
    EXPECT_TRUE(till->IsActiveInTree());

    // Brings back the Shop as it was at first, Secret hidden again after the first swipe showed
    // it.
    till->SetActive(false);
    shop->SetActive(true);
    shop->FindDescendant("Secret")->SetActive(false);
    // The swipe now does nothing, so that only the hold on "Yes" can lead out.
    gesture->Then = [] {};
    const auto hold = Named<Button>("Button")->Object().Add<Gesture>();
    hold->ByHolding = true;
    hold->Then = leave;
    Play("way-out", true);
    EXPECT_TRUE(till->IsActiveInTree());
}

// A bag that shows its pieces only in their tips, more of them than its list shows at once; wearing one takes it out.
TEST_F(RunnerTest, PickLooksThroughAListAndActsWhereTheSignsShow) {
    std::vector<std::string> bag = {"Old bow",    "Red sword", "New bow",   "Plain ring",
                                    "Cursed bow", "Far bow",   "Plain ring"};
    std::vector<std::string> worn;
    std::size_t looked = 0;
    std::string cells;
    // All cells read "?", so a piece can be told only by opening its tip.
    for (std::size_t i = 0; i < bag.size(); ++i) cells += R"(<Button name="Cell" text="?" size="800 150"/>)";
    const auto shop = Stage::Root().FindDescendant("Shop");
    shop->SetActive(false);
    Show(fmt::format(R"(<Screen name="Bag"><ScrollList name="List">{}</ScrollList></Screen>)", cells));
    const auto tip = Show(R"(<Screen name="Tip" active="false">
                               <Text name="Name" y="600"/><Image name="Skull" sprite="@kit/card" size="50"/>
                               <Button name="Wear" text="Wear" y="-300"/><Button name="Close" text="Close" y="-500"/>
                             </Screen>)");
    const auto list = Stage::Root().FindDescendant("List")->FindDescendant("Content");
    for (std::size_t i = 0; i < bag.size(); ++i) {
        // The index is copied because the loop variable is gone by the time of a click. The bag is
        // read at the click, so after a removal a cell shows the piece that has moved up into its
        // place.
        list->Child(i)->Get<Button>()->OnClick.Add([&, i] {
            looked = i;
            tip->SetActive(true);
            Named<Text>("Name")->SetText(bag[i]);
            Named<Image>("Skull")->Object().SetActive(bag[i].starts_with("Cursed"));
        });
    }
    Named<Button>("Close")->OnClick.Add([&] { tip->SetActive(false); });
    Named<Button>("Wear")->OnClick.Add([&] {
        worn.push_back(bag[looked]);
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(looked));
        // Runs after the erase, so the new size is the index of the last cell still shown: from 7
        // pieces to 6, it hides child 6.
        list->Child(bag.size())->SetActive(false);
        tip->SetActive(false);
    });

    // After the cells, the button that acts and the one that closes come the signs: "bow" must
    // show, "Old" and the sprite "card" must not. That rules out the old bow by its text and the
    // cursed one by its skull, and leaves two.
    const std::string output = Play("pick List/Cell[*] Tip/Wear Tip/Close bow -Old -@card", true);
    EXPECT_THAT(worn, testing::ElementsAre("New bow", "Far bow"));
    EXPECT_THAT(output, HasSubstr("picked 2 of List/Cell[*]"));
    EXPECT_FALSE(tip->IsActiveInTree());

    // A second piece of the same kind is passed over.
    EXPECT_THAT(Play("pick List/Cell[*] Tip/Wear Tip/Close ring", true), HasSubstr("picked 1 of"));
    EXPECT_THAT(worn, testing::ElementsAre("New bow", "Far bow", "Plain ring"));
    // A ring is still in the bag, so a tip can open; the missing close button then has to fail the
    // step.
    EXPECT_THAT(Play("pick List/Cell[*] Tip/Wear Tip/Nothing ring", false),
                HasSubstr("there is no object Tip/Nothing"));
}

TEST_F(RunnerTest, AMissingPictureFailsTheStep) {
    const CapturedLog quiet;
    // Asking for the sprite is enough; the result is not used and the handler itself throws
    // nothing.
    Named<Button>("Button")->OnClick.Add([] { FindAsset<Sprite>("kit/nothing"); });
    EXPECT_THAT(Play("tap \"Yes\"", false), HasSubstr("the content lacks kit/nothing"));
    // The missing picture counts against the play in which it was asked for, not against the next
    // one.
    Play("sleep 0", true);
}

TEST_F(RunnerTest, VirtualTimeDrivesTheDeviceClockAndWaitsForWork) {
    const auto start = DeviceClock::Ticks();
    // Atomic, as the worker writes it and the test's thread reads it while the worker may not have
    // been joined yet.
    std::atomic<std::int64_t> seenByWorker = 0;
    // The PendingWork is made in the capture, on this thread, before the worker starts. Made
    // inside the worker, it could come too late, and the script's 60 s might already be running.
    std::jthread worker([&, work = PendingWork()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        seenByWorker = DeviceClock::Ticks();
    });
    Play("sleep 60", true);
    // The worker slept for 30 ms of real time and still read the starting tick: virtual time stood
    // still for it.
    EXPECT_EQ(seenByWorker, start);
    EXPECT_EQ(DeviceClock::Ticks() - start, 60 * DeviceClock::kTicksPerSecond);

    // Never finishes while the test runs, so the play can only go on by giving up after the
    // timeout set here, 200 ms of real time.
    const PendingWork stuck;
    WorkTimeout = std::chrono::milliseconds(200);
    Play("sleep 600", true);
}

// Begun at any fraction of a second, virtual time keeps the fractions of every other run.
TEST(VirtualTime, BeginsOnAWholeSecondOfTheDeviceClock) {
    constexpr std::int64_t kSecond = DeviceClock::kTicksPerSecond;
    // Integer division drops the fraction: 7.37 s becomes 7 s.
    const std::int64_t second = DeviceClock::Ticks() / kSecond * kSecond;
    // The last case is one tick short of the next second, which rounding to the nearest would push
    // up to it.
    for (const std::int64_t fraction : {std::int64_t{0}, kSecond * 37 / 100, kSecond - 1}) {
        // Set before the Player is made, which takes its beginning from the clock as it finds it.
        DeviceClock::SetSource([=] { return second + fraction; });
        Player player;
        EXPECT_EQ(DeviceClock::Ticks(), second) << fraction;
        player.RunSeconds(0.5f);
        EXPECT_EQ(DeviceClock::Ticks(), second + kSecond / 2) << fraction;
    }
}

}  // namespace
}  // namespace playtest
