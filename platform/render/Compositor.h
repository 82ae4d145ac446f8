#pragma once

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include "platform/core/Color.h"

namespace platform {

// How a copied picture meets what is already drawn.
enum class Blend {
    None,  // replaces it (a solid picture)
    Over,  // laid over it by the picture's alpha
    Add,   // added to it (glows, sparks)
};

// How a scaled or turned picture is sampled.
enum class Filter {
    Smooth,   // between its pixels (bilinear)
    Nearest,  // its nearest pixel: about half the cost, for small soft sparks where it looks the
              // same
};

// What a frame is drawn with: a cleared frame, a clip, filled rectangles and copies of
// pictures, each tinted (colour and alpha multiplied in), scaled, turned and mirrored.
class Compositor {
public:
    virtual ~Compositor() = default;

    // Fills the whole frame with an opaque colour, whatever the clip.
    virtual void Clear(Color color) = 0;
    // Keeps what follows inside `rect` (pixels from the top-left); nullptr: the whole frame.
    virtual void ClipTo(const SDL_Rect* rect) = 0;
    // Samples the pictures copied from now on with `filter`; Smooth until told otherwise.
    virtual void SampleWith(Filter filter) = 0;
    // Fills a rectangle with a colour, over what is there by the colour's alpha.
    virtual void Fill(const SDL_FRect& rect, Color color) = 0;
    // Draws part of a picture (`source`, or all of it) into `target`, turned by `degrees`
    // clockwise about `pivot` (from the target's top-left; nullptr: its centre) after
    // mirroring by `flip`.
    virtual void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                      double degrees, const SDL_FPoint* pivot, SDL_RendererFlip flip, Color tint,
                      Blend blend) = 0;
};

}  // namespace platform
