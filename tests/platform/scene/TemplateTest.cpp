/*
 * Checks that markup becomes objects and components with their fields, handlers and styles in
 * place, and that cloning gives independent copies. Small components declare their fields and
 * handlers by name, and the markup in the tests refers to them by those names. The tests build a
 * tree, turn knobs by calling their signals, and see what changed in the component that owns the
 * handler. The last test drives a signal directly, with no markup.
 */
#include "platform/scene/Template.h"

#include "platform/scene/Fields.h"
#include "platform/scene/Kit.h"
#include "tests/support/StageTest.h"

namespace platform {
namespace {

using testing::ElementsAre;

class Knob : public Component {
public:
    void Declare(Fields& fields) override { FIELDS(label, tint, onTurn); }

    std::string label;
    Color tint;
    Signal<int> onTurn;
};
REGISTER_COMPONENT(Knob);

class Radio : public Component {
public:
    void Declare(Fields& fields) override {
        // A field listed here must be bound if it is a reference: a Radio without a Dial is
        // refused. Lamps may stay empty.
        FIELDS(Dial, Station);
        OPTIONAL_FIELDS(Lamps);
        HANDLERS(Tune, SwitchOff);
    }

    Ref<Knob> Dial;
    std::vector<Ref<SceneObject>> Lamps;
    int Station = 0;
    // Keeps what Dial was during OnWake, which shows whether references were bound before the hook
    // ran rather than merely by the end of the build.
    bool BoundAtWake = false;

private:
    void OnWake() override { BoundAtWake = bool(Dial); }
    void Tune(int station) { Station = station; }
    void SwitchOff() { Object().DestroyNow(); }
};
REGISTER_COMPONENT(Radio);

// Declares a field that lies outside itself, in what it holds.
class Gauge : public Component {
public:
    void Declare(Fields& fields) override {
        // The address given here is on the heap, at no fixed distance from the component, so a
        // clone must ask its own Declare for it instead of reckoning from the original's.
        fields.Add("level", mHeld->Level);
        FIELDS(unit);
    }

    struct Held {
        float Level = 0;
    };
    // Made along with the component, since Declare dereferences it.
    std::unique_ptr<Held> mHeld = std::make_unique<Held>();
    std::string unit;
};
REGISTER_COMPONENT(Gauge);

using TemplateTest = StageTest;

TEST_F(TemplateTest, BindsFieldsAndHandlersAndClonesRemapThem) {
    // The markup is a raw string, so the label holds a backslash and an n, which reading turns
    // into a line break. The two knobs bound to Lamps are added in document order: preset is 0 and
    // off is 1.
    const auto object = Build(R"xml(
        <Radio Station="3">
          <Object><Knob bind="Dial" label="a\nb" onTurn="Tune"/></Object>
          <Knob name="preset" bind="Lamps" onTurn="Tune(88)"/>
          <Knob name="off" bind="Lamps" onTurn="SwitchOff"/>
        </Radio>)xml");
    const auto radio = object->Get<Radio>();
    EXPECT_TRUE(radio->BoundAtWake);
    EXPECT_EQ(radio->Dial->label, "a\nb");

    const auto copy = Clone(*radio);
    EXPECT_TRUE(copy->BoundAtWake);
    EXPECT_EQ(copy->Station, 3);
    EXPECT_TRUE(copy->Lamps[1]->IsUnder(copy->Object()));
    // Plain Tune receives the value the signal sends, here 7, while Tune(88) further down ignores
    // the 1 that is sent and passes its own 88.
    copy->Dial->onTurn(7);
    EXPECT_EQ(copy->Station, 7);

    // A clone of a part still calls the original's owner.
    radio->Lamps[0]->Clone()->Get<Knob>()->onTurn(1);
    EXPECT_EQ(radio->Station, 88);

    // SwitchOff takes no value, so the 0 is dropped. It destroys the copy's object while the
    // copy's own knob is still calling, and must leave the original alone.
    copy->Lamps[1]->Get<Knob>()->onTurn(0);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(radio);
}

TEST_F(TemplateTest, ACloneCopiesAFieldThatLiesOutsideItsOwnerIntoTheCopysOwn) {
    const auto gauge = Build(R"xml(<Gauge level="0.5" unit="bar"/>)xml")->Get<Gauge>();
    const auto copy = Clone(*gauge);
    EXPECT_EQ(copy->mHeld->Level, 0.5f);
    EXPECT_EQ(copy->unit, "bar");
    copy->mHeld->Level = 2;
    EXPECT_EQ(gauge->mHeld->Level, 0.5f);
}

TEST_F(TemplateTest, KitControlsUnfoldWithStylesParametersAndContent) {
    constexpr std::string_view kKit = R"(
        <Kit>
          <Color name="brass" value="#FF0000"/>
          <Style for="Knob" name="shiny" tint="brass 0.5" label="shiny"/>
          <Style for="Case" name="wide" width="300" caption="wide"/>
          <Control name="Case" caption="" onShut="">
            <Object width="100" height="40">
              <Knob name="lid" style="shiny" label="{caption}" onTurn="{onShut}" if="{onShut}"/>
              <Object name="inside"><Content/></Object>
            </Object>
          </Control>
        </Kit>)";
    // Has to come before Build, which looks up Case and the styles here.
    Kit::Shared().Add(Markup::Parse(kKit, "kit.xml"));
    const auto radio = Build(R"(
        <Case behaviour="Radio" style="wide" onShut="SwitchOff">
          <Case><Knob bind="Dial"/></Case>
        </Case>)");

