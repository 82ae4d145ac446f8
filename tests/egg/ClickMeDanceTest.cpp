/*
 * Checks the dance motions of the toy from an opened egg, both when a tap draws one at random and
 * when some are called by name. The tests open the front egg, let the toy grow in, then step
 * simulated time and compare scale, position, rotation and sounds with what the motion should
 * give. Draws are arranged beforehand, so a run knows which motion is coming.
 */
#include <cmath>

#include "tests/scenes/RevealFixture.h"

using platform::OperationArg;
using platform::SceneObject;
using platform::Vec3;

namespace {

struct MotionCase {
    const char* name;
    int r;  // the motion's number in the dance's draw
};

// The toy just out of the egg, grown in and at rest, tapped once to dance.
class ToyDanceTest : public RevealTest, public ::testing::WithParamInterface<MotionCase> {
protected:
    void SetUp() override {
        StartPlaying();
        egg = &Role(1);
        const double tap = OpenFrontEgg();
        RunTo(tap + 0.6);
        // A growth tween still running would falsify the resting scale and the tween counts that
        // the test takes next.
        ASSERT_EQ(Tweening(*egg), 0);
        ExpectNear(egg->LocalScale(), ClickMe::kToyScale, "the toy has grown in");
    }

    SceneObject* egg = nullptr;
};

// Each motion ends in its own state with its sounds at their times on the egg's player, and a
// tap while it runs starts nothing: no tween, no draw, no sound.
TEST_P(ToyDanceTest, EndsInItsStateWithItsSoundsAndNoSecondMotion) {
    const int r = GetParam().r;
    const std::string player = "@" + egg->Path();
    const Vec3 position = egg->Position();
    const Vec3 scale = egg->LocalScale();
    const float rotation = egg->LocalRotation();

    ArrangeNextDraw(1, 6, r);
    // Looks ahead without using up the draws: the first, just arranged, picks the motion, and the
    // second picks its variant, such as the side of the hop.
    const int s = NextDraws({{1, 6}, {1, 3}})[1];
    double seconds = 0;
    std::vector<Heard> sounds;
    switch (r) {
        case 1:
            seconds = 1.6;
            sounds = {{"showcase_1" + player, 0.5}};
            break;
        case 2:
        case 3:
            // The second draw changes only how long the turn takes; either way it ends one full
            // circle round.
            seconds = s == 2 ? 2 : 1;
            sounds = {{"showcase_2" + player, 0}};
            break;
        case 4:
            seconds = 0.7;
            sounds = {{"showcase_3" + player, 0}};
            break;
        default:
            seconds = 1.5;
            sounds = {{"showcase_3" + player, 0}, {"showcase_1" + player, 0.7}};
            break;
    }

    game.ClearRecord();
    const double dance = Now();
    Flags(*egg).OnTap();
    EXPECT_GT(Tweening(*egg), 0);

    // Falls inside every motion, from 0.28 s into the shake to 0.8 s into the longer turn.
    RunTo(dance + seconds * 0.4);
    ASSERT_GT(Tweening(*egg), 0);
    const int tweens = Tweening(*egg);
    // With a range this wide, a draw used up by the second tap would almost certainly show as a
    // different number.
    const std::vector<int> draws = NextDraws({{0, 1 << 30}});
    const std::size_t heard = HeardSince(0).size();
    Flags(*egg).OnTap();
    EXPECT_EQ(Tweening(*egg), tweens);
    EXPECT_EQ(NextDraws({{0, 1 << 30}}), draws);
    EXPECT_EQ(HeardSince(0).size(), heard);

    if (r == 1) {
        // The zoom goes out to 1.5 in its first 0.8 s and in to 2 in the second. The extra half
        // frame keeps time rounding from leaving out the last step.
        RunTo(dance + 0.8 + kFrame / 2);
        ExpectNear(egg->LocalScale(), Vec3::All(1.5f), "zoomed out");
    }
    if (r == 5) {
        RunTo(dance + 1 + kFrame / 2);
        ExpectNear(egg->Position(), position + Vec3{s == 1 ? -2.0f : 2.0f, 0, 0}, "the hop");
    }

    RunTo(dance + seconds + kFrame / 2);
    EXPECT_EQ(Tweening(*egg), 0) << "the motion is over";
    ExpectNear(egg->LocalScale(), r == 1 ? Vec3::All(2) : scale, "scale");
    ExpectNear(egg->Position(), position, "back where it started");
    if (r == 2 || r == 3) {
        EXPECT_FLOAT_EQ(egg->LocalRotation(), rotation + (r == 2 ? 360.0f : -360.0f));
    } else {
        EXPECT_FLOAT_EQ(egg->LocalRotation(), rotation);
    }
    // The stored angle is not wrapped, so a full turn reads 360 more or less than before; the
    // remainder folds that difference to 0.
    EXPECT_NEAR(std::remainder(egg->LocalRotation() - rotation, 360.0f), 0, 1e-3)
        << "facing as before";
    ExpectHeard(HeardSince(dance), sounds);

    // The next tap dances again, as long as the toy is shown.
    if (Now() < dance + 2.3) {
        Flags(*egg).OnTap();
        EXPECT_GT(Tweening(*egg), 0);
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(EachMotion, ToyDanceTest,
                         ::testing::Values(MotionCase{"Zoom", 1}, MotionCase{"TurnLeft", 2},
                                           MotionCase{"TurnRight", 3}, MotionCase{"Shake", 4},
                                           MotionCase{"Hop", 5}),
                         [](const auto& test) { return std::string(test.param.name); });

// The motions are also the egg's named operations, for the scene's bindings.
TEST_F(RevealTest, TheMotionsAreTheEggsNamedOperations) {
    StartPlaying();
    SceneObject& egg = Role(1);
    const double tap = OpenFrontEgg();
    RunTo(tap + 0.6);
    ClickMe& flags = Flags(egg);
    flags.Call("ZoomIn");
    RunTo(Now() + 0.8 + kFrame / 2);
    ExpectNear(egg.LocalScale(), Vec3::All(2), "zoomed in");
    flags.Call("ZoomOut");
    RunTo(Now() + 0.8 + kFrame / 2);
    ExpectNear(egg.LocalScale(), Vec3::All(1.5f), "zoomed out");
    // The arranged 1 selects the one-second turn, and the argument -1 sends it to -360.
    ArrangeNextDraw(1, 3, 1);
    flags.Call("Rotate", OperationArg{-1.0});
    RunTo(Now() + 1 + kFrame / 2);
    EXPECT_FLOAT_EQ(egg.LocalRotation(), -360);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
