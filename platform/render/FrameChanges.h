#pragma once

#include <SDL2/SDL_rect.h>

#include <cstddef>
#include <vector>

#include "platform/render/DrawStep.h"

namespace platform {

// Which parts of a frame differ from the frame drawn before it into the same pixels, told from
// the two frames' lists of compositing steps: where both lists hold the same steps in the same
// order, the same pixels come out. A window that shows a frame by sending it to the display
// sends only those parts: the rest of the frame is still what the display shows.
class FrameChanges {
public:
    // One write into the frame, with the pixels it touched.
    using Step = DrawStep;

    // At most this many parts are reported; more are merged into the one rectangle around them.
    static constexpr std::size_t kMaxParts = 16;

    // Begins a frame drawn into these pixels. Into other pixels than the last frame's (a new
    // window surface, a new size), the whole frame counts as changed.
    void Begin(const void* pixels, int width, int height, int pitch);
    // Notes a write of the frame, in the order drawn.
    void Note(const Step& step);
    // Ends the frame: the rectangles of its pixels that may differ from the last frame's,
    // within the frame, none overlapping; empty when the two frames are the same.
    // When nothing was begun since the last End, nothing changed.
    const std::vector<SDL_Rect>& End();
    // What the last End returned.
    const std::vector<SDL_Rect>& Parts() const { return parts_; }
    // The next frame counts as wholly changed (the display lost what it showed).
    void Forget() { known_ = false; }

private:
    std::vector<Step> last_;
    std::vector<Step> steps_;
    std::vector<SDL_Rect> parts_;
    std::vector<bool> lastUnpaired_;  // which steps of each frame no step of the other matches
    std::vector<bool> unpaired_;
    const void* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    bool known_ = false;       // last_ is what the pixels hold
    bool sameTarget_ = false;  // this frame draws where the last one did
    bool begun_ = false;
};

}  // namespace platform
