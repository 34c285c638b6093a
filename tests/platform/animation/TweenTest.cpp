/*
 * Runs tweens and sequences on one object and compares its position, its scale and the order of
 * callbacks as RunSeconds moves the time on. A tween belongs to its object and ends with it.
 */
#include "platform/animation/Tween.h"

#include "tests/support/StageTest.h"

namespace platform {
namespace {

class TweenTest : public StageTest {
protected:
    float X() const { return mObject->LocalPosition().x; }

    Ref<SceneObject> mObject = SceneObject::Create("object");
};

TEST_F(TweenTest, StartsFromWhereTheDelayLeftItAndEndsExactlyOnTheTarget) {
    int completions = 0;
    const Tween tween = Tween::MoveLocal(*mObject, {0.1f, 0, 0}, 1);
    tween.SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
    RunSeconds(0.4f);
    // Moved while the delay still runs, so the start is 1000 and not 0. At 1.0 seconds half of the
    // motion is done, which gives about 500.
    mObject->SetLocalPosition({1000, 0, 0});
    RunSeconds(0.6f);
    EXPECT_NEAR(X(), 500, 1);

    tween.Pause();
    RunSeconds(1);
    EXPECT_NEAR(X(), 500, 1);
    tween.Play();
    RunSeconds(1);
    tween.Complete();
    // The end must be the target itself, not a sum of steps close to it. Complete on a finished
    // tween does not call OnComplete again.
    EXPECT_EQ(X(), 0.1f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ALoopingSequenceSkipsNoStep) {
    std::string order;
    // The joined scale runs beside the move and is the longer one, so a round takes 0.3 + 0.1 =
    // 0.4 seconds. At 0.75 the second round has begun but not ended.
    Tween::Sequence(*mObject)
        .AppendCallback([&] { order += "a"; })
        .Append(Tween::MoveLocal(*mObject, {10, 0, 0}, 0.1f))
        .Join(Tween::Scale(*mObject, Vec3(2), 0.3f))
        .AppendInterval(0.1f)
        .AppendCallback([&] { order += fmt::format("{}:{} ", X(), mObject->LocalScale().x); })
        .SetLoops(2)
        .OnComplete([&] { order += "end"; });
    RunSeconds(0.75f);
    EXPECT_EQ(order, "a10:2 a");
    RunSeconds(0.1f);
    EXPECT_EQ(order, "a10:2 a10:2 end");
}

TEST_F(TweenTest, YoyoComesBack) {
    // Each way counts as one loop of 0.5 seconds, so two loops end at the start after 1.0.
    Tween::MoveLocal(*mObject, {10, 0, 0}, 0.5f).SetLoops(2, Tween::Loop::Yoyo);
    RunSeconds(0.5f);
    EXPECT_NEAR(X(), 10, 0.1f);
    RunSeconds(0.6f);
    EXPECT_EQ(X(), 0);
}

TEST_F(TweenTest, DiesWithItsObjectEvenFromItsOwnCallback) {
    const auto fail = [] { FAIL() << "outlived its object"; };
    // The first callback destroys the object while its sequence is being run; neither the next
    // callback nor the completion may follow.
    Tween::Sequence(*mObject).AppendCallback([&] { mObject->DestroyNow(); }).AppendCallback(fail).OnComplete(fail);
    const Tween other = Tween::Scale(*mObject, Vec3(2), 0.1f).OnComplete(fail);
    RunSeconds(0.5f);
    EXPECT_TRUE(other.IsDone());
}

}  // namespace
}  // namespace platform
