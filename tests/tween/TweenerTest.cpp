/*
 * Checks the easing curves as plain functions, then the tweens as they run on scene objects in a
 * real engine. Each test starts a tween, steps the engine by seconds or frames, and compares the
 * object with where it should be. Frames last 1/60 s, so a tween of one second ends on frame 60.
 * End positions are compared exactly, because a finished tween must land on its target and not
 * merely near it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Tweener.h"
#include "tests/support/TestEngine.h"

using platform::BehaviourOf;
using platform::Ease;
using platform::EaseProgress;
using platform::Routine;
using platform::SceneObject;
using platform::Tweener;
using platform::Tweens;
using platform::Vec3;
using platform::Wait;

namespace {

struct CurveCase {
    Ease ease;
    float t;
    float progress;
};

class EaseCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EaseCurveTest, FollowsTheNamedCurve) {
    EXPECT_NEAR(EaseProgress(GetParam().ease, GetParam().t), GetParam().progress, 1e-4);
}

// Reference values of the standard curves: out-expo 1 - 2^(-10t); the elastic curves with
// period 0.3, mirrored for ease-in.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurveTest,
    ::testing::Values(CurveCase{Ease::OutExpo, 0, 0}, CurveCase{Ease::OutExpo, 0.1f, 0.5f},
                      CurveCase{Ease::OutExpo, 0.5f, 0.96875f}, CurveCase{Ease::OutExpo, 1, 1},
                      CurveCase{Ease::OutElastic, 0, 0}, CurveCase{Ease::OutElastic, 1, 1},
                      CurveCase{Ease::OutElastic, 0.075f, 1},
                      CurveCase{Ease::OutElastic, 0.15f, 1.353553f},
                      CurveCase{Ease::InElastic, 0, 0}, CurveCase{Ease::InElastic, 1, 1},
                      CurveCase{Ease::InElastic, 0.85f, -0.353553f},
                      CurveCase{Ease::Linear, 0.25f, 0.25f}));

// The samples include the reference points of the table above: step 15 gives about 1.354 for
// ease-out and step 85 about -0.354 for ease-in, both well past the limits checked.
TEST(EaseCurve, ElasticCurvesOvershoot) {
    float highest = 0;
    float lowest = 0;
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, EaseProgress(Ease::OutElastic, i / 100.0f));
        lowest = std::min(lowest, EaseProgress(Ease::InElastic, i / 100.0f));
    }
    EXPECT_GT(highest, 1.2f);  // springs past the target
    EXPECT_LT(lowest, -0.2f);  // winds up below the start
}

// GoogleTest builds a new fixture for each test, so every test has its own engine, clock and
// tweens.
class TweenerTest : public ::testing::Test {
protected:
    SceneObject& Make() { return engine->CreateObject("Thing"); }
    Tweener& tweens() { return *engine->System<Tweener>(); }
    TestEngine engine;
};

TEST_F(TweenerTest, MoveAndScaleReachTheirTargetsExactlyOnTime) {
    SceneObject& thing = Make();
    tweens().MoveTo(thing, {7, 5, -5}, 1.0f);
    tweens().ScaleTo(thing, Vec3::All(0.01f), 1.0f);
    engine->RunFor(0.5);
    // Half way through, out-expo has already covered 0.96875 of the path, so x is about 6.78 and
    // not 3.5.
    EXPECT_NEAR(thing.Position().x, 7 * EaseProgress(Ease::OutExpo, 0.5f), 1e-3);
    // A move and a scale on one object run side by side and count separately; both are gone from
    // the count once they finish.
    EXPECT_EQ(tweens().CountOn(thing), 2);
    engine->RunFor(0.5);
    EXPECT_EQ(thing.Position(), (Vec3{7, 5, -5}));
    EXPECT_EQ(thing.LocalScale(), Vec3::All(0.01f));
    EXPECT_EQ(tweens().CountOn(thing), 0);
}

TEST_F(TweenerTest, ScaleFromStartsSmallAndReturnsToTheScaleItHad) {
    SceneObject& thing = Make();
    thing.SetLocalScale({0.6f, 0.6f, 0.6f});
    // The scale the object has at this call becomes the end of the tween, so it must be set
    // beforehand. The start value applies at once, before a frame has run.
    tweens().ScaleFrom(thing, Vec3::Zero(), 0.2f);
    EXPECT_EQ(thing.LocalScale(), Vec3::Zero());
    engine->RunFor(0.2);
    EXPECT_EQ(thing.LocalScale(), Vec3::All(0.6f));
}

TEST_F(TweenerTest, FullTurnsAreRelativeAndRotateFromEndsAtTheCurrentAngle) {
    SceneObject& thing = Make();
    thing.SetLocalRotation(30);
    tweens().RotateBy(thing, -360, 1.0f);
    engine->RunFor(0.5);
    EXPECT_LT(thing.LocalRotation(), 0);  // it really turns, not a no-op to the same angle
    engine->RunFor(0.5);
    // The angle is kept unwrapped: 30 - 360 = -330, although that points the same way as 30.
    EXPECT_FLOAT_EQ(thing.LocalRotation(), -330);
    tweens().RotateFrom(thing, 135, 1.5f);
    EXPECT_FLOAT_EQ(thing.LocalRotation(), 135);
    engine->RunFor(1.5);
    EXPECT_FLOAT_EQ(thing.LocalRotation(), -330);
}

TEST_F(TweenerTest, ShakeMovesAndEndsWhereItStarted) {
    SceneObject& thing = Make();
    thing.SetPosition({1, 2, -5});
    tweens().Shake(thing, {0.2f, 0.1f, 0}, 1.0f);
    float furthest = 0;
    // Runs 59 of the 60 frames, so the limits are checked while the shake is still going; the
    // single frame after the loop completes it.
    for (int i = 0; i < 59; ++i) {
        engine->RunFrames(1);
        furthest = std::max(furthest, std::fabs(thing.Position().x - 1));
        EXPECT_LE(std::fabs(thing.Position().x - 1), 0.2f + 1e-5);
        EXPECT_LE(std::fabs(thing.Position().y - 2), 0.1f + 1e-5);
    }
    // Without this a shake that did not move the object at all would pass.
    EXPECT_GT(furthest, 0.05f);
    engine->RunFrames(1);
    EXPECT_EQ(thing.Position(), (Vec3{1, 2, -5}));
}

TEST_F(TweenerTest, TweensStandStillWhileTheTimeScaleIsZero) {
    SceneObject& thing = Make();
    tweens().MoveTo(thing, {10, 0, 0}, 1.0f);
    engine->RunFor(0.1);
    const float x = thing.Position().x;
    engine->Time().gameTimeScale = 0;
    // Two seconds of frames, more than the 0.9 s the tween has left, so one that ignored the time
    // scale would have reached 10.
    engine->RunFrames(120);
    EXPECT_EQ(thing.Position().x, x);
}

TEST_F(TweenerTest, StopAllLeavesTheObjectWhereItIs) {
    SceneObject& thing = Make();
    tweens().MoveTo(thing, {10, 0, 0}, 1.0f);
    engine->RunFor(0.3);
    tweens().StopAll(thing);
    const Vec3 stopped = thing.Position();
    // Outlasts the 0.7 s that remained, so a tween that survived StopAll would have carried the
    // object on to 10.
    engine->RunFor(1.0);
    EXPECT_EQ(thing.Position(), stopped);
    EXPECT_EQ(tweens().CountOn(thing), 0);
}

// Starts a second scale tween in the frame where the first one ends, as a zoom out and in does.
class ZoomChain : public BehaviourOf<ZoomChain> {
public:
    static constexpr const char* kTypeName = "ZoomChain";
    Routine Run() {
        Tweens(Object()).ScaleTo(Object(), Vec3::All(1.5f), 0.5f, Ease::InElastic);
        // The wait is as long as the first tween, so the routine resumes in the frame where that
        // tween ends. The first must have written its final 1.5 by then, since the second starts
        // from the scale it finds.
        co_await Wait(0.5);
        Tweens(Object()).ScaleTo(Object(), Vec3::All(2), 0.5f, Ease::OutElastic);
    }
};

TEST_F(TweenerTest, ATweenStartedAsAnotherEndsStartsWhereThatOneEnds) {
    SceneObject& thing = Make();
    thing.SetLocalScale(Vec3::All(6));
    auto& chain = thing.Add<ZoomChain>();
    chain.StartRoutine(chain.Run());
    engine->RunFrames(30);  // 0.5 s: the first ends and the second begins in this frame
    // This is the check that catches a wrong hand-over; the final scale of 2 would be reached from
    // any start.
    EXPECT_EQ(thing.LocalScale(), Vec3::All(1.5f));
    engine->RunFor(0.5);
    EXPECT_EQ(thing.LocalScale(), Vec3::All(2));
}

TEST_F(TweenerTest, ATweenOnADestroyedObjectEndsSilently) {
    SceneObject& thing = Make();
    tweens().ScaleTo(thing, Vec3::All(6), 0.5f);
    // Destroyed before any frame has run, with the whole tween still to come; the run that follows
    // goes past its planned end.
    engine->Destroy(thing);
    engine->RunFor(1.0);  // the sanitizer catches any write into the freed object
    // Log lines of every level count here, so even a warning about the lost object would fail the
    // test.
    EXPECT_TRUE(engine->GetRecorder().OfKind("log").empty());
}

}  // namespace
