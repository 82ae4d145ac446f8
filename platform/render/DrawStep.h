#pragma once

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/render/Compositor.h"

namespace platform {

// One compositing call of a frame: a fill, a copy of a picture with everything that places and
// tints it, or the kept backdrop's pixels copied over the frame; and the frame's pixels it wrote.
// A kept backdrop notes these to draw them later and to tell whether the next frame asks for
// the same; FrameChanges compares two frames' lists of them.
struct DrawStep {
    enum class Kind { Fill, Copy, Kept };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;  // a copy's picture
    // Which pixels are copied: the texture's PixelSerial, or which kept pixels; 0: not known.
    std::uintptr_t serial = 0;
    bool hasSource = false;
    SDL_Rect source{};
    SDL_FRect target{};  // a fill's rectangle, or where a copy goes
    double degrees = 0;
    bool hasPivot = false;
    SDL_FPoint pivot{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Color tint;  // a fill's colour
    Blend blend = Blend::Over;
    Filter filter = Filter::Smooth;
    SDL_Rect clip{};
    SDL_Rect area{};  // the pixels written, from the frame's top-left; none while only noted
};

// Whether two steps write the same pixels in the same way: a copy of pixels that are not known
// is never the same as another.
bool SameWrite(const DrawStep& a, const DrawStep& b);

}  // namespace platform
