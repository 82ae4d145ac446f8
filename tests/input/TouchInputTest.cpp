/*
 * Checks that input queued between frames shows up in the frame that follows, first by queueing
 * touches and keys on Input directly, then by feeding SDL events through SdlInput. Both fixtures
 * run on a TestEngine of their own, and the SDL one adds a translator with fixed sizes and helpers
 * that build the events. A test sends its events, runs NextFrame so that Input takes them up, and
 * then reads phases, pointer and keys. That order matters, as the expectations speak of the frame
 * just run.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlInput.h"
#include "platform/input/Input.h"
#include "tests/support/TestEngine.h"

using platform::Input;
using platform::Key;
using platform::NextFrame;
using platform::SdlInput;
using platform::Touch;
using platform::TouchPhase;
using platform::Vec2;

namespace {

class TouchInputTest : public ::testing::Test {
protected:
    Input& TheInput() { return *engine->System<Input>(); }
    // The phase of the finger's touch this frame, or none when it is gone.
    std::optional<TouchPhase> PhaseOf(int finger) {
        // A finger that never touched and one whose last phase was reported a frame ago look the
        // same here: neither is in the list, so both give nullopt.
        for (const Touch& touch : TheInput().Touches()) {
            if (touch.fingerId == finger) {
                return touch.phase;
            }
        }
        return std::nullopt;
    }
    void NextFrame() { engine->Frame(1.0 / 60); }
    TestEngine engine;
};

// Stationary is never queued: Input reports it by itself when a frame brings no event for a finger
// that is still down. Ended and Cancelled are each visible for one frame, so the count drops from
// 2 to 0 one frame after they were reported.
TEST_F(TouchInputTest, ATouchGoesThroughItsPhasesFrameByFrame) {
    TheInput().QueueTouch(0, TouchPhase::Began, {100, 200});
    NextFrame();
    EXPECT_EQ(TheInput().TouchCount(), 1);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    NextFrame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
    TheInput().QueueTouch(0, TouchPhase::Moved, {130, 210});
    NextFrame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(TheInput().Touches().front().position, (Vec2{130, 210}));
    // A second finger comes and is cancelled while the first one ends.
    TheInput().QueueTouch(1, TouchPhase::Began, {300, 50});
    NextFrame();
    EXPECT_EQ(TheInput().TouchCount(), 2);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
    TheInput().QueueTouch(0, TouchPhase::Ended, {130, 210});
    TheInput().QueueTouch(1, TouchPhase::Cancelled, {300, 50});
    NextFrame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Cancelled);
    NextFrame();
    EXPECT_EQ(TheInput().TouchCount(), 0);
}

// No release is queued for Escape, yet the second frame no longer reports it: a press expires by
// itself.
TEST_F(TouchInputTest, KeysCountOnlyInTheFrameTheyWentDown) {
    TheInput().QueueKey(Key::Escape);
    NextFrame();
    EXPECT_TRUE(TheInput().KeyWentDown(Key::Escape));
    EXPECT_FALSE(TheInput().KeyWentDown(Key::Space));
    NextFrame();
    EXPECT_FALSE(TheInput().KeyWentDown(Key::Escape));
}

// SDL events as the window gets them, on an 800 x 600 drawing in a 400 x 300 window (a
// high-density screen: two pixels per window unit).
class SdlInputTest : public TouchInputTest {
protected:
    void Send(const SDL_Event& event) { sdl.Handle(event, TheInput(), sizes); }
    // Positions are fractions of the window with y growing downwards, as SDL gives them for
    // fingers. On the 800 x 600 drawing (0.25, 0.25) becomes x = 0.25 * 800 = 200 and y = 600 -
    // 0.25 * 600 = 450.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Send(event);
    }
    // Takes window units from the top left, which are scaled by 800 / 400 = 2 before y is flipped:
    // (100, 75) becomes (200, 600 - 150) = (200, 450). Passing SDL_TOUCH_MOUSEID as which marks an
    // event that SDL made up from a touch.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union in which motion and button events lay out their fields differently,
        // so the values must go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        Send(event);
    }
    void Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        Send(event);
    }
    // Remembers the fingers that are down between events, so the down, motion and up of one finger
    // have to go through the same object.
    SdlInput sdl;
    SdlInput::Sizes sizes{800, 600, 400, 300};
};

TEST_F(SdlInputTest, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
    Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
    NextFrame();
    ASSERT_EQ(TheInput().TouchCount(), 1);
    EXPECT_EQ(TheInput().Touches()[0].fingerId, 0);  // phones count fingers from 0
    EXPECT_EQ(TheInput().Touches()[0].position, (Vec2{200, 450}));
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    NextFrame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(TheInput().Touches()[0].position, (Vec2{400, 300}));
    Finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    NextFrame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
}

TEST_F(SdlInputTest, TheFirstFingerIsAlsoThePointerAndMadeUpMouseEventsAreIgnored) {
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // SDL's own mouse events made from the touch must not press a second time.
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 150, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f);  // a second finger leaves the pointer alone
    NextFrame();
    EXPECT_TRUE(TheInput().PointerWentDown());
    EXPECT_EQ(TheInput().PointerPosition(), (Vec2{400, 300}));
    EXPECT_EQ(TheInput().TouchCount(), 2);
    Finger(SDL_FINGERMOTION, 6, 0.1f, 0.1f);
    // The finger lifts at 0.75 * 800 = 600 without a motion event before it, so the pointer must
    // take its position from the up event as well.
    Finger(SDL_FINGERUP, 5, 0.75f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 200, 150, SDL_TOUCH_MOUSEID);
    NextFrame();
    EXPECT_TRUE(TheInput().PointerWentUp());
    EXPECT_EQ(TheInput().PointerPosition(), (Vec2{600, 300}));
    NextFrame();
    EXPECT_FALSE(TheInput().PointerWentDown()) << "no second press from SDL's mouse events";
}

TEST_F(SdlInputTest, TheMouseIsThePointerInPixels) {
    Mouse(SDL_MOUSEMOTION, 100, 75);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 75);
    NextFrame();
    EXPECT_TRUE(TheInput().PointerWentDown());
    EXPECT_EQ(TheInput().PointerPosition(), (Vec2{200, 450}));
    Mouse(SDL_MOUSEBUTTONUP, 110, 75);
    NextFrame();
    EXPECT_TRUE(TheInput().PointerWentUp());
    EXPECT_EQ(TheInput().PointerPosition(), (Vec2{220, 450}));
}

TEST_F(SdlInputTest, EscapeBackAndSpaceAreTheKeys) {
    Key(SDLK_AC_BACK);
    NextFrame();
    // The leading :: picks the enum; inside this fixture Key is also the method that sends a
    // key-down event.
    EXPECT_TRUE(TheInput().KeyWentDown(::Key::Escape));
    Key(SDLK_ESCAPE, /*repeat=*/true);  // a held key repeating is no new press
    Key(SDLK_a);
    NextFrame();
    EXPECT_FALSE(TheInput().KeyWentDown(::Key::Escape));
    Key(SDLK_SPACE);
    Key(SDLK_ESCAPE);
    NextFrame();
    EXPECT_TRUE(TheInput().KeyWentDown(::Key::Space));
    EXPECT_TRUE(TheInput().KeyWentDown(::Key::Escape));
}

// The pointer does get its release, so a press in progress is not left hanging, but at (-1, -1)
// instead of (400, 300), where the finger was last seen.
TEST_F(SdlInputTest, LosingTheScreenCancelsTouchesWithoutATap) {
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    NextFrame();
    sdl.CancelTouches(TheInput());
    NextFrame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Cancelled);
    EXPECT_TRUE(TheInput().PointerWentUp());
    EXPECT_EQ(TheInput().PointerPosition(), (Vec2{-1, -1}));  // off the screen: nothing is hit
    EXPECT_EQ(sdl.FingerCount(), 0);
}

}  // namespace
