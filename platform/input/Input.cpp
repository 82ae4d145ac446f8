/*
 * Turns the events queued since the last frame into the state of one frame. BeginFrame empties the
 * queue into the key, touch and pointer lists and shows the first press or release, then each
 * NextPointerEvent shows the following one until it returns false. Queued events stay invisible to
 * the getters until the next BeginFrame.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace platform {

void Input::QueuePointer(bool down, Vec2 screen) {
    queue_.push_back({down ? Event::Kind::Down : Event::Kind::Up, screen});
}

void Input::QueuePointerMove(Vec2 screen) {
    queue_.push_back({Event::Kind::Move, screen});
}

void Input::QueueKey(Key key) {
    Event event{Event::Kind::Key, {}};
    event.key = key;
    queue_.push_back(event);
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vec2 screen) {
    Event event{Event::Kind::Touch, screen};
    event.fingerId = fingerId;
    event.phase = phase;
    queue_.push_back(event);
}

bool Input::KeyWentDown(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::BeginFrame() {
    wentDown_ = false;
    wentUp_ = false;
    consumed_ = false;
    keys_.clear();
    pointerEvents_.clear();
    currentEvent_ = 0;
    // Touches that ended last frame are gone; the others are stationary until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
    }

    // The pointer as it stood once every event of the last frame was taken (moves after its
    // last press or release included), then as it stands after this frame's.
    bool heldAtEnd = heldAtEnd_;
    Vec2 pointerAtEnd = pointerAtEnd_;
    for (const Event& event : queue_) {
        switch (event.kind) {
            case Event::Kind::Down:
            case Event::Kind::Up:
                heldAtEnd = event.kind == Event::Kind::Down;
                pointerAtEnd = event.position;
                pointerEvents_.push_back({heldAtEnd, event.position});
                break;
            case Event::Kind::Move:
                pointerAtEnd = event.position;
                break;
            case Event::Kind::Key:
                keys_.push_back(event.key);
                break;
            case Event::Kind::Touch: {
                auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
                    return t.fingerId == event.fingerId;
                });
                // A finger without an entry is added whatever its phase, so a move that comes
                // without its start still shows as a touch.
                if (event.phase == TouchPhase::Began || it == touches_.end()) {
                    touches_.push_back({event.fingerId, event.position, event.phase});
                } else {
                    it->position = event.position;
                    it->phase = event.phase;
                }
                break;
            }
        }
    }
    queue_.clear();
    heldAtEnd_ = heldAtEnd;
    pointerAtEnd_ = pointerAtEnd;
    // With a press at A, a release at B and a move to C in one frame, the pointer shows held at A,
    // then up at B. C waits in pointerAtEnd_ and shows in the next frame that has no press or
    // release.
    if (pointerEvents_.empty()) {
        pointer_ = pointerAtEnd;
        held_ = heldAtEnd;
    } else {
        Select(pointerEvents_.front());
    }
}

bool Input::NextPointerEvent() {
    // One is added to the index instead of taken from the size, which is unsigned and would wrap
    // on an empty list.
    if (currentEvent_ + 1 >= pointerEvents_.size()) {
        return false;
    }
    Select(pointerEvents_[++currentEvent_]);
    return true;
}

void Input::Select(const PointerEvent& event) {
    wentDown_ = event.down;
    wentUp_ = !event.down;
    held_ = event.down;
    pointer_ = event.position;
    // Consuming a press must not swallow the release that follows in the same frame, so each event
    // starts unconsumed.
    consumed_ = false;
}

}  // namespace platform
