#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/core/Vector.h"

union SDL_Event;

namespace platform {

class Input;

// Turns SDL's input events into the engine's input: the left mouse button and the mouse's
// moves, fingers with their phases, and the escape, back and space keys. Screen points become
// pixels with the origin at the bottom-left corner. The first finger on the screen also acts as
// the pointer, and the mouse events SDL makes up from touches are ignored, so a tap counts once.
class SdlInput {
public:
    // The size of the drawing in pixels and of the window in SDL's window units (they differ on
    // high-density screens).
    struct Sizes {
        int pixelWidth = 1;
        int pixelHeight = 1;
        int windowWidth = 1;
        int windowHeight = 1;
    };

    // Takes one SDL event; events that are no input are left alone.
    void Handle(const SDL_Event& event, Input& input, const Sizes& sizes);
    // Ends every touch as cancelled and lets go of the pointer off the screen, so nothing gets
    // a tap (the app lost the screen in the middle of a touch).
    void CancelTouches(Input& input);
    // The number of fingers on the screen.
    int FingerCount() const { return static_cast<int>(fingers_.size()); }

private:
    using SdlFinger = std::int64_t;  // SDL's finger id
    int FingerIdFor(SdlFinger finger);

    struct Finger {
        int id = 0;
        Vec2 position;
    };
    std::map<SdlFinger, Finger> fingers_;
    std::optional<SdlFinger> primary_;
};

}  // namespace platform
