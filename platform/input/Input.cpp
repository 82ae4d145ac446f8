#include "platform/input/Input.h"

#include <algorithm>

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
    // Touches that ended last frame are gone; the others are stationary until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
    }

    while (!queue_.empty()) {
        const Event event = queue_.front();
        const bool isButton = event.kind == Event::Kind::Down || event.kind == Event::Kind::Up;
        if (isButton && (wentDown_ || wentUp_)) {
            break;  // one press or release a frame; the rest waits for the next
        }
        queue_.pop_front();
        switch (event.kind) {
            case Event::Kind::Down:
                wentDown_ = true;
                held_ = true;
                pointer_ = event.position;
                break;
            case Event::Kind::Up:
                wentUp_ = true;
                held_ = false;
                pointer_ = event.position;
                break;
            case Event::Kind::Move:
                pointer_ = event.position;
                break;
            case Event::Kind::Key:
                keys_.push_back(event.key);
                break;
            case Event::Kind::Touch: {
                auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
                    return t.fingerId == event.fingerId;
                });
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
}
