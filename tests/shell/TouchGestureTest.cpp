#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/input/Input.h"
#include "shell/TouchGesture.h"
#include "tests/support/TestEngine.h"

using platform::BehaviourOf;
using platform::Input;
using platform::TouchPhase;
using platform::Vec2;

namespace {

// Runs a gesture's routine and notes each swipe it reports.
class SwipeWatcher : public BehaviourOf<SwipeWatcher> {
public:
    static constexpr const char* kTypeName = "SwipeWatcher";
    std::vector<std::string> swipes;
    std::shared_ptr<TouchGesture> gesture;

    void OnFirstFrame() override {
        gesture = std::make_shared<TouchGesture>(GetEngine(), TouchGesture::GestureSettings{});
        StartRoutine(gesture->CheckHorizontalSwipes([this] { swipes.push_back("left"); },
                                                    [this] { swipes.push_back("right"); }));
    }
};

// One finger's path: it comes down at x = 500, rests for some frames, moves by `dx` pixels
// (and a little down) in steps over at least `seconds`, and comes up where it stopped.
struct SwipeCase {
    const char* name;
    float dx;
    int restFrames;
    double seconds;
    std::vector<std::string> expected;
};

class TouchGestureTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(TouchGestureTest, ReportsHorizontalSwipesByTheirRules) {
    TestEngine engine;
    SwipeWatcher& watcher = engine->CreateObject("Watcher").Add<SwipeWatcher>();
    Input& input = *engine->System<Input>();
    engine->Frame(1.0 / 60);
    const SwipeCase& swipe = GetParam();
    const Vec2 start{500, 300};
    input.QueueTouch(0, TouchPhase::Began, start);
    engine->Frame(1.0 / 60);
    engine->RunFrames(swipe.restFrames);  // a held finger is stationary
    // The finger keeps moving, so only the time decides.
    const int steps = std::max(5, static_cast<int>(swipe.seconds * 60));
    for (int step = 1; step <= steps; ++step) {
        input.QueueTouch(0, TouchPhase::Moved, {start.x + swipe.dx * step / steps, start.y + 40});
        engine->Frame(1.0 / 60);
    }
    input.QueueTouch(0, TouchPhase::Ended, {start.x + swipe.dx, start.y + 40});
    engine->Frame(1.0 / 60);
    engine->Frame(1.0 / 60);
    EXPECT_EQ(watcher.swipes, swipe.expected);
}

INSTANTIATE_TEST_SUITE_P(Swipes, TouchGestureTest,
                         ::testing::Values(SwipeCase{"LeftBy150", -150, 0, 0, {"left"}},
                                           SwipeCase{"RightBy150", 150, 0, 0, {"right"}},
                                           SwipeCase{"Exactly100", -100, 0, 0, {}},
                                           SwipeCase{"JustOver100", 100.5f, 0, 0, {"right"}},
                                           SwipeCase{
                                               "Resting6FramesStillCounts", -300, 6, 0, {"left"}},
                                           SwipeCase{"Resting7FramesIsNoSwipe", -300, 7, 0, {}},
                                           SwipeCase{"WithinTenSeconds", -150, 0, 9.5, {"left"}},
                                           SwipeCase{"TooSlow", -150, 0, 10.2, {}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
