/*
 * Drives the controls through simulated pointer, key and text input and checks which handlers run,
 * in which order. Markup names handlers of the Listening and Closing components, which write what
 * they hear to one shared list; ShowScreen empties that list and Heard takes its contents, so each
 * check sees only what came since the last. Several tests destroy a control from inside its own
 * callback, and there the exact list also proves that nothing ran twice or too late.
 */
#include "platform/animation/Tween.h"
#include "platform/device/Device.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/support/UiTest.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Action = PointerInput::Action;

constexpr Vec2 kMiddle(540, 960);

// Lives outside the components because the tests read it after the component that wrote to it has
// been destroyed.
std::vector<std::string> gHeard;

class Listening : public Component {
public:
    // Makes the methods known by name to attributes such as onClick. "Note(down)" passes the given
    // word, while a bare "Note" receives the event's own value as text, such as "false" or "2".
    void Declare(Fields& fields) override { HANDLERS(Note, Quit); }

private:
    void Note(const std::string& what) { gHeard.push_back(what); }
    // The name is read after the destruction on purpose: a component and its object must stay
    // readable until the running handler returns.
    void Quit() {
        Object().DestroyNow();
        gHeard.push_back(Object().Name() + " quit");
    }
};
REGISTER_COMPONENT(Listening);

// Once clicked, it closes itself in one of several ways, with a tween and a routine of its own still under way.
class Closing : public Component {
public:
    // Not owned. The test sets it before the click, and only CloseInHandler uses it.
    Signal<>* Event = nullptr;

    void Declare(Fields& fields) override { HANDLERS(Close, CloseInTween, CloseInRoutine, CloseInHandler); }

    // Public so that a component on another object can host it too. That copy outlives this
    // component, finds IsAlive false after its second, and still has to be able to read mFarewell.
    Routine WaitForAnswer() {
        co_await Seconds{1};
        gHeard.push_back(IsAlive() ? "still open" : mFarewell);
    }

private:
    // Both the tween and the routine would finish after one second. They belong to this object and
    // must end with it, or more than the two expected lines would be heard.
    void OnStart() override {
        Tween::Rotate(Object(), {0, 0, 5}, 1).OnComplete({this, &Closing::Close});
        StartRoutine(WaitForAnswer());
    }

    // Reads a member after the object is destroyed, which each way of closing has to allow.
    void Close() {
        Object().DestroyNow();
        gHeard.push_back(mFarewell);
    }
    void CloseInTween() { Tween::After(Object(), 0.1f, {this, &Closing::Close}); }
    // Destroying the host does not cut Close short, but the routine must not be resumed from the
    // wait that follows, so "went on" is never expected.
    Routine CloseInRoutine() {
        co_await NextFrame{};
        Close();
        co_await NextFrame{};
        gHeard.push_back("went on");
    }
    // The first call destroys the listener while the signal is calling it. The second must skip
    // it, or "closed" would be heard once more.
    void CloseInHandler() {
        Event->Add(this, &Closing::Close);
        (*Event)();
        (*Event)();
    }

    std::string mFarewell = "closed";
};
REGISTER_COMPONENT(Closing);

class ControlsTest : public UiTest {
protected:
    Ref<SceneObject> ShowScreen(std::string_view children) {
        gHeard.clear();
        return Show(fmt::format(R"(<Screen behaviour="Listening">{}</Screen>)", children));
    }
    // Leaves the list empty, so a later IsEmpty check speaks only of what happened in between.
    static std::vector<std::string> Heard() { return std::exchange(gHeard, {}); }
    void Press(Key key) { Send(KeyInput{key}); }
};

// The x in the delimiter is needed because the text itself contains a bracket followed by a quote,
// which would end a plain raw string.
constexpr std::string_view kButton =
    R"x(<Button text="Go" onDown="Note(down)" onUp="Note(up)" onClick="Note(click)"/>)x";

TEST_F(ControlsTest, AClickIsAPressAndAReleaseOnTheButton) {
    const auto button = ShowScreen(kButton)->Find("Button");
    Send(PointerInput{Action::Down, kMiddle});
    EXPECT_TRUE(Pointer::WentDown());
    EXPECT_LT(button->LocalScale().x, 1);
    Send(PointerInput{Action::Up, kMiddle});
    EXPECT_FALSE(Pointer::WentDown());
    EXPECT_EQ(button->LocalScale().x, 1);
    EXPECT_THAT(Heard(), ElementsAre("down", "up", "click"));

    // The button shrinks away from under a press at its very edge.
    TapAt(kMiddle + Vec2(139, 0));
    EXPECT_THAT(Heard(), ElementsAre("down", "up", "click"));

    // A release away from the button still ends the press with "up" but makes no click.
    DragBetween(kMiddle, kMiddle + Vec2(0, 300));
    EXPECT_THAT(Heard(), ElementsAre("down", "up"));
}

