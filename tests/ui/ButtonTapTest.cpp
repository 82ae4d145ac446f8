#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScreenPoint.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/render/DrawingFixture.h"

using platform::BehaviourOf;
using platform::Button;
using platform::Canvas;
using platform::Color;
using platform::Image;
using platform::Input;
using platform::OperationTable;
using platform::SceneObject;
using platform::ScreenPointOf;
using platform::UiRect;
using platform::Vec2;

namespace {

// Counts the taps and presses its object gets and the clicks bound to it.
class TapWitness : public BehaviourOf<TapWitness> {
public:
    static constexpr const char* kTypeName = "TapWitness";
    int taps = 0;
    int presses = 0;
    int clicks = 0;
    void OnTap() override { ++taps; }
    void OnPress() override { ++presses; }
    void Clicked() { ++clicks; }
    const OperationTable& Operations() const override {
        static const OperationTable table =
            OperationTable::For<TapWitness>().Add("Clicked", &TapWitness::Clicked);
        return table;
    }
};

// The "tap" scene on 320 x 180: a 40 x 30 button in the middle of the screen, in front of a
// world square (108 pixels wide, with a collider) that counts its taps.
class ButtonTapTest : public DrawingTest {
protected:
    void SetUp() override {
        engine->Registry().Register<TapWitness>();
        engine->LoadSceneNow("tap");
        engine->Frame(1.0 / 60);
    }
    TapWitness& Target() { return *engine->FindObject("Target")->Get<TapWitness>(); }
    TapWitness& Handler() { return *engine->FindObject("Handler")->Get<TapWitness>(); }
    Button& TheButton() { return *engine->FindPath("Canvas/Button")->Get<Button>(); }
    Input& TheInput() { return *engine->System<Input>(); }

    // Presses at one point and releases at another over two frames; notes whether the
    // interface kept each of them from the world.
    void PressAndRelease(Vec2 down, Vec2 up) {
        TheInput().QueuePointer(true, down);
        engine->Frame(1.0 / 60);
        downConsumed = TheInput().PointerConsumed();
        TheInput().QueuePointer(false, up);
        engine->Frame(1.0 / 60);
        upConsumed = TheInput().PointerConsumed();
    }
    void Tap(Vec2 at) { PressAndRelease(at, at); }

