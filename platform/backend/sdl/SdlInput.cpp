/*
 * Turns SDL mouse, touch and key events into queued input, with positions in pixels from the
 * bottom-left corner. Every tracked finger is queued as a touch, and one of them, the primary,
 * also drives the pointer as a mouse would. The finger map and the primary persist between events,
 * so a finger's moves and lift count only after its press was seen. CancelTouches ends all of that
 * at once.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/Input.h"

namespace platform {

namespace {

// Scales window units to pixels and flips y. In a 400x300 window with 800x600 pixels, (100, 50)
// becomes (200, 500). The window sizes divide, so they must not be zero.
Vec2 FromWindow(int x, int y, const SdlInput::Sizes& sizes) {
    const float sx = static_cast<float>(sizes.pixelWidth) / static_cast<float>(sizes.windowWidth);
    const float sy = static_cast<float>(sizes.pixelHeight) / static_cast<float>(sizes.windowHeight);
    return {static_cast<float>(x) * sx,
            static_cast<float>(sizes.pixelHeight) - static_cast<float>(y) * sy};
}

// SDL gives touches as fractions of the window with y down, so (0.25, 0.25) on 800x600 pixels
// becomes (200, 450).
Vec2 FromTouch(float x, float y, const SdlInput::Sizes& sizes) {
    return {x * static_cast<float>(sizes.pixelWidth),
            (1 - y) * static_cast<float>(sizes.pixelHeight)};
}

}  // namespace

int SdlInput::FingerIdFor(SdlFinger finger) {
    // Phones number fingers from 0 and reuse a number once its finger is lifted.
    int id = 0;
    // Takes the lowest free number: with 0 and 2 in use, the next finger gets 1.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& entry) { return entry.second.id == id; })) {
        ++id;
    }
    fingers_[finger] = {id, {}};
    return id;
}

void SdlInput::Handle(const SDL_Event& event, Input& input, const Sizes& sizes) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report touches as mouse events; those are skipped, because the finger
            // cases below already move the pointer.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                input.QueuePointer(event.type == SDL_MOUSEBUTTONDOWN,
                                   FromWindow(event.button.x, event.button.y, sizes));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.QueuePointerMove(FromWindow(event.motion.x, event.motion.y, sizes));
            }
            break;
        case SDL_FINGERDOWN: {
            const Vec2 point = FromTouch(event.tfinger.x, event.tfinger.y, sizes);
            const int id = FingerIdFor(event.tfinger.fingerId);
            // Must follow FingerIdFor, which resets the entry's position. CancelTouches needs the
            // last known point.
            fingers_[event.tfinger.fingerId].position = point;
            input.QueueTouch(id, TouchPhase::Began, point);
            // Fingers already down do not take over when the primary lifts; the next new press
            // becomes primary.
            if (!primary_) {
                primary_ = event.tfinger.fingerId;
                input.QueuePointerMove(point);
                input.QueuePointer(true, point);
            }
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(event.tfinger.fingerId);
            if (it == fingers_.end()) {
                break;  // a finger that came down before the window had the screen
            }
            const Vec2 point = FromTouch(event.tfinger.x, event.tfinger.y, sizes);
            it->second.position = point;
            input.QueueTouch(it->second.id, TouchPhase::Moved, point);
            if (primary_ == event.tfinger.fingerId) {
                input.QueuePointerMove(point);
            }
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(event.tfinger.fingerId);
            if (it == fingers_.end()) {
                break;
            }
            const Vec2 point = FromTouch(event.tfinger.x, event.tfinger.y, sizes);
            input.QueueTouch(it->second.id, TouchPhase::Ended, point);
            // Frees the number for the next finger, so the id has to be queued before this.
            fingers_.erase(it);
            if (primary_ == event.tfinger.fingerId) {
                primary_.reset();
                input.QueuePointer(false, point);
            }
            break;
        }
        case SDL_KEYDOWN:
            // A held key counts as one press.
            if (event.key.repeat) {
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                input.QueueKey(Key::Escape);
            } else if (event.key.keysym.sym == SDLK_SPACE) {
                input.QueueKey(Key::Space);
            }
            break;
        default:
            break;
    }
}

// Each touch is cancelled at its last known position. Later moves or lifts of these fingers find
// no entry and are ignored.
void SdlInput::CancelTouches(Input& input) {
    for (const auto& [finger, known] : fingers_) {
        input.QueueTouch(known.id, TouchPhase::Cancelled, known.position);
    }
    fingers_.clear();
    if (primary_) {
        primary_.reset();
        // The pointer is released outside the screen, not where the finger was.
        input.QueuePointer(false, {-1, -1});
    }
}

}  // namespace platform
