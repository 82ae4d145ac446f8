#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/render/Compositor.h"
#include "platform/render/DrawStep.h"
#include "platform/render/FrameChanges.h"

struct SDL_Surface;
union pixman_image;

namespace platform {

// Draws with pixman, a SIMD compositor, straight into a frame's pixels: on a CPU it blends,
// scales and turns pictures several times faster than SDL's software renderer. Pictures are
// streaming textures of SDL's software renderer (locking one gives its pixels without a copy)
// with their alpha premultiplied, as pixman keeps colours (`MakePixelTexture`).
class PixmanCompositor final : public Compositor {
public:
    PixmanCompositor() = default;
    ~PixmanCompositor() override;
    PixmanCompositor(const PixmanCompositor&) = delete;
    PixmanCompositor& operator=(const PixmanCompositor&) = delete;

    // Whether frames and pictures of an SDL pixel format can be drawn.
    static bool Supports(std::uint32_t format);

    // Draws into a surface's pixels until the next Begin or End; with none, draws nothing
    // (a frame whose pixels nobody sees). False when the surface cannot be drawn into.
    bool Begin(SDL_Surface* surface);
    // Draws into pixels of an SDL pixel format, rows `pitch` bytes apart. With an `origin`,
    // the pixels are the part of a larger frame whose top-left corner is there: everything is
    // placed and sampled as in the larger frame, and only the part is drawn.
    bool Begin(void* pixels, int width, int height, int pitch, std::uint32_t format,
               SDL_Point origin = {0, 0});
    void End();
    // From the next Begin, notes every write of the frame in `changes` (none: stops).
    void NoteChangesIn(FrameChanges* changes) { changes_ = changes; }

    // What follows until EndBackdrop is the frame's backdrop (the world: a background and what
    // lies still on it, then what moves). It is noted, not drawn, and drawn at EndBackdrop.
    // Pixels are kept for the leading steps that two frames running asked for alike, and from
    // then on copied in their place while the frames go on asking for them: a still background
    // with a glow lying still on it is one copy a frame, not a copy and a blend. Only leading
    // steps that blend over a sixteenth of the frame or more are kept: for less, the blending
    // saved is not worth a frame-sized copy.
    void BeginBackdrop();
    // Marks where the backdrop's bottom layer ends. What lies still after it is kept with it
    // only where one picture of it blends over a quarter of the frame (a large glow): a
    // frame-sized copy is not worth saving the blending of a few still eggs.
    void BackdropBottomEnds();
    void EndBackdrop();

    void Clear(Color color) override;
    void ClipTo(const SDL_Rect* rect) override;
    void SampleWith(Filter filter) override { filter_ = filter; }
    void Fill(const SDL_FRect& rect, Color color) override;
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, double degrees,
              const SDL_FPoint* pivot, SDL_RendererFlip flip, Color tint, Blend blend) override;

private:
    using Step = DrawStep;
    // What a backdrop was drawn from: the frame, the clear colour if it was still to be
    // filled, and the steps.
    struct BackdropKey {
        SDL_Rect whole{};
        std::uint32_t format = 0;
        bool cleared = false;
        Color clearColor;
        std::vector<Step> steps;

        bool operator==(const BackdropKey& other) const;
    };
    void Draw(const Step& step);
    // How many leading steps `a` and `b` ask for alike, on the same frame and clear colour, each
    // of pixels known by their serial; 0 when the frames differ.
    static std::size_t SameSteps(const BackdropKey& a, const BackdropKey& b);
    // The pixels that a step blends over what is below it.
    static std::int64_t BlendedBy(const Step& step);
    // The pixels that steps `from` to `to` (not included) blend over what is below them.
    static std::int64_t Blended(const std::vector<Step>& steps, std::size_t from, std::size_t to);
    // Whether the kept pixels are what the first of the `count` leading steps of `key` draw.
    bool KeptLeads(const BackdropKey& key, std::size_t count) const;
    // Keeps the frame's pixels as the first `count` steps of the noted backdrop drew them.
    void KeepBackdrop(std::size_t count);
    void FreeKeptBackdrop();

