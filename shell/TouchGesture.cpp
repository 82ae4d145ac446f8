/*
 * Watches touches once a frame in a routine and turns quick sideways ones into callbacks.
 * CheckHorizontalSwipes feeds each touch to Track, which records the start on Began, drops the
 * candidate after a long rest and decides on Ended. Track stores the phase last, because the rest
 * counter compares against the previous one.
 */
#include "shell/TouchGesture.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"

using platform::Engine;
using platform::Input;
using platform::NextFrame;
using platform::Routine;
using platform::Touch;
using platform::TouchPhase;

namespace {
constexpr int kLongestRestFrames = 6;
}

TouchGesture::TouchGesture(Engine& engine, GestureSettings gestureSettings)
    : settings(gestureSettings), engine_(engine) {}

bool TouchGesture::isASwipe(const Touch& touch) const {
    const double elapsed = engine_.Time().time - static_cast<double>(swipeStartTime);
    // Both limits are strict. With the defaults, a touch from x = 300 to x = 180 moves 120 and
    // counts, while one of exactly 100 does not.
    return couldBeSwipe && elapsed < settings.maxSwipeTime &&
           std::abs(touch.position.x - startPos.x) > settings.minSwipeDist;
}

// Call it once per resting frame, before lastPhase is updated. The first rest after another phase
// counts as 1, so with a limit of 6 the seventh rest in a row returns true; moving in between
// starts the count again.
bool TouchGesture::isContinouslyStationary(int frames) {
    if (lastPhase == TouchPhase::Stationary) {
        ++stationaryForFrames;
    } else {
        stationaryForFrames = 1;
    }
    return stationaryForFrames > frames;
}

void TouchGesture::Track(const Touch& touch, const std::function<void()>& onLeftSwipe,
                         const std::function<void()>& onRightSwipe) {
    switch (touch.phase) {
        case TouchPhase::Began:
            couldBeSwipe = true;
            startPos = touch.position;
            swipeStartTime = static_cast<float>(engine_.Time().time);
            stationaryForFrames = 0;
            break;
        case TouchPhase::Stationary:
            if (isContinouslyStationary(kLongestRestFrames)) {
                // Stays cleared until the next Began, so a touch that rested too long cannot
                // become a swipe by moving on.
                couldBeSwipe = false;
            }
            break;
        case TouchPhase::Ended:
            if (isASwipe(touch)) {
                // Cleared before the callback, so the finished swipe is not still pending while
                // the callback runs.
                couldBeSwipe = false;
                if (touch.position.x - startPos.x > 0) {
                    onRightSwipe();
                } else {
                    onLeftSwipe();
                }
            }
            break;
        case TouchPhase::Moved:
        case TouchPhase::Cancelled:
            break;
    }
    lastPhase = touch.phase;
}

Routine TouchGesture::CheckHorizontalSwipes(std::function<void()> onLeftSwipe,
                                            std::function<void()> onRightSwipe) {
    // Checked once here, so Track can call either without testing it.
    if (!onLeftSwipe || !onRightSwipe) {
        throw std::invalid_argument("CheckHorizontalSwipes needs both callbacks");
    }
    const Input* input = engine_.System<Input>();
    while (true) {
        if (input) {
            // A callback may change the touches (a scene load); look at a copy.
            const std::vector<Touch> touches = input->Touches();
            for (const Touch& touch : touches) {
                Track(touch, onLeftSwipe, onRightSwipe);
            }
        }
        co_await NextFrame();
    }
}