TEST_F(ControlsTest, ASecondFingerIsIgnored) {
    ShowScreen(kButton);
    // The first finger goes down beside the button and stays there, so the second, with id 1, must
    // not press what it touches.
    Send(PointerInput{Action::Down, Vec2(10)});
    Send(PointerInput{Action::Down, kMiddle, 1});
    Send(PointerInput{Action::Up, kMiddle, 1});
    Send(PointerInput{Action::Up, Vec2(10)});
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(ControlsTest, AButtonThatIsHiddenWhileHeldIsReleased) {
    const auto screen = ShowScreen(kButton);
    Send(PointerInput{Action::Down, kMiddle});
    // Hiding the button ends the press at once or at the release: "up" is heard and the scale
    // restored, but there is no click.
    screen->SetActive(false);
    Send(PointerInput{Action::Up, kMiddle});
    EXPECT_THAT(Heard(), ElementsAre("down", "up"));
    EXPECT_EQ(screen->Find("Button")->LocalScale().x, 1);
}

TEST_F(ControlsTest, AGreyButtonSwallowsTheClick) {
    // The area behind the button would note "behind" if the disabled button let the tap through.
    ShowScreen(fmt::format(R"x(<HitArea anchor="stretch" onClick="Note(behind)">{}</HitArea>)x", kButton));
    Named<Button>("Button")->SetInteractable(false);
    Tap("\"Go\"");
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_EQ(Named<Text>("Text")->GetMaterial()->GetEffect(), Effect::Gray);

    // The copy is made while the button is grey. Enabling it has to bring back the absence of a
    // material, not the grey one it was cloned with.
    const auto copy = Clone(*Named<Button>("Button"));
    copy->SetInteractable(true);
    EXPECT_EQ(copy->Object().GetInChildren<Text>()->GetMaterial(), nullptr);
}

TEST_F(ControlsTest, AScreenMayDestroyItselfFromAnyOfItsControls) {
    // Each control is paired with the least input that fires its handler. Tapping the second tab
    // turns the first one off, and it is the first whose handler quits. The button with two
    // handlers must quit on the press and never reach its click. The list needs no input, as it
    // reports its scroll position by itself.
    const std::pair<std::string_view, std::function<void()>> cases[] = {
        {R"(<Button name="It" onClick="Quit"/>)", [&] { Tap("It"); }},
        {R"(<Button name="It" onDown="Quit" onClick="Quit"/>)", [&] { Tap("It"); }},
        {R"(<Tabs><Tab on="true" onChange="Quit"/><Tab name="It"/></Tabs>)", [&] { Tap("It"); }},
        {R"(<Slider name="It" value="0.5" onChange="Quit"/>)", [&] { Drag("It", {200, 0}); }},
        {R"(<InputField name="It" onChange="Quit"/>)", [&] { Type("It", "x"); }},
        {R"(<InputField name="It" onEndEdit="Quit"/>)", [&] { Tap("It"), Press(Key::Enter); }},
        {R"(<Dropdown name="It" options="a|b" onChange="Quit"/>)", [&] { Tap("It"), Tap("\"b\""); }},
        {R"(<ScrollList onScroll="Quit"/>)", [] {}},
    };
    for (const auto& [control, use] : cases) {
        SCOPED_TRACE(control);
        const auto screen = ShowScreen(control);
        use();
        // Frames run after the destruction so that anything still queued for the control would
        // show up as a second line.
        RunFrames(2);
        EXPECT_FALSE(screen);
        EXPECT_THAT(Heard(), ElementsAre("Screen quit"));
        // A field destroyed in the middle of editing must also let go of the text input.
        EXPECT_FALSE(RawInput::TextArea());
    }
}

TEST_F(ControlsTest, AScreenMayCloseFromItsClickTweenRoutineOrHandlerWhileItIsAwaited) {
    for (const std::string_view way : {"Close", "CloseInTween", "CloseInRoutine", "CloseInHandler"}) {
        Signal<> event;
        const auto screen = ShowScreen(fmt::format(R"(<Dialog behaviour="Closing" onClose="{}"/>)", way));
        const auto closing = screen->GetInChildren<Closing>();
        closing->Event = &event;
        // The host is the screen, which stays open, so this routine goes on after the dialog is
        // gone.
        screen->Get<Listening>()->StartRoutine(closing->WaitForAnswer());
        Tap("Dialog/Close");
        RunSeconds(2);
        EXPECT_FALSE(closing) << way;
        // Once from the closing itself, and once from the routine that is hosted elsewhere.
        EXPECT_THAT(Heard(), ElementsAre("closed", "closed")) << way;
    }
}

TEST_F(ControlsTest, OneTabIsOnAtATime) {
    ShowScreen(R"(<Tabs onSelect="Note"><Tab text="A" on="true" onChange="Note"/><Tab name="B" text="B"/></Tabs>)");
    // Tapping the tab that is already on changes nothing, since one has to stay on.
    Tap("\"A\"");
    EXPECT_THAT(Heard(), IsEmpty());
    Tap("\"B\"");
    // The tab that goes off reports first, then the group reports the new index.
    EXPECT_THAT(Heard(), ElementsAre("false", "1"));

    Named<Toggle>("Tab")->SetOn(true);
    EXPECT_THAT(Heard(), ElementsAre("true", "0"));
    // The silent selection still switches the tabs, but neither the toggles nor the group may
    // report it.
    Named<ToggleGroup>("Tabs")->Select(1, Notify::No);
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_FALSE(Named<Toggle>("Tab")->IsOn());
}

TEST_F(ControlsTest, ASliderReportsEachChangeOfItsWholeValue) {
    ShowScreen(R"(<Slider max="10" wholeNumbers="true" onChange="Note"/>)");
    const auto slider = Named<Slider>("Slider");
    // 3.4 rounds to 3, and 2.9 rounds to the same 3 and is not reported again. 99 is held to the
    // maximum of 10, and NAN becomes 0. The tap in the middle then gives 5, which the new range
    // cuts to 4.
    for (const float value : {3.4f, 2.9f, 99.0f, NAN}) slider->SetValue(value);
    Tap("Slider");
    slider->SetRange(0, 4);
    EXPECT_THAT(Heard(), ElementsAre("3", "10", "0", "5", "4"));

    Drag("Slider", {-900, 0});
    EXPECT_EQ(slider->Value(), 0);
}

TEST_F(ControlsTest, AnInputFieldKeepsOnlyWhatItAllows) {
    // An emoji counts as two towards the limit: "a" and one emoji make 3, and the second is
    // dropped whole rather than split. A minus is kept only in front. Tags stay as typed text, a
    // single-line field drops breaks and tabs, and a multiline one turns "\r\n" into "\n".
    const std::array<std::string_view, 3> cases[] = {
        {R"(limit="3")", "余烬之路", "余烬之"},
        {R"(limit="3")", "a😀😀", "a😀"},
        {R"(kind="digits")", "-1a2", "12"},
        {R"(kind="integer")", "-1-2.", "-12"},
        {"", "<b>a\nb\t", "<b>ab"},
        {R"(style="multiline")", "a\r\nb", "a\nb"},
    };
    for (const auto& [attributes, pasted, kept] : cases) {
        const auto field = Show(fmt::format("<InputField {}/>", attributes));
        Device::SetClipboardText(pasted);
        Tap("InputField");
        Send(KeyInput{.Pressed = Key::V, .Control = true});
        EXPECT_EQ(field->Get<InputField>()->GetText(), kept);
        EXPECT_TRUE(Sees(kept)) << kept;
        field->DestroyNow();
    }
}

TEST_F(ControlsTest, ACompositionIsShownAtTheCaretButIsNotYetText) {
    ShowScreen(R"x(<InputField text="余路" onChange="Note" onEndEdit="Note(end)" onSubmit="Note(submit)"/>)x");
    Tap("InputField");
    EXPECT_TRUE(RawInput::TextArea());
    Press(Key::Left);
    Send(TextInput{"jin", true});
    // While a composition is open this key must leave the field's own text alone, so 余 stays.
    Press(Key::Backspace);
    EXPECT_TRUE(Sees("余jin路"));
    EXPECT_THAT(Heard(), IsEmpty());

    // The committed text replaces "jin" at the caret and counts as one change. Backspace then
    // takes 之 before the caret and Delete takes 路 after it.
    Send(TextInput{"烬之"});
    Press(Key::Backspace);
    Press(Key::Delete);
    Press(Key::Enter);
    EXPECT_THAT(Heard(), ElementsAre("余烬之路", "余烬路", "余烬", "end", "submit"));
    EXPECT_FALSE(RawInput::TextArea());
}

TEST_F(ControlsTest, APasswordIsMaskedAndItsCaretStaysInSight) {
    const auto field = Show(R"(<InputField kind="password" placeholder="Password" width="300"/>)");
    // Sixty characters are far wider than the field, so its content has to shift for the caret to
    // remain inside.
    Type("\"Password\"", std::string(60, 'x'));
    EXPECT_FALSE(Sees("x") || Sees("Password"));
    EXPECT_TRUE(ContainsScreenPoint(*field, field->FindDescendant("Caret")->Position()));
}

TEST_F(ControlsTest, ADropdownOpensWhereThereIsRoomAndClosesOnAClickBesideIt) {
    ShowScreen(fmt::format(R"({}<Dropdown anchor="bottom" options="a | b | c" onChange="Note"/>)", kButton));
    Tap("Dropdown");
    // The control sits at the bottom edge, so "c" can only be tapped if the list opens upwards.
    // The blanks around the options are trimmed, and the index 2 is reported.
    Tap("\"c\"");
    EXPECT_THAT(Heard(), ElementsAre("2"));

    Tap("Dropdown");
    // The tap lands on the button, yet it only closes the list: the button hears nothing.
    TapAt(kMiddle);
    EXPECT_FALSE(Named<Dropdown>("Dropdown")->IsOpen());
    EXPECT_THAT(Heard(), IsEmpty());
    // The chosen index 2 no longer exists, and the caption must fall back to an option that does.
    Named<Dropdown>("Dropdown")->SetOptions({"x"});
    EXPECT_TRUE(Sees("x"));
}

}  // namespace
}  // namespace platform