    // Draws a picture of `width` x `height` pixels as Copy places it; the frame's pixels it
    // touched, empty when none.
    // With a `coverage` (CoverageOf), the picture is white and is drawn as its tint through it.
    SDL_Rect Place(pixman_image* picture, pixman_image* coverage, int width, int height,
                   const SDL_FRect& target, double degrees, const SDL_FPoint* pivot,
                   SDL_RendererFlip flip, Color tint, Blend blend);
    // Composites a picture whose transform (if any) maps the frame's pixels to its own onto
    // the `area` of the frame.
    void Composite(pixman_image* picture, pixman_image* coverage, const SDL_Rect& area, int sourceX,
                   int sourceY, Color tint, Blend blend, bool solidCopy);
    // The coverage (alpha, as an a8 image) of a small picture known by its serial whose every
    // pixel is white, such as a soft dot; null for any other picture. A white picture tinted
    // is its tint through its coverage: one pass, where pixman has fast paths for a halo's
    // added light, instead of a tinted copy made first.
    pixman_image* CoverageOf(std::uintptr_t serial, pixman_image* picture);
    // Frees the coverage last used before frame `usedSince`.
    void FreeCoverage(std::int64_t usedSince);
    // A copy as it was asked for.
    Step AskedCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                   double degrees, const SDL_FPoint* pivot, SDL_RendererFlip flip, Color tint,
                   Blend blend) const;
    // Notes for `changes_` that `step` wrote the frame's `area` (in the drawing's coordinates).
    void NoteWrite(Step step, const SDL_Rect& area);
    pixman_image* Scratch(int width, int height);
    // Fills the frame with the clear colour if it is still to be done, unless what is drawn
    // next `replaces` every pixel of an `area` that is the whole frame.
    void ClearBefore(const SDL_Rect& area, bool replaces);

    // The frame's pixels, at `origin_` of the drawing's coordinates.
    pixman_image* frame_ = nullptr;
    SDL_Surface* locked_ = nullptr;  // a surface that had to be locked for its pixels
    SDL_Rect whole_{};               // the frame in the drawing's coordinates
    SDL_Rect clip_{};
    Filter filter_ = Filter::Smooth;
    Color clearColor_;
    bool clearPending_ = false;
    pixman_image* scratch_ = nullptr;  // tinted copies are made here before they are laid over
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
    std::uint32_t format_ = 0;  // the frame's SDL pixel format
    bool notingBackdrop_ = false;
    std::size_t bottomSteps_ = 0;  // the noted steps of the bottom layer
    BackdropKey noted_;            // this frame's backdrop, while it is noted
    BackdropKey lastAsked_;        // the backdrop the frame before asked for
    BackdropKey keptKey_;          // what the kept pixels were drawn from
    pixman_image* kept_ = nullptr;
    int framesWithoutKept_ = 0;      // frames since the kept pixels were last copied
    std::uintptr_t keptSerial_ = 0;  // which pixels kept_ holds, for FrameChanges
    FrameChanges* changes_ = nullptr;
    bool noting_ = false;  // this frame's writes go to changes_
    struct Coverage {
        pixman_image* image = nullptr;  // null: the picture is not white
        std::int64_t lastUsed = 0;
    };
    std::unordered_map<std::uintptr_t, Coverage> coverage_;  // by the picture's serial
    std::int64_t frames_ = 0;                                // frames drawn
};

// The pixels that the given points of a picture of `width` x `height` pixels (its own
// coordinates) land on when Copy draws it into `target` turned by `degrees` clockwise about the
// target's centre: the smallest rectangle of whole pixels around them.
SDL_Rect TurnedBounds(const std::vector<SDL_FPoint>& points, int width, int height,
                      const SDL_FRect& target, double degrees);

// A texture of `renderer` with the surface's pixels that PixmanCompositor can draw: streaming, in
// the surface's format, its alpha premultiplied. None when the renderer cannot make it.
SDL_Texture* MakePixelTexture(SDL_Renderer* renderer, SDL_Surface* surface);
// The same in `solidFormat`, a format without alpha for an opaque surface, converted as it is
// copied into the texture: no converted copy of a large picture exists beside the two.
SDL_Texture* MakeSolidPixelTexture(SDL_Renderer* renderer, SDL_Surface* surface,
                                   std::uint32_t solidFormat);
// A streaming texture of `format`, its pixels written by `fill(pixels, pitch)` while it is
// locked, ready to blend; null when it cannot be made or `fill` fails. Its pixels are not
// changed afterwards: it carries a number of its own (`PixelSerial`) that no other texture
// made here has, so a drawing kept from it can tell it from a later texture at its address.
SDL_Texture* MakeFilledPixelTexture(SDL_Renderer* renderer, std::uint32_t format, int width,
                                    int height, const std::function<bool(void*, int)>& fill);
// The number a texture made by MakeFilledPixelTexture carries; 0 for any other texture.
std::uintptr_t PixelSerial(SDL_Texture* texture);

}  // namespace platform
