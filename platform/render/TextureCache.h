#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/PackagedRasters.h"
#include "platform/render/RasterDiskCache.h"

struct SDL_FPoint;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class Log;
class Texture;

// The renderer's decoded pictures. A PNG is decoded once. An SVG is rasterised at the size it
// is drawn at, rounded up to the next of a ladder of sizes (steps of 2^(1/4)), so a toy scaled
// up to 6 or 8 times stays crisp while a growing toy needs only a few rasterisations; each
// frame rasterises only a budget of pixels and otherwise draws the nearest size it has. A picture
// drawn upright at one size for a few frames running gets a raster of exactly that size, so a
// still background is copied pixel for pixel, which even SDL's software renderer does fast.
// A soft picture (Texture::IsSoft) is rasterised small and stretched: its exact sizes are
// stretched copies of that raster.
class TextureCache {
public:
    // A decoded picture and how many of its pixels make one pixel of the source picture.
    struct Drawable {
        SDL_Texture* texture = nullptr;
        float scale = 1;
        bool exact = false;   // the size asked for (to a pixel): copy it without scaling
        bool opaque = false;  // no transparent pixel: it may be copied without blending
        int width = 0;        // the decoded picture's own size, pixels
        int height = 0;
        // A turned copy holds only the painted part of the turned picture's box (`boxWidth`
        // x `boxHeight`, centred on the picture's centre): its top-left corner in the box.
        int left = 0;
        int top = 0;
        int boxWidth = 0;
        int boxHeight = 0;
        // The upright size a turned copy was turned at: smaller than drawn for a soft picture,
        // whose copy is stretched to the drawn size as it is drawn (not `exact` then).
        int madeWidth = 0;
        int madeHeight = 0;
    };

