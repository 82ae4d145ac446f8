/*
 * Checks the order of the steps in an engine frame, how waits and scheduled calls follow game or
 * real time, how errors are contained, and the ranges of Random. Behaviours leave traces that the
 * tests compare: FrameWitness and Probe write to one shared journal, Waiter fills its own fields.
 * The tests move time themselves through Frame, RunFrames and RunFor, which makes the frame and
 * step counts exact.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/Tweener.h"
#include "tests/support/Probes.h"
#include "tests/support/TestEngine.h"

using platform::BehaviourOf;
using platform::EndOfFrame;
using platform::NextFrame;
using platform::OperationError;
using platform::OperationTable;
using platform::Random;
using platform::RecordedEvent;
using platform::Routine;
using platform::SceneObject;
using platform::Tweens;
using platform::Until;
using platform::Wait;
using platform::WaitReal;

namespace {

constexpr double kFrame = 1.0 / 60;
// Returns a reference to Probe's list, so clearing it here also clears what the probes wrote.
std::vector<std::string>& Journal() {
    return Probe::Journal();
}

// Notes each step of the frame it takes part in, so a test can read their order.
class FrameWitness : public BehaviourOf<FrameWitness> {
public:
    static constexpr const char* kTypeName = "FrameWitness";
    // Starts one routine, one scheduled call and one tween. The tween writes nothing to the
    // journal, so the expected lists say nothing about its place in the frame.
    void OnFirstFrame() override {
        StartRoutine(Steps());
        Schedule("Ping", 0);
        Tweens(Object()).MoveTo(Object(), {1, 0, 0}, 10);
    }
    void OnFrame() override { Journal().push_back("frame"); }
    void OnPhysicsStep() override { Journal().push_back("physics"); }
    void Ping() { Journal().push_back("scheduled"); }
    const OperationTable& Operations() const override {
        // Built once and shared by all instances. Schedule finds its target by name, so "Ping"
        // must be listed here for the call in OnFirstFrame to work.
        static const OperationTable table =
            OperationTable::For<FrameWitness>().Add("Ping", &FrameWitness::Ping);
        return table;
    }
    // Runs up to the first co_await as soon as it is started, which puts "routine starts" ahead of
    // the first physics step. The next frame resumes it after OnFrame, and EndOfFrame then resumes
    // it once more within that same frame.
    Routine Steps() {
        Journal().push_back("routine starts");
        co_await NextFrame();
        Journal().push_back("routine");
        co_await EndOfFrame();
        Journal().push_back("end of frame");
    }
};

// Notes the game and real time at which each wait of its routine ends.
class Waiter : public BehaviourOf<Waiter> {
public:
    static constexpr const char* kTypeName = "Waiter";
    // Entries are added as the waits end, so their order shows which ended first.
    std::vector<std::pair<std::string, double>> ended;
    bool finished = false;
    // Writes to members after the wait, so it may only be resumed while its Waiter exists.
    Routine GameWait(double seconds) {
        co_await Wait(seconds);
        ended.emplace_back("game", GetEngine().Time().time);
        finished = true;
    }
    Routine RealWait(double seconds) {
        co_await WaitReal(seconds);
        ended.emplace_back("real", GetEngine().Time().realTime);
    }
    // Takes a pointer because the test changes the flag after the routine has started. The flag
    // must outlive the wait.
    Routine UntilFlag(const bool* flag) {
        // A named local lives in the coroutine frame and so lasts through the suspension.
        const std::function<bool()> raised = [flag] { return *flag; };
        co_await Until(raised);
        ended.emplace_back("until", GetEngine().Time().time);
    }
    // The wait comes first so that the exception arises when the scheduler resumes the routine,
    // not inside StartRoutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed on purpose");
    }
};

class FrameTest : public ::testing::Test {
protected:
    // The journal is static and would otherwise still hold entries from an earlier test.
    void SetUp() override { Journal().clear(); }
    TestEngine engine;
};

TEST_F(FrameTest, AFrameRunsPhysicsFrameRoutinesAndEndOfFrameInOrder) {
    SceneObject& object = engine->CreateObject("Witness");
    object.Add<FrameWitness>();
    engine->Frame(0.02);  // exactly one physics step
    // The routine has only reached its NextFrame wait, so its later entries are absent. The call
    // scheduled with delay 0 still runs in this frame, after OnFrame.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"routine starts", "physics", "frame", "scheduled"}));
    Journal().clear();
    engine->Frame(0.02);
    // No "scheduled" this time: Schedule runs its call once and does not repeat it.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"physics", "frame", "routine", "end of frame"}));
}

TEST_F(FrameTest, PhysicsStepsFollowScaledGameTime) {
    SceneObject& object = engine->CreateObject("Witness");
    object.Add<FrameWitness>();
    engine->RunFor(1.0);
    // One second of game time at 0.02 seconds a step makes 50 steps.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "physics"), 50);
    Journal().clear();
    engine->Time().gameTimeScale = 0;
    engine->RunFrames(30);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "physics"), 0);
    // A time scale of zero stops the physics steps but not OnFrame, which still runs once in each
    // of the 30 frames.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "frame"), 30);
}

TEST_F(FrameTest, GameWaitsStopWithTheTimeScaleRealWaitsDoNot) {
    auto& waiter = engine->CreateObject("Waiter").Add<Waiter>();
    waiter.StartRoutine(waiter.GameWait(0.5));
    waiter.StartRoutine(waiter.RealWait(0.5));
    engine->RunFor(0.25);
    engine->Time().gameTimeScale = 0;
    engine->RunFrames(60);  // a second of real time with game time stopped
    // Both waits were halfway at 0.25 seconds. The stopped second moves only real time on, so the
    // real wait ends at 0.5 while game time stays at 0.25. The last 0.25 seconds at scale 1 then
    // complete the game wait.
    ASSERT_EQ(waiter.ended.size(), 1u);
    EXPECT_EQ(waiter.ended[0].first, "real");
    EXPECT_NEAR(waiter.ended[0].second, 0.5, 1e-6);
    engine->Time().gameTimeScale = 1;
    engine->RunFor(0.25);
    ASSERT_EQ(waiter.ended.size(), 2u);
    EXPECT_EQ(waiter.ended[1].first, "game");
    EXPECT_NEAR(waiter.ended[1].second, 0.5, 1e-6);
}

TEST_F(FrameTest, WaitEndsOnTheFrameThatReachesIt) {
    auto& waiter = engine->CreateObject("Waiter").Add<Waiter>();
    waiter.StartRoutine(waiter.GameWait(0.2));
    // At 60 frames a second, 0.2 seconds are 12 frames; after 11 the clock stands at about 0.183.
    engine->RunFrames(11);
    EXPECT_FALSE(waiter.finished);
    engine->RunFrames(1);
    EXPECT_TRUE(waiter.finished);
}

TEST_F(FrameTest, UntilChecksEachFrame) {
    auto& waiter = engine->CreateObject("Waiter").Add<Waiter>();
    bool flag = false;
    waiter.StartRoutine(waiter.UntilFlag(&flag));
    // The condition is false for five frames, so the routine stays suspended. Once the flag is
    // raised, a single frame is enough to end the wait.
    engine->RunFrames(5);
    EXPECT_TRUE(waiter.ended.empty());
    flag = true;
    engine->RunFrames(1);
    EXPECT_EQ(waiter.ended.size(), 1u);
}

TEST_F(FrameTest, RoutinesNeverResumeOnADestroyedBehaviour) {
    SceneObject& object = engine->CreateObject("Waiter");
    auto& waiter = object.Add<Waiter>();
    waiter.StartRoutine(waiter.GameWait(0.1));
    // Makes sure a routine really is waiting, or the rest of the test would prove nothing.
    EXPECT_EQ(engine->GetScheduler().RunningCount(waiter), 1);
    // The waiter reference must not be used after this, which is why the test ends without reading
    // its fields.
    engine->Destroy(object);
    engine->RunFor(0.5);  // would write into freed memory under the sanitizer
    SUCCEED();
}

TEST_F(FrameTest, StopAllRoutinesStopsThem) {
    auto& waiter = engine->CreateObject("Waiter").Add<Waiter>();
    waiter.StartRoutine(waiter.GameWait(0.1));
    waiter.StopAllRoutines();
    // Runs well past the 0.1 second wait, so a routine still alive would have set finished.
    engine->RunFor(0.5);
    EXPECT_FALSE(waiter.finished);
}

TEST_F(FrameTest, ScheduledCallsRunByNameAfterGameTime) {
    engine->Registry().Register<Probe>();
    auto& probe = engine->CreateObject("P").Add<Probe>();
    probe.Schedule("Ping", 0.3);
    // 0.28 seconds fall short of the 0.3 delay, and the 60 frames at scale 0 add no game time. The
    // last 0.03 seconds pass the mark, and the count of 1 shows a single call.
    engine->RunFor(0.28);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe:ping"), 0);
    engine->Time().gameTimeScale = 0;
    engine->RunFrames(60);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe:ping"), 0);
    engine->Time().gameTimeScale = 1;
    engine->RunFor(0.03);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe:ping"), 1);
}

TEST_F(FrameTest, NamedOperationsCheckTheirArguments) {
    auto& probe = engine->CreateObject("P").Add<Probe>();
    probe.Call("Say", std::string("hello"));
    EXPECT_EQ(Journal().back(), "probe:say hello");
    // A direct Call throws to its caller, both for an argument of the wrong type and for an
    // unknown name. The same unknown name given to Schedule ends up as a logged error in the guard
    // test below.
    EXPECT_THROW(probe.Call("Say", 3.0), OperationError);
    EXPECT_THROW(probe.Call("Nothing"), OperationError);
}

TEST_F(FrameTest, TheErrorGuardLogsAndTheRunGoesOn) {
    auto& failing = engine->CreateObject("Failing").Add<Probe>();
    failing.tag = "failing";
    failing.throwInFrame = true;
    auto& healthy = engine->CreateObject("Healthy").Add<Probe>();
    auto& waiter = engine->CreateObject("Waiter").Add<Waiter>();
    waiter.StartRoutine(waiter.Throws());
    failing.Schedule("Nothing", 0);
    // At least two frames are needed, because the failing routine throws only after its NextFrame
    // wait.
    engine->RunFrames(3);
    EXPECT_EQ(healthy.frames, 3);
    // A behaviour that throws is not switched off; it is called again in each frame.
    EXPECT_EQ(failing.frames, 3);
    const auto logs = engine->GetRecorder().OfKind("log");
    auto errors = std::count_if(logs.begin(), logs.end(),
                                [](const RecordedEvent& e) { return e.Text("level") == "error"; });
    EXPECT_EQ(errors, 3 + 1 + 1);  // three frames, the routine, the unknown scheduled call
    // The frame step comes before scheduled calls and resumed routines, so the probe's error is
    // the first line in the log.
    EXPECT_NE(logs.front().Text("text").find("probe failed on purpose"), std::string::npos);
}

TEST(RandomTest, BoundsAndRepeatability) {
    // Equal seeds must give equal sequences, as long as both generators make the same draws in the
    // same order.
    Random a(7);
    Random b(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int whole = a.Range(10, 20);
        EXPECT_EQ(whole, b.Range(10, 20));
        EXPECT_GE(whole, 10);
        // Whole numbers exclude the upper bound, while the float range below may reach it.
        EXPECT_LT(whole, 20);
        sawLow = sawLow || whole == 10;
        const float real = a.Range(-1.5f, 1.5f);
        // The result is dropped, but the draw keeps b in step with a for the next comparison.
        b.Range(-1.5f, 1.5f);
        EXPECT_GE(real, -1.5f);
        EXPECT_LE(real, 1.5f);
    }
    // With ten possible values and 2000 draws, a lower bound that never appears would mean it is
    // wrongly excluded.
    EXPECT_TRUE(sawLow);
    // With equal bounds the range holds no whole number below the upper one, and the bound itself
    // is returned.
    EXPECT_EQ(a.Range(5, 5), 5);
    // Bounds given in reverse order are accepted, and the result lies between them.
    const float swapped = a.Range(11.0f, 10.0f);
    EXPECT_GE(swapped, 10.0f);
    EXPECT_LE(swapped, 11.0f);
}

}  // namespace
