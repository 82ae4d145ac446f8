#pragma once

#include <deque>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vector.h"

namespace platform {

// The phases of a touch, as phones report them.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Space };

// A press or release of the primary button at a screen point.
struct PointerEvent {
    bool down = false;
    Vec2 position;
};

// The input of the current frame: the primary mouse button and the mouse position, touches,
// and the escape (back) and space keys. Backends and scripts queue events; each frame takes
// all of them. The frame's presses and releases are handed out one after the other: the
// pointer state shows the current one, and NextPointerEvent moves on to the next, so the
// engine delivers every one of them in order within the frame.
class Input : public EngineSystem {
public:
    // Queues the primary button going down or up at a screen point.
    void QueuePointer(bool down, Vec2 screen);
    // Queues the pointer moving to a screen point.
    void QueuePointerMove(Vec2 screen);
    // Queues a key going down.
    void QueueKey(Key key);
    // Queues a touch change: its finger, phase and screen point.
    void QueueTouch(int fingerId, TouchPhase phase, Vec2 screen);

    // The primary button went down in this frame.
    bool PointerWentDown() const { return wentDown_; }
    // The primary button went up in this frame.
    bool PointerWentUp() const { return wentUp_; }
    bool PointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return pointer_; }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const std::vector<Touch>& Touches() const { return touches_; }
    // The key went down in this frame.
    bool KeyWentDown(Key key) const;

    // The interface took this frame's press or release; the world does not get it.
    void ConsumePointer() { consumed_ = true; }
    bool PointerConsumed() const { return consumed_; }

    // Every press and release of this frame, in the order they came.
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }

    void BeginFrame() override;
    bool NextPointerEvent() override;

private:
    void Select(const PointerEvent& event);

    struct Event {
        enum class Kind { Down, Up, Move, Key, Touch } kind;
        Vec2 position;
        Key key = Key::Escape;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
    };

    std::deque<Event> queue_;
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool held_ = false;
    bool consumed_ = false;
    Vec2 pointer_;
    std::vector<Key> keys_;
    std::vector<PointerEvent> pointerEvents_;
    std::size_t currentEvent_ = 0;
    bool heldAtEnd_ = false;
    Vec2 pointerAtEnd_;
    std::vector<Touch> touches_;
};

}  // namespace platform
