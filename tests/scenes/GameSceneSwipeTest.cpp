#include <string>

#include "tests/scenes/GameSceneFixture.h"

using platform::Input;
using platform::InterfaceSystem;
using platform::SceneObject;
using platform::TouchPhase;
using platform::Vec2;

namespace {

class GameSceneSwipeTest : public GameSceneTest {
protected:
    void SetUp() override { StartPlaying(); }

    static Vec2 StartOf(float dx) { return {640 - dx / 2, 620}; }

    // A finger swipes across the meadow above the eggs, as the window's backend reports it:
    // a touch with its phases and the pointer that follows the first finger.
    void Swipe(float dx) {
        Input& input = *game->System<Input>();
        const Vec2 start = StartOf(dx);
        input.QueueTouch(0, TouchPhase::Began, start);
        input.QueuePointer(true, start);
        game.Frame();
        for (int step = 1; step <= 6; ++step) {
            const Vec2 at{start.x + dx * step / 6, start.y};
            input.QueueTouch(0, TouchPhase::Moved, at);
            input.QueuePointerMove(at);
            game.Frame();
        }
        input.QueueTouch(0, TouchPhase::Ended, {start.x + dx, start.y});
        input.QueuePointer(false, {start.x + dx, start.y});
        game.Frame();
    }
};

// A swipe turns the carousel as a tap on the side egg the swipe brings to the front does.
TEST_F(GameSceneSwipeTest, ASwipeTurnsTheCarouselLikeATapOnTheSideEgg) {
    for (float dx : {-300.0f, 300.0f}) {
        ASSERT_EQ(game->System<InterfaceSystem>()->HitTest(StartOf(dx)), nullptr);
    }
    SceneObject& right = Role(4);
    Swipe(-300);
    EXPECT_EQ(&Role(1), &right);
    EXPECT_FALSE(Ctl().enableRotation) << "the turn is under way";
    RunTo(Now() + 1.5);
    SceneObject& left = Role(2);
    Swipe(300);
    EXPECT_EQ(&Role(1), &left);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GameSceneSwipeTest, NoTurnWhileATurnIsUnderWayOrThePausePanelIsUp) {
    SceneObject& right = Role(4);
    Swipe(-300);
    Swipe(-300);  // refused: the first turn still moves
    EXPECT_EQ(&Role(1), &right);
    RunTo(Now() + 1.5);
    game.Find("GameCanvas/PausePanel").Show();
    SceneObject& front = Role(1);
    Swipe(300);
    EXPECT_EQ(&Role(1), &front);
}

}  // namespace
