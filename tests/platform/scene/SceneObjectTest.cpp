/*
 * Checks the life of scene objects: the order of component hooks, delayed and immediate
 * destruction, placement under moving parents, and the change of scene. Recorder components write
 * their hooks to one global list, which the tests compare with the expected sequence after
 * changing the tree or running frames. Placement tests build objects from markup and compare world
 * positions worked out by hand.
 */
#include "platform/scene/SceneObject.h"

#include "platform/routines/Time.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/StageTest.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> gHooks;
// Empties the list as it returns it, so an expectation that takes the hooks sees just those since
// the last take.
std::vector<std::string> TakeHooks() { return std::exchange(gHooks, {}); }

class Recorder : public Component {
public:
    std::function<void()> InUpdate;

private:
    void Note(std::string_view hook) { gHooks.push_back(fmt::format("{} {}", Object().Name(), hook)); }
    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    // A recorder given an InUpdate runs that in place of noting "update", so its updates leave no
    // trace in the list.
    void OnUpdate() override { InUpdate ? InUpdate() : Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class SceneObjectTest : public StageTest {
protected:
    SceneObjectTest() { gHooks.clear(); }
};

// Serves Vec2 and Vec3 alike, and allows for the rounding that rotations and matrix products
// bring.
MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 1e-3f; }

TEST_F(SceneObjectTest, HooksFollowActivityThroughAncestors) {
    const auto parent = SceneObject::Create("parent");
    parent->SetActive(false);
    const auto child = SceneObject::Create("a", parent);
    child->Add<Recorder>();
    RunFrames();
    EXPECT_THAT(TakeHooks(), IsEmpty());

    parent->SetActive(true);
    // Wake and enable run inside SetActive itself; start waits for the next frame, just before the
    // first update.
    EXPECT_THAT(TakeHooks(), ElementsAre("a wake", "a enable"));
    RunFrames();
    EXPECT_THAT(TakeHooks(), ElementsAre("a start", "a update", "a late"));

    parent->SetActive(false);
    // IsActive tells the object's own flag, which an inactive parent leaves alone. Moving the
    // child out from under that parent therefore enables it again, with no second wake or start.
    EXPECT_TRUE(child->IsActive());
    child->SetParent(nullptr);
    RunFrames();
    child->DestroyNow();
    EXPECT_THAT(TakeHooks(), ElementsAre("a disable", "a enable", "a update", "a late", "a disable", "a destroy"));

    SceneObject::Create("never active", parent)->Add<Recorder>();
    parent->DestroyNow();
    // An object that was never active in the tree gets no wake, and so no disable either, but is
    // still told of its destruction.
    EXPECT_THAT(TakeHooks(), ElementsAre("never active destroy"));
}

TEST_F(SceneObjectTest, DestructionWaitsForItsTimeAndKillsReferences) {
    const auto soon = SceneObject::Create("soon");
    const auto later = SceneObject::Create("later");
    const auto recorder = soon->Add<Recorder>();
    soon->Destroy();
    later->Destroy(0.5f);
    // Whole until the frame's end, but known to go then; the other not before its time.
    EXPECT_TRUE(soon);
    EXPECT_TRUE(soon->GoesAtFrameEnd());
    EXPECT_FALSE(later->GoesAtFrameEnd());
    RunFrames();
    EXPECT_FALSE(soon || recorder);
    EXPECT_THROW(recorder->SetEnabled(false), std::logic_error);

    // The delay counts scaled time: a second at scale zero brings the end no nearer. After that
    // 0.4 s leaves the object alive, and 0.2 s more takes it past its 0.5 s.
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_TRUE(later);
    EXPECT_FALSE(later->GoesAtFrameEnd());
    Time::SetScale(1);
    RunSeconds(0.4f);
    EXPECT_TRUE(later && !later->GoesAtFrameEnd());
    RunSeconds(0.2f);
    EXPECT_FALSE(later);
}

TEST_F(SceneObjectTest, AnUpdateMayDestroyAnythingOrThrow) {
    const auto first = SceneObject::Create("first");
    const auto second = SceneObject::Create("second");
    // The lambda lives in the very component it destroys, so that component has to stay in memory
    // until the call returns. The last line then throws, since first is destroyed, and that is the
    // one script error counted below.
    first->Add<Recorder>()->InUpdate = [&] {
        second->DestroyNow();
        first->DestroyNow();
        first->Name();
    };
    second->Add<Recorder>();
    SceneObject::Create("third")->Add<Recorder>();

    const CapturedLog log;
    RunFrames();
    // The third object still updates, so neither the exception nor the two destructions may cut
    // the frame's round of updates short.
    EXPECT_THAT(gHooks, testing::Contains("third update"));
    EXPECT_THAT(gHooks, testing::Not(testing::Contains("second update")));
    EXPECT_EQ(TakeScriptErrorCount(), 1);
    EXPECT_THAT(log.Text(), testing::HasSubstr("use of a destroyed SceneObject"));
}

TEST_F(SceneObjectTest, AnchorsFollowTheParent) {
    const auto panel = Build(R"(
        <Object size="400 200" pivot="0 0">
          <Object name="fill" anchor="stretch" margin="10 20 30 40"/>
          <Object name="corner" anchor="top-right" size="50" margin="8"/>
        </Object>)");
    const auto fill = panel->Find("fill");
    // Margins run top, right, bottom, left, with y pointing up: the width is 400 - 20 - 40 = 340,
    // the height 200 - 10 - 30 = 160, and the lower left corner lies at (40, 30).
    EXPECT_EQ(fill->Size(), Vec2(340, 160));
    EXPECT_THAT(fill->ToWorld(Vec3(fill->LocalRect().Min, 0)), IsNear(Vec3(40, 30, 0)));
    // The position is that of the object's own top right corner, 8 in from the panel's: 400 - 8
    // and 200 - 8.
    EXPECT_THAT(panel->Find("corner")->Position(), IsNear(Vec3(392, 192, 0)));

    panel->SetSize({800, 100});
    EXPECT_EQ(fill->Size(), Vec2(740, 60));
    EXPECT_THAT(fill->Find("../corner")->Position(), IsNear(Vec3(792, 92, 0)));
}

// Matrices are made when asked for, from the parent's: each must follow every move above it, however late it is asked
// and in whatever order the family is asked.
TEST_F(SceneObjectTest, AWorldPlaceFollowsEachMoveAboveItWhenAskedLater) {
    const auto top = Build(R"(
        <Object pos="10 0">
          <Object name="middle" pos="0 5"><Object name="low" pos="1 1"/></Object>
          <Object name="other" pos="100 0"/>
        </Object>)");
    const auto middle = top->Find("middle");
    const auto low = top->Find("middle/low");
    EXPECT_THAT(low->Position(), IsNear(Vec3(11, 6, 0)));

    top->SetAnchoredPosition({20, 0});
    EXPECT_THAT(low->Position(), IsNear(Vec3(21, 6, 0)));
    // Two changes above low with no question between them. Its offset (1, 1) is doubled by
    // middle's scale, giving 30 + 2 and 5 + 2.
    middle->SetLocalScale(2);
    top->SetAnchoredPosition({30, 0});
    EXPECT_THAT(middle->Position(), IsNear(Vec3(30, 5, 0)));
    EXPECT_THAT(low->Position(), IsNear(Vec3(32, 7, 0)));

    // A move of a sibling's, or of the object's own, is no move above the other.
    top->Find("other")->SetAnchoredPosition({0, 50});
    low->SetAnchoredPosition({2, 2});
    EXPECT_THAT(low->Position(), IsNear(Vec3(34, 9, 0)));
    EXPECT_THAT(top->Find("other")->Position(), IsNear(Vec3(30, 50, 0)));

    // Without Keep::WorldPlace the local place (2, 2) is kept, now counted from other at (30, 50).
    low->SetParent(top->Find("other"));
    EXPECT_THAT(low->Position(), IsNear(Vec3(32, 52, 0)));
    top->SetLocalRotation({0, 0, 90});
    // Within top, low lies at (0, 50) + (2, 2) = (2, 52). A quarter turn makes that (-52, 2), and
    // top's own (30, 0) brings it to (-22, 2).
    EXPECT_THAT(low->Position(), IsNear(Vec3(-22, 2, 0)));
}

TEST_F(SceneObjectTest, ReparentingCanKeepTheWorldPlace) {
    // A hard parent: the zero z scale leaves its matrix without an inverse, and the negative x
    // scale mirrors it. The object must still keep its place, its angle and a scale of one in x
    // and y.
    const auto parent = Build(R"(<Object pos="100 50" scale="-2 2 0" rotation="0 180 30"/>)");
    const auto object = Build(R"(<Object pos="7 9 3" angle="10"/>)");
    object->SetParent(parent, Keep::WorldPlace);
    EXPECT_THAT(object->Position(), IsNear(Vec3(7, 9, 3)));
    EXPECT_THAT(object->Rotation(), IsNear(Vec3(0, 0, 10)));
    EXPECT_THAT(Vec2(object->WorldScale()), IsNear(Vec2(1)));
    EXPECT_THAT(object->ToLocal(object->ToWorld({1, 2, 3})), IsNear(Vec3(1, 2, 3)));
    // Would make the parent a child of its own child, so the tree must refuse it.
    EXPECT_THROW(parent->SetParent(object), std::logic_error);
}

TEST_F(SceneObjectTest, ASceneReplacesAllButTheKeptRoots) {
    SetAssetResolver([](std::string_view) {
        return std::make_shared<Template>(
            R"(<Scene><Object name="sky"/><Object name="hidden" active="false"/></Scene>)", "");
    });
    const auto old = SceneObject::Create("old");
    SceneObject::Create("kept")->KeepAcrossScenes();

    // The call alone replaces nothing, as old is still there after it; the change comes while
    // frames run. The resolver must stay set until then.
    const RoutineHandle load = Stage::LoadSceneInBackground("Field");
    EXPECT_TRUE(old);
    RunFrames();
    SetAssetResolver(nullptr);
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(Stage::SceneName(), "Field");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Stage::Root().Find("kept"));
    EXPECT_TRUE(Stage::Root().Find("sky")->IsActiveInTree());
    EXPECT_FALSE(Stage::Root().Find("hidden")->IsActive());
}

}  // namespace
}  // namespace platform