    // Draws with `renderer`; rasters are also kept between runs in the cache folder's
    // "rasters", unless the folder is empty, and then also taken from the rasters shipped in
    // `packageFolder` (PackagedRasters) when the cache has none. With `forPixman`, pictures
    // are textures that PixmanCompositor draws (`MakePixelTexture`), and turned copies are
    // turned by it.
    TextureCache(SDL_Renderer* renderer, Log& log, const std::string& cacheFolder = {},
                 const std::string& packageFolder = {}, bool forPixman = false);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture ready to draw so that one of its source pixels covers `screenPixels` pixels
    // of the screen; none when it cannot be decoded.
    Drawable Get(const std::shared_ptr<const Texture>& texture, float screenPixels);
    // The whole picture for drawing upright at `width` x `height` screen pixels: exactly that
    // size once it has been asked for a few frames running, else as Get gives it.
    Drawable GetExact(const std::shared_ptr<const Texture>& texture, int width, int height);
    // The whole picture drawn at `width` x `height` screen pixels and turned by `degrees`
    // counter-clockwise, to the nearest few degrees, as a copy of its own: a software renderer
    // turns a picture pixel by pixel each time it draws it, which for many turning pictures
    // costs more than the rest of the frame. Copies are made a few per frame; none (draw it
    // turned yourself) when the renderer turns pictures cheaply or the frame's copies are made.
    // A soft picture drawn larger than its small raster is turned at the raster's size.
    Drawable GetTurned(const std::shared_ptr<const Texture>& texture, int width, int height,
                       float degrees);
    // A plain white pixel, for filled rectangles that take a colour.
    SDL_Texture* White();
    // A soft round dot, the particle picture when an effect names none.
    SDL_Texture* SoftDot();
    // The soft dot made at `side` x `side` pixels, to be copied without scaling (a halo drawn
    // stretched costs ten times as much); none for sides too large to keep, which draw SoftDot.
    SDL_Texture* SoftDotOfSide(int side);
    // Ends a frame: resets the rasterisation budget and frees what was not drawn for a while.
    void EndFrame();
    // A new scene replaced the one drawn so far: once it has drawn a few frames, every picture
    // and size that it did not draw is freed, and the freed memory given back to the system.
    // Its large pictures (a background, a full-screen overlay) and its turned copies go at once.
    void SceneChanged();
    // The bytes of pixels held: rasters, exact sizes and turned copies.
    std::int64_t BytesHeld() const;
    // Whether this frame's pictures are painted. A frame only walked (its pixels unseen)
    // notes the turned copies it asks for and makes their pixels when a painted frame first
    // draws them, with the same upright raster; meanwhile a walked frame gets the upright
    // picture in their place. Painted unless told.
    void SetPainting(bool painting) { painting_ = painting; }
    // The height of the frame drawn, in pixels: pictures are drawn in proportion to it.
    void SetFrameHeight(int height) { frameHeight_ = height; }
    // Rasterises soft pictures at every size they are drawn at, as any other picture; for
    // comparing their stretched small rasters with full ones.
    void RasteriseSoftPicturesInFull() { softInFull_ = true; }
    // Makes no turned copies: every turned picture is turned at its own angle as it is drawn;
    // for comparing the copies, turned in steps of a few degrees, with that.
    void TurnPicturesAsDrawn() { turnsCopies_ = false; }

private:
    struct Raster {
        SDL_Texture* texture = nullptr;
        float scale = 1;
        int width = 0;
        int height = 0;
        bool opaque = false;
        std::int64_t lastUsed = 0;
        std::int64_t firstUsed = 0;  // a turned copy's first frame
        int uprightStep = 0;         // a turned copy noted, not made yet: the raster it turns
        bool pending = false;
        // A turned copy's place in the box of the whole turned picture (the box's size is the
        // copy's own until it is trimmed to what it paints).
        int left = 0;
        int top = 0;
        int boxWidth = 0;
        int boxHeight = 0;
        // An upright raster's painted outline (PaintedOutline), read when it is first turned;
        // none when its pixels cannot be read.
        bool outlineRead = false;
        std::optional<std::vector<SDL_FPoint>> outline;
    };
    // A size a picture was asked for exactly: for how many frames running, and its raster once
    // it has been asked long enough.
    struct ExactSize {
        Raster raster;
        int wantedFrames = 0;
        std::int64_t wantedFrame = -1;
        // Its raster was made once and freed while undrawn: asked for again, it is made at once
        // as before, not after frames of waiting.
        bool freedIdle = false;
    };
    // Turned copies by drawn width, height and turn step.
    using TurnedCopies = std::map<std::tuple<int, int, int>, Raster>;
    struct Entry {
        std::weak_ptr<const Texture> source;
        std::map<int, Raster> rasters;  // by step of the size ladder; PNGs use step 0
        // Exact drawn sizes of a still picture, by the size asked for (a raster may be a pixel
        // off): one picture is often still at several sizes at once (the front egg and the
        // eggs behind it).
        std::map<std::pair<int, int>, ExactSize> exact;
        bool failed = false;
        TurnedCopies turned;
    };
    // A picture rasterised (or decoded) at an asked size, in the cache's format.
    struct Rasterised {
        RasterDiskCache::Request request;
        SDL_Surface* surface = nullptr;
        bool opaque = false;
        bool fromDisk = false;
    };