    bool downConsumed = false;
    bool upConsumed = false;
};

// A child mashing the screen: every press and release of a frame is handled in that frame, in
// order, so nothing queues up and the next tap is answered at once.
TEST_F(ButtonTapTest, QuickTapsInOneFrameAreAllHandledThereAndNothingLagsBehind) {
    for (int tap = 0; tap < 30; ++tap) {
        TheInput().QueuePointer(true, {160, 90});
        TheInput().QueuePointer(false, {160, 90});
    }
    // Half of them beside the button, on the world square.
    for (int tap = 0; tap < 10; ++tap) {
        TheInput().QueuePointer(true, {120, 60});
        TheInput().QueuePointer(false, {120, 60});
    }
    engine->Frame(1.0 / 60);
    EXPECT_EQ(Handler().clicks, 30);
    EXPECT_EQ(Target().presses, 10);
    EXPECT_EQ(Target().taps, 10);
    EXPECT_EQ(TheInput().PointerEvents().size(), 80u);

    TheInput().QueuePointer(true, {160, 90});
    TheInput().QueuePointer(false, {160, 90});
    engine->Frame(1.0 / 60);
    EXPECT_EQ(Handler().clicks, 31) << "the next tap waited behind the earlier ones";
}

// A press on the button released beside it, then a tap on the world, all in one frame: each
// event meets the state the one before it left.
TEST_F(ButtonTapTest, EventsOfOneFrameKeepTheirOrder) {
    TheInput().QueuePointer(true, {160, 90});
    TheInput().QueuePointer(false, {120, 60});
    TheInput().QueuePointer(true, {120, 60});
    TheInput().QueuePointer(false, {120, 60});
    engine->Frame(1.0 / 60);
    EXPECT_EQ(Handler().clicks, 0);
    EXPECT_EQ(Target().presses, 1);
    EXPECT_EQ(Target().taps, 1);
    EXPECT_FALSE(TheInput().PointerHeld());
}

TEST_F(ButtonTapTest, ATapOnTheButtonClicksItAndTheWorldBehindGetsNothing) {
    Tap({160, 90});
    EXPECT_TRUE(downConsumed);
    EXPECT_TRUE(upConsumed);
    EXPECT_EQ(Handler().clicks, 1);
    EXPECT_EQ(Target().presses, 0);
    EXPECT_EQ(Target().taps, 0);
    EXPECT_EQ(engine->GetRecorder().Texts("click", "button"),
              std::vector<std::string>{"Canvas/Button"});
}

TEST_F(ButtonTapTest, ATapBesideTheButtonGoesToTheWorld) {
    Tap({120, 60});
    EXPECT_FALSE(downConsumed);
    EXPECT_FALSE(upConsumed);
    EXPECT_EQ(Handler().clicks, 0);
    EXPECT_EQ(Target().presses, 1);
    EXPECT_EQ(Target().taps, 1);
}

TEST_F(ButtonTapTest, OnlyAPressAndReleaseOnTheSameButtonClicks) {
    PressAndRelease({160, 90}, {120, 60});  // slides off the button
    EXPECT_TRUE(upConsumed) << "half a press on the interface is no tap for the world";
    PressAndRelease({120, 60}, {160, 90});  // slides onto it
    EXPECT_TRUE(upConsumed);
    EXPECT_EQ(Handler().clicks, 0);
    EXPECT_EQ(Target().taps, 0);
    EXPECT_EQ(Target().presses, 1);
}

TEST_F(ButtonTapTest, AButtonThatIsNotInteractableTakesTheTapWithoutAClick) {
    TheButton().SetInteractable(false);
    Tap({160, 90});
    EXPECT_TRUE(downConsumed);
    EXPECT_EQ(Handler().clicks, 0);
    EXPECT_EQ(Target().taps, 0);
}

TEST_F(ButtonTapTest, AHiddenButtonLetsTheTapThrough) {
    TheButton().Object().Hide();
    Tap({160, 90});
    EXPECT_FALSE(downConsumed);
    EXPECT_EQ(Handler().clicks, 0);
    EXPECT_EQ(Target().taps, 1);
}

TEST_F(ButtonTapTest, HandlersAddedByCodeRunAfterTheScenesBindings) {
    std::vector<std::string> order;
    TheButton().AddClickHandler([&] { order.push_back("code"); });
    Tap({160, 90});
    EXPECT_EQ(Handler().clicks, 1);
    EXPECT_EQ(order, std::vector<std::string>{"code"});
    TheButton().RemoveAllClickHandlers();
    Tap({160, 90});
    EXPECT_EQ(Handler().clicks, 2);  // the scene's binding stays
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(ButtonTapTest, AHeldButtonLooksPressedUntilItIsLetGo) {
    const Color idle = DrawFrame().At(150, 80);
    TheInput().QueuePointer(true, {160, 90});
    const Color pressed = DrawFrame().At(150, 80);
    EXPECT_TRUE(TheButton().IsPressed());
    EXPECT_LT(pressed.r, idle.r - 0.1f);
    TheInput().QueuePointer(false, {160, 90});
    const Color released = DrawFrame().At(150, 80);
    EXPECT_FALSE(TheButton().IsPressed());
    EXPECT_TRUE(ColorNear(released, idle));
    EXPECT_EQ(Handler().clicks, 1);
}

TEST_F(ButtonTapTest, AScriptTapOnTheButtonHitsItsMiddle) {
    const std::optional<Vec2> middle = ScreenPointOf(TheButton().Object());
    ASSERT_TRUE(middle);
    EXPECT_EQ(*middle, (Vec2{160, 90}));
}

TEST_F(ButtonTapTest, TheCanvasDrawnInFrontGetsTheTapFirst) {
    // A second canvas made later, with a button over the scene's one.
    SceneObject& front = engine->CreateObject("Front");
    front.Add<Canvas>();
    SceneObject& cover = engine->CreateObject("Cover", &front);
    cover.Add<UiRect>().SetSize({400, 400});
    cover.Add<Image>();
    int coverClicks = 0;
    cover.Add<Button>().AddClickHandler([&] { ++coverClicks; });
    // Equal sort orders: the later canvas is in front.
    Tap({160, 90});
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(Handler().clicks, 0);
    // A higher sort order brings the scene's canvas to the front.
    engine->FindObject("Canvas")->Get<Canvas>()->SetSortOrder(1);
    Tap({160, 90});
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(Handler().clicks, 1);
}

}  // namespace