    // The style's width replaces the control's 100, while the height, which the style does not
    // mention, stays 40.
    EXPECT_EQ(radio->Size(), Vec2(300, 40));
    // The inner Case is given no onShut, so the condition on its lid fails and the lid is left
    // out.
    EXPECT_FALSE(radio->Find("inside/Case/lid"));
    // Content goes to the inside of the Case that encloses it, once for each level. The knob has
    // no name and goes by what it is bound to.
    EXPECT_EQ(radio->Get<Radio>()->Dial->Object().FullPath(), "Case/inside/Case/inside/Dial");
    const auto lid = radio->Find("lid")->Get<Knob>();
    // The lid's own label wins over the one in its style, and its {caption} comes from the outer
    // Case's style.
    EXPECT_EQ(lid->label, "wide");
    EXPECT_EQ(lid->tint, Color(1, 0, 0, 0.5f));
    // The handler's name travels from onShut through the parameter to the lid's onTurn, and is
    // found on the Radio above it.
    lid->onTurn(0);
    EXPECT_FALSE(radio);
}

// One number stands for every axis; spaces around and between them do not count.
TEST_F(TemplateTest, ReadsAVectorOfOneNumberOrOneForEachAxis) {
    const auto object = Build(R"(<Object><Object size="30"/><Object size=" 10   20 " pos="1 2 3"/></Object>)");
    EXPECT_EQ(object->Child(0)->Size(), Vec2(30, 30));
    EXPECT_EQ(object->Child(1)->Size(), Vec2(10, 20));
    EXPECT_EQ(object->Child(1)->LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(TemplateTest, MistakesNameFileLineAndReason) {
    const std::pair<const char*, const char*> kCases[] = {
        {"<Nothing/>", "there is no element or behaviour Nothing"},
        {"<Knob colour='red'/>", "<Knob> has no field colour"},
        {"<Knob tint='reddish'/>", "\"reddish\" is not a colour"},
        {"<Knob tint='#FFD700 0.5 1'/>", "\"#FFD700 0.5 1\" is not a colour"},
        {"<Knob tint='#FFD700 half'/>", "\"half\" is not a number"},
        {"<Knob anchor='up'/>", "\"up\" is not an anchor"},
        {"<Knob size='1 2 3'/>", "\"1 2 3\" is not a vector"},
        {"<Knob size=' '/>", "\" \" is not a vector"},
        {"<Knob pos='1 x'/>", "\"x\" is not a number"},
        {"<Knob margin='1 2 3'/>", "\"1 2 3\" is not one, two or four numbers"},
        {"<Knob margin='1 2 3 4 5'/>", "\"1 2 3 4 5\" is not one, two or four numbers"},
        {"<Knob style='dull'/>", "<Knob> has no style dull"},
        {"<Knob bind='Dial'/>", "nothing above has a field Dial"},
        {"<Knob onTurn='Tune'/>", "nothing here or above has a handler Tune"},
        {"<Radio/>", "the field Dial of Radio is not bound"},
        {"<Radio Dial='nowhere'/>", "there is no object at nowhere"},
        {"<Radio Dial='.'/>", "Radio lacks the component that the field Dial needs"},
        {"<Include template='@none/such'/>", "\"@none/such\" is not the address of a loaded asset of the right kind"},
        {"<Knob></Radio>", "Start-end tags mismatch"},
    };
    for (const auto& [element, reason] : kCases) {
        // The element stands on the second line of the wrapper, hence the 2 in the message.
        EXPECT_THAT([&] { Build(fmt::format("<Object>\n{}\n</Object>", element)); },
                    testing::ThrowsMessage<MarkupError>(fmt::format("test.xml:2: {}", reason)));
    }
    // A failed build must leave nothing behind, not even the outer object that was sound.
    EXPECT_EQ(Stage::Root().ChildCount(), 0);
}

TEST(Signal, KeepsAHandlerOnceAndDropsItWithItsOwner) {
    // Static because a member function of a local class cannot use the enclosing function's
    // automatic variables.
    static std::vector<int> heard;
    struct Listener : Tracked {
        void Hear(int value) { heard.push_back(value); }
    };
    Signal<int> signal;
    auto first = std::make_unique<Listener>();
    Listener second;
    signal.Add([&] { first.reset(); });
    signal.Add(first.get(), &Listener::Hear);
    signal.Add(&second, &Listener::Hear);
    signal.Add(&second, &Listener::Hear);
    // The first handler destroys first while the signal is calling, so first's own handler must be
    // skipped. The one on second was added twice but is heard once.
    signal(1);
    signal.Remove({&second, &Listener::Hear});
    signal(2);
    EXPECT_THAT(heard, ElementsAre(1));
}

}  // namespace
}  // namespace platform