    Entry* EntryFor(const std::shared_ptr<const Texture>& texture);
    // The raster to draw at a scale, by its step of the size ladder, made when the budget
    // allows; none when the picture cannot be decoded.
    Raster* RasterFor(const Texture& texture, Entry& entry, float screenPixels, int& step);
    // Makes the pixels of a noted turned copy from the upright raster it was noted with.
    bool MakeTurned(const Texture& texture, Entry& entry, Raster& copy, int width, int height,
                    int turnStep);
    // The part of a turned copy's box (`copy.boxWidth` x `copy.boxHeight`) that `upright`,
    // drawn at `width` x `height` in its centre and turned by `turnStep`, paints: a turned
    // picture's corners are clear, and a smaller copy costs less to keep and to draw.
    SDL_Rect PaintedPart(Raster& upright, const Raster& copy, int width, int height, int turnStep);
    // Makes a noted copy's pixels, the part of its box noted as painted, by turning the upright
    // raster with pixman.
    bool TurnWithPixman(SDL_Texture* upright, Raster& copy, int width, int height, int turnStep);
    // Makes `copy` the small raster stretched by pixman to `width` x `height`.
    bool StretchWithPixman(SDL_Texture* small, Raster& copy, int width, int height);
    // A new texture holding `part` of a clear box into which `source` is drawn at `target`,
    // turned by `degrees`; null when it cannot be made.
    SDL_Texture* DrawnCopy(SDL_Texture* source, const SDL_FRect& target, double degrees,
                           const SDL_Rect& part);
    // A soft picture's exact size, stretched from its small raster once pixman may make it;
    // meanwhile (and where the renderer stretches pictures itself) the picture as Get gives it.
    Drawable StretchedExact(const std::shared_ptr<const Texture>& texture, Entry& entry,
                            ExactSize& size, int width, int height);
    // The raster size of a step of the size ladder; 0 x 0 (its own size) for a PNG.
    static std::pair<int, int> StepSize(const Texture& texture, int step);
    // Whether a picture of `pixels` may be rasterised in this frame, and if so counts them;
    // one the frame cannot do without is always counted.
    bool MayRasterise(std::int64_t pixels, bool needed = false);
    SDL_Surface* Decode(const Texture& texture, int width, int height);
    // Makes the raster of a step of the size ladder (a PNG at its own size) and keeps it.
    Raster* MakeStep(const Texture& texture, Entry& entry, int step);
    // Makes the texture of the picture at a step of the size ladder.
    bool UploadStep(const Texture& texture, int step, Raster& raster);
    // The whole picture at exactly `width` x `height` pixels; none when it cannot be made.
    SDL_Surface* DecodeToBox(const Texture& texture, int width, int height);
    // The picture at the asked size (0: as the rasteriser chooses), or `toBox` exactly in that
    // box, in the cache's format: from the disk cache when it has it, else from the package's
    // rasters, else rasterised.
    Rasterised Rasterise(const Texture& texture, int width, int height, bool toBox = false);
    // Frees a rasterised surface, or hands it to the disk cache when it was made and `keep`.
    void Done(Rasterised& made, bool keep);
    SDL_Surface* InFormat(SDL_Surface* surface) const;
    // Makes the raster's texture of a decoded picture (the surface stays the caller's); one
    // `copiedUpright` pixel for pixel may be kept in the window's own format when it is solid.
    bool Upload(SDL_Surface* surface, bool opaque, Raster& raster, float sourceWidth,
                bool copiedUpright = false);
    static void Free(Raster& raster);
    // Makes the soft dot at `side` x `side` pixels.
    bool MakeDot(int side, Raster& raster);
    // Frees the rasters and turned copies for which `unused` holds, the exact sizes not asked
    // for since `askedSince`, and everything of pictures that are gone.
    void Sweep(const std::function<bool(const Raster&)>& unused, std::int64_t askedSince);
    // Frees the ladder rasters not drawn for a while of pictures drawn at an exact size lately:
    // the exact raster took their place, and they would otherwise stay for ten seconds.
    void FreeSupersededRasters();
    // Frees a picture's ladder rasters not drawn for more than `idleFrames`.
    void FreeLadderRasters(Entry& entry, std::int64_t idleFrames);
    // Frees the rasters of a picture's large exact sizes, other than `kept`, not drawn in the
    // last frames.
    void FreeIdleLargeExactSizes(Entry& entry, const ExactSize& kept);
    void FreeTurned(Entry& entry, TurnedCopies::iterator copy);
    // Frees the turned copies not drawn lately.
    void SweepTurned();
    // Frees turned copies until one of `bytes` more fits in the budget.
    void MakeRoomForTurned(Entry& entry, std::int64_t bytes);
    // The largest turned copy made, for the frame's height.
    std::int64_t MaxTurnedCopyBytes() const;

    SDL_Renderer* renderer_;
    Log& log_;
    std::unordered_map<const Texture*, Entry> entries_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* dot_ = nullptr;
    std::map<int, Raster> dots_;  // soft dots by side
    std::int64_t frame_ = 0;
    std::int64_t sceneStart_ = -1;       // the first frame of a new scene, until its sweep
    std::int64_t rasterisedPixels_ = 0;  // in this frame
    int turnBudget_ = 0;
    std::int64_t turnedBytes_ = 0;  // held by turned copies
    bool turnsCopies_ = false;      // a software renderer that can draw into textures
    bool painting_ = true;
    int frameHeight_ = 0;
    bool forPixman_ = false;
    bool softInFull_ = false;
    // The renderer's own 32-bit format with alpha: pictures are kept in it, so drawing one
    // blends without converting every pixel on every draw.
    std::uint32_t format_ = 0;
    std::uint32_t solidFormat_ = 0;  // the window's own format, for solid upright copies
    std::unique_ptr<RasterDiskCache> disk_;
    std::unique_ptr<PackagedRasters> packaged_;
};

}  // namespace platform
