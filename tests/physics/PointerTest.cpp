/*
 * Checks which collider receives a press and a tap when several overlap, when one is hidden,
 * disabled, moved or destroyed partway, and when a button covers it. Each test sends pointer
 * events through the fixture, one frame each, then compares the journal, in order, with the
 * expected entries. Taking the journal empties it, so later checks in a test start fresh.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "tests/physics/PhysicsFixture.h"

using platform::BoxCollider;
using platform::Button;
using platform::SceneObject;
using platform::Vec2;

namespace {

using Strings = std::vector<std::string>;

class PointerTest : public PhysicsScene {
protected:
    void SetUp() override { Load("taps"); }
};

struct TapCase {
    const char* name;
    Vec2 point;
    const char* receiver;  // "" for none
};

class FrontTapTest : public PointerTest, public ::testing::WithParamInterface<TapCase> {};

// The scene stacks squares on three layers, with a hidden one and a switched-off one on top,
// a collider without a picture, and two equal twins.
TEST_P(FrontTapTest, OnlyTheFrontReachableColliderGetsPressAndTap) {
    const TapCase& c = GetParam();
    Tap(c.point);
    const std::string who = c.receiver;
    // A receiver of "front" expects exactly front:press then front:tap; an empty receiver expects
    // an empty journal. An extra entry from a collider behind fails the comparison too.
    EXPECT_EQ(TakeJournal(), who.empty() ? Strings{} : (Strings{who + ":press", who + ":tap"}));
}

INSTANTIATE_TEST_SUITE_P(
    Stack, FrontTapTest,
    ::testing::Values(TapCase{"all_overlap_front_layer_wins", {0.3f, 0}, "front"},
                      TapCase{"middle_layer_over_bottom", {-0.2f, 0.1f}, "middle"},
                      TapCase{"picture_before_bare_collider", {-0.4f, 0}, "back"},
                      TapCase{"bare_collider_alone", {-1.2f, 0}, "bare"},
                      TapCase{"later_in_scene_wins_a_tie", {3, 0}, "twin2"},
                      TapCase{"nothing_there", {0, 3}, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PointerTest, HidingOrSwitchingOffTheFrontPassesTapsToTheOneBehind) {
    SceneObject& front = Object("Front");
    front.Hide();
    Tap({0.3f, 0});
    EXPECT_EQ(TakeJournal(), (Strings{"middle:press", "middle:tap"}));
    // Shown again first, so the next tap tests the disabled collider alone.
    front.Show();
    front.Get<BoxCollider>()->SetEnabled(false);
    Tap({0.3f, 0});
    EXPECT_EQ(TakeJournal(), (Strings{"middle:press", "middle:tap"}));
    front.Get<BoxCollider>()->SetEnabled(true);
    Tap({0.3f, 0});
    EXPECT_EQ(TakeJournal(), (Strings{"front:press", "front:tap"}));
}

TEST_F(PointerTest, ATapNeedsDownAndUpOnTheSameCollider) {
    // At x = 0.9 Front has no other probe behind it, so once it is out of reach the journal stays
    // empty instead of naming a lower layer.
    Down({0.9f, 0});
    Up({3, 0});
    EXPECT_EQ(TakeJournal(), Strings{"front:press"});
    // The reverse case: pressing on empty space and releasing over Front gives neither a press nor
    // a tap.
    Down({0, 3});
    Up({0.9f, 0});
    EXPECT_EQ(TakeJournal(), Strings{});
    // Moved away under the pointer between down and up: no tap either.
    Down({0.9f, 0});
    Object("Front").SetPosition({0.5f, -3, 0});
    Up({0.9f, 0});
    EXPECT_EQ(TakeJournal(), Strings{"front:press"});
}

TEST_F(PointerTest, AColliderSwitchedOffOnPressGetsNoTapAndNoLaterPress) {
    // What a falling egg does when it is touched.
    Object("Front").Get<TapProbe>()->whenPressed = [](TapProbe& probe) {
        probe.Object().Get<BoxCollider>()->SetEnabled(false);
    };
    Tap({0.9f, 0});
    // The first tap's press disabled the collider, so its own release finds nothing, and neither
    // does this whole second tap.
    Tap({0.9f, 0});
    EXPECT_EQ(TakeJournal(), Strings{"front:press"});
}

TEST_F(PointerTest, AHandlerThatDestroysItsObjectOrFailsLeavesTheGameRunning) {
    Object("Front").Get<TapProbe>()->whenPressed = [this](TapProbe& probe) {
        // Destroys the object while its own press handler is still running; the release one frame
        // later must then cope with a receiver that is gone.
        engine->Destroy(probe.Object());
    };
    Object("Twin2").Get<TapProbe>()->whenPressed = [](TapProbe&) {
        throw std::runtime_error("broken handler");
    };
    Tap({0.9f, 0});
    Tap({3, 0});
    // The failed press is logged and abandoned; the tap that follows still arrives.
    EXPECT_EQ(TakeJournal(), (Strings{"front:press", "twin2:press", "twin2:tap"}));
    const Strings log = engine->GetRecorder().Texts("log", "text");
    // Asserted rather than expected, because log[0] is read next. The single entry also shows that
    // destroying Front logged no error.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("TapProbe.OnPress on 'Twin2'"), std::string::npos) << log[0];
}

TEST_F(PointerTest, TheInterfaceTakesATapBeforeTheWorldBehindIt) {
    // Replaces the scene loaded by SetUp and clears the journal again.
    Load("button");
    int clicks = 0;
    engine->FindPath("Canvas/PlayButton")->Get<Button>()->AddClickHandler([&] { ++clicks; });
    Tap({0, 0});  // the egg lies under the button
    Tap({4, 0});
    // The tap at (0, 0) only raised the click count and left no egg entry; the one at (4, 0)
    // missed the button and reached the world.
    EXPECT_EQ(TakeJournal(), (Strings{"side:press", "side:tap"}));
    EXPECT_EQ(clicks, 1);
    engine->FindPath("Canvas/PlayButton")->Hide();
    // With the button hidden the same point reaches the egg, and the click count stays at 1.
    Tap({0, 0});
    EXPECT_EQ(TakeJournal(), (Strings{"egg:press", "egg:tap"}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
