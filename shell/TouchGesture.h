#pragma once

#include <functional>

#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "platform/input/Input.h"

namespace platform {
class Engine;
}  // namespace platform

// Recognises horizontal swipes: a touch that ends more than `minSwipeDist` pixels left or
// right of where it began, within `maxSwipeTime` seconds, without resting for more than six
// frames on the way. All touches share one state, so with several fingers the last one
// looked at in a frame decides.
class TouchGesture {
public:
    struct GestureSettings {
        float minSwipeDist = 100;  // screen pixels
        float maxSwipeTime = 10;   // seconds
    };

    TouchGesture(platform::Engine& engine, GestureSettings gestureSettings);

    // A routine that runs forever, calling one of the two (both required) for each swipe.
    platform::Routine CheckHorizontalSwipes(std::function<void()> onLeftSwipe,
                                            std::function<void()> onRightSwipe);
    // The touch ends a swipe: it may still be one, it is quick enough and far enough.
    bool isASwipe(const platform::Touch& touch) const;
    // Counts a frame of rest when the last touch rested; whether it rested for more frames.
    bool isContinouslyStationary(int frames);

    GestureSettings settings;
    float swipeStartTime = 0;
    bool couldBeSwipe = false;
    platform::Vec2 startPos;
    int stationaryForFrames = 0;
    platform::TouchPhase lastPhase = platform::TouchPhase::Began;

private:
    // Looks at one touch of this frame; calls a callback when it ends a swipe.
    void Track(const platform::Touch& touch, const std::function<void()>& onLeftSwipe,
               const std::function<void()>& onRightSwipe);

    platform::Engine& engine_;
};
