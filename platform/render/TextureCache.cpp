#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/FreedMemory.h"
#include "platform/core/Log.h"
#include "platform/render/PixmanCompositor.h"
#include "platform/render/RasterDiskCache.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {

constexpr float kStep = 1.18920712f;  // 2^(1/4): a size is never more than 19% too large
constexpr int kMaxSide = 4096;        // pixels; larger pictures are drawn stretched
// A frame rasterises (or reads from disk) no more pixels than this beyond its first picture;
// a picture that is still to be made meanwhile draws at the nearest size it has. A zoom passes
// through several sizes a second, and rasterising a few large ones in one frame stalls it.
constexpr std::int64_t kRasterPixelsPerFrame = std::int64_t{384} * 384;
// A soft picture is rasterised no larger than this (its longest side, to the ladder step at or
// above) and stretched smoothly past it.
constexpr float kSoftSide = 256;
constexpr int kDotSide = 64;      // the soft dot drawn stretched
constexpr int kMaxDotSide = 128;  // soft dots up to this side are made at the size drawn
constexpr std::size_t kMaxRastersPerPicture = 6;
constexpr int kStillFrames = 8;            // a size held this long gets its own raster
constexpr int kSoftStillFrames = 2;        // and a soft picture's size its stretched copy
constexpr std::size_t kMaxExactSizes = 4;  // exact sizes followed per picture
constexpr std::int64_t kIdleFrames = 600;  // about ten seconds undrawn frees a raster
// A large raster (a picture zoomed up) goes as soon as its picture is drawn at another size
// and it was not drawn in the last frames, and at the next sweep once undrawn: a zoom passes
// through many sizes, and keeping each one for ten seconds costs hundreds of MiB.
constexpr std::int64_t kLargePixels = std::int64_t{512} * 512;
constexpr std::int64_t kLargeIdleFrames = 2;
constexpr int kSweepEvery = 60;
// A new scene has drawn what it shows from the start after this many frames.
constexpr std::int64_t kSceneSettleFrames = 3;
constexpr float kTurnStepDegrees = 5;  // turned copies are made every so many degrees
constexpr int kTurnStepsPerTurn = 72;
constexpr int kTurnedCopiesPerFrame = 8;
// pixman turns a picture into a copy as fast as it draws it turned, so making the copy costs
// little more than drawing without one, and every later frame at that angle gains.
constexpr int kTurnedCopiesPerFrameWithPixman = 64;
// Turned copies of all pictures together stay under this many bytes: the copies used least
// lately make room. A slowly turning full-screen picture makes a copy of some MiB at every
// step, and sixty tumbling eggs a copy per egg and step.
constexpr std::int64_t kTurnedBytes = 24ll << 20;
// A turned copy not drawn for two seconds goes: a turning picture passes each angle once a
// turn, and a picture zooming as it turns makes a copy per frame that is never drawn again.
// One drawn in more than one frame stays for five seconds: what keeps coming back to an
// angle (sixty tumbling eggs of a few pictures, 72 copies each) comes back within that, and
// in two seconds a third of a copy a frame was made again.
constexpr std::int64_t kTurnedIdleFrames = 120;
constexpr std::int64_t kReusedTurnedIdleFrames = 300;
constexpr std::int64_t kTurnedSweepEvery = 10;
// A picture whose turned box would be larger than this is turned as it is drawn: a large
// turning picture (a glow behind a zoomed toy) needs a new copy nearly every frame, and making
// one takes SDL several scratch surfaces of its size besides the copy. Pictures are drawn in
// proportion to the frame's height, so in a frame taller than kTurnedCopyFrameHeight the limit
// grows with the square of the height: the same pictures get copies at every window size.
constexpr std::int64_t kMaxTurnedCopyBytes = 2ll << 20;
constexpr int kTurnedCopyFrameHeight = 720;

// The outline of the painted pixels of a pixman picture texture: each row's first and last
// painted pixel, grown by half a pixel all round (a filtered pixel takes its colour from the
// source pixels within one pixel of where it samples). None when its pixels cannot be read.
std::optional<std::vector<SDL_FPoint>> PaintedOutline(SDL_Texture* picture) {
    Uint32 format = 0;
    int width = 0;
    int height = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(picture, &format, nullptr, &width, &height) != 0 ||
        SDL_BYTESPERPIXEL(format) != 4 || !SDL_ISPIXELFORMAT_ALPHA(format) ||
        SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) {
        return std::nullopt;
    }
    std::vector<SDL_FPoint> corners;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * pitch);
        int first = 0;
        while (first < width && row[first] == 0) {
            ++first;
        }
        if (first == width) {
            continue;
        }
        int last = width - 1;
        while (row[last] == 0) {
            --last;
        }
        const float left = static_cast<float>(first) - 0.5f;
        const float right = static_cast<float>(last) + 1.5f;
        const float top = static_cast<float>(y) - 0.5f;
        const float bottom = static_cast<float>(y) + 1.5f;
        corners.insert(corners.end(), {{left, top}, {right, top}, {left, bottom}, {right, bottom}});
    }
    SDL_UnlockTexture(picture);
    return corners;
}

std::int64_t BytesOf(int width, int height) {
    return static_cast<std::int64_t>(width) * height * 4;
}

// The step of the size ladder at or just above a scale.
bool IsLarge(int width, int height) {
    return static_cast<std::int64_t>(width) * height >= kLargePixels;
}

// A raster by its size; a turned copy by the box of the whole turned picture, trimmed or not.
template <typename Raster>
bool IsLargeRaster(const Raster& raster) {
    return IsLarge(std::max(raster.width, raster.boxWidth),
                   std::max(raster.height, raster.boxHeight));
}

int StepFor(float scale) {
    return static_cast<int>(std::ceil(std::log(scale) / std::log(kStep) - 1e-3f));
}

// A scale of a picture kept between one pixel and `largest` pixels on its longest side.
float Clamped(const Texture& texture, float scale, float largest) {
    const float longest = static_cast<float>(std::max(texture.Width(), texture.Height()));
    return std::clamp(std::isfinite(scale) ? scale : 1.0f, 1.0f / longest, largest / longest);
}

// The step of the size ladder a soft picture drawn at `scale` is rasterised at.
int SoftStep(const Texture& texture, float scale) {
    return StepFor(Clamped(texture, scale, kSoftSide));
}

// Whether every pixel of a 32-bit surface is fully opaque.
bool IsOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask || surface->format->BytesPerPixel != 4) {
        return surface->format->Amask == 0;
    }
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & surface->format->Amask) != surface->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log, const std::string& cacheFolder,
                           const std::string& packageFolder, bool forPixman)
    : renderer_(renderer),
      log_(log),
      turnBudget_(forPixman ? kTurnedCopiesPerFrameWithPixman : kTurnedCopiesPerFrame),
      forPixman_(forPixman) {
    // Pictures come and go in blocks of MiBs: each is given back to the system when freed.
    GiveBackLargeBlocksWhenFreed();
    SDL_RendererInfo info;
    const bool known = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0;
    turnsCopies_ =
        known && (info.flags & SDL_RENDERER_SOFTWARE) != 0 && SDL_RenderTargetSupported(renderer_);
    format_ = SDL_PIXELFORMAT_ARGB8888;
    // SDL's software renderer draws into the window's own surface: a solid picture kept in
    // that surface's format is copied there as plain memory.
    SDL_Window* window = renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    const Uint32 windowFormat = window ? SDL_GetWindowPixelFormat(window) : 0;
    if (known) {
        bool picked = false;  // the first 32-bit format with alpha is the renderer's own
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 format = info.texture_formats[i];
            if (!picked && SDL_BITSPERPIXEL(format) == 32 && SDL_ISPIXELFORMAT_ALPHA(format)) {
                format_ = format;
                picked = true;
            }
            if ((info.flags & SDL_RENDERER_SOFTWARE) && format == windowFormat &&
                SDL_BITSPERPIXEL(format) == 32 && !SDL_ISPIXELFORMAT_ALPHA(format)) {
                solidFormat_ = format;
            }
        }
    }
    if (!cacheFolder.empty()) {
        disk_ = std::make_unique<RasterDiskCache>(cacheFolder + "/rasters");
        if (!packageFolder.empty()) {
            packaged_ = std::make_unique<PackagedRasters>(packageFolder);
        }
    }
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        for (auto& [step, raster] : entry.rasters) {
            Free(raster);
        }
        for (auto& [size, exact] : entry.exact) {
            Free(exact.raster);
        }
        for (auto& [turn, raster] : entry.turned) {
            Free(raster);
        }
    }
    if (white_) {
        SDL_DestroyTexture(white_);
    }
    if (dot_) {
        SDL_DestroyTexture(dot_);
    }
    for (auto& [side, dot] : dots_) {
        Free(dot);
    }
}

void TextureCache::Free(Raster& raster) {
    if (raster.texture) {
        SDL_DestroyTexture(raster.texture);
    }
    raster = Raster{};
}

void TextureCache::FreeTurned(Entry& entry, TurnedCopies::iterator copy) {
    if (copy->second.texture) {
        turnedBytes_ -= BytesOf(copy->second.width, copy->second.height);
    }
    Free(copy->second);
    entry.turned.erase(copy);
}

void TextureCache::SweepTurned() {
    for (auto& [key, entry] : entries_) {
        for (auto copy = entry.turned.begin(); copy != entry.turned.end();) {
            const auto next = std::next(copy);
            const bool reused = copy->second.lastUsed > copy->second.firstUsed;
            if (frame_ - copy->second.lastUsed >
                (reused ? kReusedTurnedIdleFrames : kTurnedIdleFrames)) {
                FreeTurned(entry, copy);
            }
            copy = next;
        }
    }
}

void TextureCache::MakeRoomForTurned(Entry& entry, std::int64_t bytes) {
    // This picture's large copies go as soon as they were not drawn lately, as its rasters.
    for (auto copy = entry.turned.begin(); copy != entry.turned.end();) {
        const auto next = std::next(copy);
        if (copy->second.texture && IsLargeRaster(copy->second) &&
            frame_ - copy->second.lastUsed > kLargeIdleFrames) {
            FreeTurned(entry, copy);
        }
        copy = next;
    }
    while (turnedBytes_ + bytes > kTurnedBytes) {
        Entry* oldestEntry = nullptr;
        TurnedCopies::iterator oldest;
        for (auto& [key, other] : entries_) {
            for (auto copy = other.turned.begin(); copy != other.turned.end(); ++copy) {
                if (copy->second.texture && copy->second.lastUsed < frame_ &&
                    (!oldestEntry || copy->second.lastUsed < oldest->second.lastUsed)) {
                    oldestEntry = &other;
                    oldest = copy;
                }
            }
        }
        if (!oldestEntry) {
            return;  // every copy is drawn in this frame
        }
        FreeTurned(*oldestEntry, oldest);
    }
}

SDL_Surface* TextureCache::InFormat(SDL_Surface* surface) const {
    if (surface && surface->format->format != format_) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format_, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}

bool TextureCache::Upload(SDL_Surface* surface, bool opaque, Raster& raster, float sourceWidth,
                          bool copiedUpright) {
    if (!surface) {
        return false;
    }
    raster.opaque = opaque;
    raster.width = surface->w;
    raster.height = surface->h;
    raster.scale = static_cast<float>(surface->w) / sourceWidth;
    const Uint32 format = copiedUpright && opaque && solidFormat_ ? solidFormat_ : format_;
    if (forPixman_ && format == solidFormat_ && surface->format->format != format) {
        // Converted as it is copied: a background's converted copy would be 3.5 MiB more.
        raster.texture = MakeSolidPixelTexture(renderer_, surface, format);
    } else {
        SDL_Surface* converted = surface->format->format != format
                                     ? SDL_ConvertSurfaceFormat(surface, format, 0)
                                     : nullptr;
        SDL_Surface* kept = converted ? converted : surface;
        raster.texture = forPixman_ ? MakePixelTexture(renderer_, kept)
                                    : SDL_CreateTextureFromSurface(renderer_, kept);
        SDL_FreeSurface(converted);
    }
    if (!raster.texture) {
        return false;
    }
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(raster.texture, SDL_ScaleModeLinear);
    return true;
}

TextureCache::Rasterised TextureCache::Rasterise(const Texture& texture, int width, int height,
                                                 bool toBox) {
    Rasterised made;
    made.request = {&texture.EncodedBytes(), width, height, format_, toBox};
    if (disk_) {
        made.surface = disk_->Load(made.request, made.opaque);
        if (made.surface) {
            made.fromDisk = true;
            return made;
        }
    }
    if (packaged_) {
        // Kept on disk too, as if made here: the disk cache's file is the faster read.
        made.surface = packaged_->Load(made.request, made.opaque);
        if (made.surface) {
            return made;
        }
    }
    made.surface =
        InFormat(toBox ? DecodeToBox(texture, width, height) : Decode(texture, width, height));
    made.opaque = made.surface && IsOpaque(made.surface);
    return made;
}

void TextureCache::Done(Rasterised& made, bool keep) {
    if (disk_ && keep && made.surface && !made.fromDisk) {
        disk_->Store(made.request, made.surface, made.opaque);
    } else {
        SDL_FreeSurface(made.surface);
    }
    made.surface = nullptr;
}

std::pair<int, int> TextureCache::StepSize(const Texture& texture, int step) {
    if (texture.GetKind() != Texture::Kind::Svg) {
        return {0, 0};
    }
    const float scale = std::pow(kStep, static_cast<float>(step));
    return {std::clamp(static_cast<int>(std::ceil(static_cast<float>(texture.Width()) * scale)), 1,
                       kMaxSide),
            std::clamp(static_cast<int>(std::ceil(static_cast<float>(texture.Height()) * scale)), 1,
                       kMaxSide)};
}

bool TextureCache::MayRasterise(std::int64_t pixels, bool needed) {
    if (!needed && rasterisedPixels_ > 0 && rasterisedPixels_ + pixels > kRasterPixelsPerFrame) {
        return false;
    }
    rasterisedPixels_ += std::max<std::int64_t>(pixels, 1);
    return true;
}

bool TextureCache::UploadStep(const Texture& texture, int step, Raster& raster) {
    const auto [width, height] = StepSize(texture, step);
    Rasterised made = Rasterise(texture, width, height);
    const bool uploaded =
        Upload(made.surface, made.opaque, raster, static_cast<float>(texture.Width()));
    Done(made, uploaded);
    return uploaded;
}

TextureCache::Entry* TextureCache::EntryFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) {
        return nullptr;
    }
    Entry& entry = entries_[texture.get()];
    if (entry.source.expired()) {
        // A new picture, or a freed one whose address came back: start afresh.
        for (auto& [step, raster] : entry.rasters) {
            Free(raster);
        }
        for (auto& [size, exact] : entry.exact) {
            Free(exact.raster);
        }
        while (!entry.turned.empty()) {
            FreeTurned(entry, entry.turned.begin());
        }
        entry = Entry{};
        entry.source = texture;
    }
    return entry.failed ? nullptr : &entry;
}

SDL_Surface* TextureCache::Decode(const Texture& texture, int width, int height) {
    const auto& bytes = texture.EncodedBytes();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        return nullptr;
    }
    SDL_Surface* surface = texture.GetKind() == Texture::Kind::Svg
                               ? IMG_LoadSizedSVG_RW(stream, width, height)
                               : IMG_Load_RW(stream, 0);
    SDL_RWclose(stream);
    return surface;
}

SDL_Surface* TextureCache::DecodeToBox(const Texture& texture, int width, int height) {
    // Rasterised by width, the picture keeps its proportions; a pixel off in height is still
    // a copy without scaling.
    SDL_Surface* surface = Decode(texture, width, 0);
    if (!surface || std::abs(surface->h - height) <= 1) {
        return surface;
    }
    // A box of other proportions (a panel stretched to its place): the picture is rasterised
    // at the larger of the two scales and stretched to the box once, here, as drawing it
    // stretched would on every frame.
    if (surface->h < height) {
        SDL_FreeSurface(surface);
        surface = Decode(texture, 0, height);
    }
    SDL_Surface* box =
        surface ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format)
                : nullptr;
    if (box && SDL_SoftStretchLinear(surface, nullptr, box, nullptr) != 0) {
        SDL_FreeSurface(box);
        box = nullptr;
    }
    SDL_FreeSurface(surface);
    return box;
}

TextureCache::Drawable TextureCache::Get(const std::shared_ptr<const Texture>& texture,
                                         float screenPixels) {
    Entry* entry = EntryFor(texture);
    if (!entry) {
        return {};
    }
    int step = 0;
    Raster* raster = RasterFor(*texture, *entry, screenPixels, step);
    if (!raster) {
        return {};
    }
    raster->lastUsed = frame_;
    return {raster->texture, raster->scale, false, raster->opaque, raster->width, raster->height};
}

TextureCache::Raster* TextureCache::RasterFor(const Texture& texture, Entry& entry,
                                              float screenPixels, int& step) {
    step = 0;
    if (texture.GetKind() == Texture::Kind::Svg) {
        step = texture.IsSoft() && !softInFull_ ? SoftStep(texture, screenPixels)
                                                : StepFor(Clamped(texture, screenPixels, kMaxSide));
    }
    if (auto it = entry.rasters.find(step); it != entry.rasters.end()) {
        return &it->second;
    }
    const auto [width, height] = StepSize(texture, step);
    const std::int64_t pixels = texture.GetKind() == Texture::Kind::Svg
                                    ? std::int64_t{width} * height
                                    : std::int64_t{texture.Width()} * texture.Height();
    if (MayRasterise(pixels, entry.rasters.empty())) {
        return MakeStep(texture, entry, step);
    }
    // Out of budget this frame: the nearest size at or above, else the largest there is.
    auto above = entry.rasters.lower_bound(step);
    auto chosen = above != entry.rasters.end() ? above : std::prev(entry.rasters.end());
    step = chosen->first;
    return &chosen->second;
}

TextureCache::Drawable TextureCache::GetExact(const std::shared_ptr<const Texture>& texture,
                                              int width, int height) {
    Entry* entry = EntryFor(texture);
    if (!entry || width <= 0 || height <= 0) {
        return {};
    }
    if (texture->GetKind() != Texture::Kind::Svg) {
        Drawable drawable = Get(texture, 1);
        drawable.exact =
            std::abs(drawable.width - width) <= 1 && std::abs(drawable.height - height) <= 1;
        return drawable;
    }
    auto found = entry->exact.find({width, height});
    if (found == entry->exact.end()) {
        if (entry->exact.size() >= kMaxExactSizes) {
            // Room for the new size: the one asked for longest ago goes, unless it was asked
            // for in this frame too (a frame may draw what it was handed later than it asked).
            auto oldest = std::min_element(entry->exact.begin(), entry->exact.end(),
                                           [](const auto& a, const auto& b) {
                                               return a.second.wantedFrame < b.second.wantedFrame;
                                           });
            if (oldest->second.wantedFrame == frame_) {
                return Get(texture,
                           static_cast<float>(width) / static_cast<float>(texture->Width()));
            }
            Free(oldest->second.raster);
            entry->exact.erase(oldest);
        }
        found = entry->exact.emplace(std::make_pair(width, height), ExactSize{}).first;
    }
    ExactSize& size = found->second;
    if (size.raster.texture) {
        size.raster.lastUsed = frame_;
        size.wantedFrame = frame_;
        const Raster& exact = size.raster;
        return {exact.texture, exact.scale, true, exact.opaque, exact.width, exact.height};
    }
    if (size.wantedFrame != frame_ && size.wantedFrames >= 0) {
        // Frames running: a size that was not asked for in the last frame starts again.
        size.wantedFrames = size.wantedFrame == frame_ - 1 ? size.wantedFrames + 1 : 1;
    }
    size.wantedFrame = frame_;
    // A stretched copy of a soft picture costs about what drawing it stretched once does, so
    // it is made as soon as the size holds for a second frame.
    const bool stretched =
        texture->IsSoft() && !softInFull_ && std::max(width, height) > static_cast<int>(kSoftSide);
    if ((size.wantedFrames < (stretched ? kSoftStillFrames : kStillFrames) && !size.freedIdle) ||
        width > kMaxSide || height > kMaxSide) {
        return Get(texture, static_cast<float>(width) / static_cast<float>(texture->Width()));
    }
    if (stretched) {
        return StretchedExact(texture, *entry, size, width, height);
    }
    if (MayRasterise(std::int64_t{width} * height)) {
        // Rasterised by width, the picture keeps its proportions; a pixel off in height is
        // still a copy without scaling. A box of other proportions is no exact fit.
        Rasterised made = Rasterise(*texture, width, height, true);
        if (!made.surface) {
            size.wantedFrames = -1000000;  // this box cannot be made; stop trying it
        } else {
            // The sizes of the ladder drawn until now are not needed while it is still; they go
            // before its texture is made, not beside the rasterised pixels and the texture.
            FreeLadderRasters(*entry, 0);
        }
        const bool uploaded = Upload(made.surface, made.opaque, size.raster,
                                     static_cast<float>(texture->Width()), true);
        Done(made, uploaded);
        if (uploaded) {
            size.raster.lastUsed = frame_;
            FreeIdleLargeExactSizes(*entry, size);
            const Raster& exact = size.raster;
            return {exact.texture, exact.scale, true, exact.opaque, exact.width, exact.height};
        }
        Free(size.raster);
    }
    return Get(texture, static_cast<float>(width) / static_cast<float>(texture->Width()));
}

TextureCache::Drawable TextureCache::StretchedExact(const std::shared_ptr<const Texture>& texture,
                                                    Entry& entry, ExactSize& size, int width,
                                                    int height) {
    // Made from the picture's small raster by pixman in about the time one stretched draw
    // takes, which every later frame at this size saves.
    const float scale = static_cast<float>(width) / static_cast<float>(texture->Width());
    if (!forPixman_ || turnBudget_ <= 0) {
        return Get(texture, scale);
    }
    int step = 0;
    Raster* small = RasterFor(*texture, entry, scale, step);
    if (!small || !small->texture) {
        return {};
    }
    small->lastUsed = frame_;
    --turnBudget_;
    if (!StretchWithPixman(small->texture, size.raster, width, height)) {
        Free(size.raster);
        return Get(texture, scale);
    }
    size.raster.scale = scale;
    size.raster.opaque = small->opaque;
    size.raster.lastUsed = frame_;
    FreeIdleLargeExactSizes(entry, size);
    const Raster& exact = size.raster;
    return {exact.texture, exact.scale, true, exact.opaque, exact.width, exact.height};
}

TextureCache::Raster* TextureCache::MakeStep(const Texture& texture, Entry& entry, int step) {
    // Its other large sizes not drawn lately go first, before this one is rasterised beside
    // them: a zoom's sizes would otherwise be held with the new one and its pixels at once.
    for (auto other = entry.rasters.begin(); other != entry.rasters.end();) {
        if (other->first != step && IsLarge(other->second.width, other->second.height) &&
            frame_ - other->second.lastUsed > kLargeIdleFrames) {
            Free(other->second);
            other = entry.rasters.erase(other);
        } else {
            ++other;
        }
    }
    Raster raster;
    if (!UploadStep(texture, step, raster)) {
        log_.Warning("picture '" + texture.Label() + "' cannot be drawn: " + SDL_GetError());
        Free(raster);
        entry.failed = true;
        return nullptr;
    }
    if (entry.rasters.size() >= kMaxRastersPerPicture) {
        auto oldest = std::min_element(
            entry.rasters.begin(), entry.rasters.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        if (oldest->second.lastUsed < frame_) {
            Free(oldest->second);
            entry.rasters.erase(oldest);
        }
    }
    raster.lastUsed = frame_;
    Raster& stored = entry.rasters[step];
    Free(stored);
    stored = raster;
    return &stored;
}

TextureCache::Drawable TextureCache::GetTurned(const std::shared_ptr<const Texture>& texture,
                                               int width, int height, float degrees) {
    if (!turnsCopies_ || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return {};
    }
    Entry* entry = EntryFor(texture);
    if (!entry) {
        return {};
    }
    const float turns = degrees / 360.0f;
    const float inTurn = (turns - std::floor(turns)) * 360.0f;
    const int step = static_cast<int>(std::lround(inTurn / kTurnStepDegrees)) % kTurnStepsPerTurn;
    const float scale = static_cast<float>(width) / static_cast<float>(texture->Width());
    // A soft picture drawn larger than its small raster is turned at the raster's size, and the
    // copy stretched upright as it is drawn: turning it at the drawn size costs pixman several
    // times what stretching does, and a zoom would need a copy at every size.
    int madeWidth = width;
    int madeHeight = height;
    if (forPixman_ && texture->IsSoft() && !softInFull_) {
        const auto [softWidth, softHeight] = StepSize(*texture, SoftStep(*texture, scale));
        if (width > softWidth || height > softHeight) {
            madeWidth = softWidth;
            madeHeight = softHeight;
        }
    }
    const auto key = std::make_tuple(madeWidth, madeHeight, step);
    auto found = entry->turned.find(key);
    if (found == entry->turned.end()) {
        if (turnBudget_ <= 0) {
            return {};
        }
        --turnBudget_;
        int uprightStep = 0;
        Raster* upright = RasterFor(
            *texture, *entry, static_cast<float>(madeWidth) / static_cast<float>(texture->Width()),
            uprightStep);
        if (!upright || !upright->texture) {
            return {};
        }
        upright->lastUsed = frame_;
        const double radians = step * kTurnStepDegrees * 3.14159265358979 / 180.0;
        const double c = std::fabs(std::cos(radians));
        const double s = std::fabs(std::sin(radians));
        Raster copy;
        copy.boxWidth = static_cast<int>(std::ceil(madeWidth * c + madeHeight * s)) + 2;
        copy.boxHeight = static_cast<int>(std::ceil(madeWidth * s + madeHeight * c)) + 2;
        if (BytesOf(copy.boxWidth, copy.boxHeight) > MaxTurnedCopyBytes()) {
            return {};
        }
        copy.width = copy.boxWidth;
        copy.height = copy.boxHeight;
        if (forPixman_) {
            const SDL_Rect painted = PaintedPart(*upright, copy, madeWidth, madeHeight, step);
            copy.left = painted.x;
            copy.top = painted.y;
            copy.width = painted.w;
            copy.height = painted.h;
        }
        copy.uprightStep = uprightStep;
        copy.firstUsed = frame_;
        copy.pending = true;
        found = entry->turned.emplace(key, copy).first;
    }
    Raster& raster = found->second;
    raster.lastUsed = frame_;
    if (raster.pending && painting_ &&
        !MakeTurned(*texture, *entry, raster, madeWidth, madeHeight, step)) {
        entry->turned.erase(found);
        return {};
    }
    SDL_Texture* drawn = raster.texture;
    if (raster.pending) {
        // A walked frame's pixels are never seen: the upright picture stands in.
        auto upright = entry->rasters.find(raster.uprightStep);
        drawn = upright != entry->rasters.end() ? upright->second.texture : White();
    }
    const bool stretched = madeWidth != width || madeHeight != height;
    return {drawn,         1,           !stretched, false,           raster.width,
            raster.height, raster.left, raster.top, raster.boxWidth, raster.boxHeight,
            madeWidth,     madeHeight};
}

bool TextureCache::MakeTurned(const Texture& texture, Entry& entry, Raster& copy, int width,
                              int height, int turnStep) {
    // The upright raster the copy was noted with; gone meanwhile, it is made again for this
    // copy alone (the same pixels: a raster of a step is always decoded at one size).
    Raster own;
    SDL_Texture* upright = nullptr;
    if (auto it = entry.rasters.find(copy.uprightStep);
        it != entry.rasters.end() && it->second.texture) {
        upright = it->second.texture;
    } else if (UploadStep(texture, copy.uprightStep, own)) {
        upright = own.texture;
    }
    if (upright) {
        MakeRoomForTurned(entry, BytesOf(copy.width, copy.height));
    }
    if (upright && forPixman_) {
        const bool turned = TurnWithPixman(upright, copy, width, height, turnStep);
        Free(own);
        return turned;
    }
    SDL_Texture* turned = upright
                              ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_TARGET, copy.width, copy.height)
                              : nullptr;
    if (!turned) {
        Free(own);
        return false;
    }
    // The picture is turned once into a clear copy; its own pixels, alpha and all, are
    // taken over unblended, so the copy blends later exactly as the picture would.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &drawBlend);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_SetRenderTarget(renderer_, turned);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureColorMod(upright, 255, 255, 255);
    SDL_SetTextureAlphaMod(upright, 255);
    SDL_SetTextureBlendMode(upright, SDL_BLENDMODE_NONE);
    const SDL_FRect target{(copy.width - width) / 2.0f, (copy.height - height) / 2.0f,
                           static_cast<float>(width), static_cast<float>(height)};
    SDL_RenderCopyExF(renderer_, upright, nullptr, &target, -turnStep * kTurnStepDegrees, nullptr,
                      SDL_FLIP_NONE);
    SDL_SetTextureBlendMode(upright, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawBlendMode(renderer_, drawBlend);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    Free(own);
    copy.texture = turned;
    copy.pending = false;
    turnedBytes_ += BytesOf(copy.width, copy.height);
    return true;
}

SDL_Rect TextureCache::PaintedPart(Raster& upright, const Raster& copy, int width, int height,
                                   int turnStep) {
    if (!upright.outlineRead) {
        upright.outlineRead = true;
        upright.outline = PaintedOutline(upright.texture);
    }
    const SDL_Rect box{0, 0, copy.boxWidth, copy.boxHeight};
    if (!upright.outline) {
        return box;
    }
    const SDL_FRect target{(copy.boxWidth - width) / 2.0f, (copy.boxHeight - height) / 2.0f,
                           static_cast<float>(width), static_cast<float>(height)};
    SDL_Rect bounds = TurnedBounds(*upright.outline, upright.width, upright.height, target,
                                   -turnStep * kTurnStepDegrees);
    // A pixel more on each side, for the rounding of pixman's fixed-point sampling.
    bounds = {bounds.x - 1, bounds.y - 1, bounds.w + 2, bounds.h + 2};
    SDL_Rect painted{0, 0, 1, 1};  // nothing painted: one clear pixel
    SDL_IntersectRect(&bounds, &box, &painted);
    return painted;
}

bool TextureCache::TurnWithPixman(SDL_Texture* upright, Raster& copy, int width, int height,
                                  int turnStep) {
    // The copy is the painted part of the box (noted with the copy), drawn as in the whole box,
    // so its pixels are the box's.
    const SDL_FRect target{(copy.boxWidth - width) / 2.0f, (copy.boxHeight - height) / 2.0f,
                           static_cast<float>(width), static_cast<float>(height)};
    SDL_Texture* turned = DrawnCopy(upright, target, -turnStep * kTurnStepDegrees,
                                    {copy.left, copy.top, copy.width, copy.height});
    if (!turned) {
        return false;
    }
    copy.texture = turned;
    copy.pending = false;
    turnedBytes_ += BytesOf(copy.width, copy.height);
    return true;
}

std::int64_t TextureCache::MaxTurnedCopyBytes() const {
    const double taller = std::max(1.0, static_cast<double>(frameHeight_) / kTurnedCopyFrameHeight);
    return static_cast<std::int64_t>(static_cast<double>(kMaxTurnedCopyBytes) * taller * taller);
}

bool TextureCache::StretchWithPixman(SDL_Texture* small, Raster& copy, int width, int height) {
    const SDL_FRect target{0, 0, static_cast<float>(width), static_cast<float>(height)};
    SDL_Texture* stretched = DrawnCopy(small, target, 0, {0, 0, width, height});
    if (!stretched) {
        return false;
    }
    copy.texture = stretched;
    copy.width = width;
    copy.height = height;
    return true;
}

SDL_Texture* TextureCache::DrawnCopy(SDL_Texture* source, const SDL_FRect& target, double degrees,
                                     const SDL_Rect& part) {
    // Drawn once into a clear copy, which later blends as the picture would.
    return MakeFilledPixelTexture(renderer_, format_, part.w, part.h, [&](void* pixels, int pitch) {
        PixmanCompositor compositor;
        if (compositor.Begin(pixels, part.w, part.h, pitch, format_, {part.x, part.y})) {
            std::memset(pixels, 0, static_cast<std::size_t>(pitch) * part.h);
            compositor.Copy(source, nullptr, target, degrees, nullptr, SDL_FLIP_NONE,
                            Color::White(), Blend::Over);
            compositor.End();
        }
        return true;
    });
}

SDL_Texture* TextureCache::White() {
    if (!white_) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        Raster raster;
        if (surface) {
            SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        }
        surface = InFormat(surface);
        if (Upload(surface, true, raster, 1)) {
            white_ = raster.texture;
        }
        SDL_FreeSurface(surface);
    }
    return white_;
}

bool TextureCache::MakeDot(int side, Raster& raster) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        SDL_LockSurface(surface);
        for (int y = 0; y < side; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < side; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(side) * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(side) * 2 - 1;
                const float fall = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
                // A bright core with a soft glow around it.
                const float alpha = std::min(1.0f, fall * fall * 1.6f + fall * 0.4f);
                row[x] =
                    SDL_MapRGBA(surface->format, 255, 255, 255, static_cast<Uint8>(alpha * 255));
            }
        }
        SDL_UnlockSurface(surface);
    }
    surface = InFormat(surface);
    const bool made = Upload(surface, false, raster, static_cast<float>(side));
    SDL_FreeSurface(surface);
    return made;
}

SDL_Texture* TextureCache::SoftDot() {
    if (!dot_) {
        Raster raster;
        if (MakeDot(kDotSide, raster)) {
            dot_ = raster.texture;
        }
    }
    return dot_;
}

SDL_Texture* TextureCache::SoftDotOfSide(int side) {
    if (side < 1 || side > kMaxDotSide) {
        return nullptr;
    }
    Raster& dot = dots_[side];
    if (!dot.texture && !MakeDot(side, dot)) {
        Free(dot);
        dots_.erase(side);
        return nullptr;
    }
    dot.lastUsed = frame_;
    return dot.texture;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % kTurnedSweepEvery == 0) {
        SweepTurned();
    }
    rasterisedPixels_ = 0;
    turnBudget_ = forPixman_ ? kTurnedCopiesPerFrameWithPixman : kTurnedCopiesPerFrame;
    if (sceneStart_ >= 0 && frame_ - sceneStart_ >= kSceneSettleFrames) {
        // What the new scene has not drawn by now was the old scene's.
        const std::int64_t since = sceneStart_;
        sceneStart_ = -1;
        Sweep([since](const Raster& raster) { return raster.lastUsed < since; }, since);
        GiveBackFreedHeap();
    } else if (frame_ % kSweepEvery == 0) {
        Sweep(
            [this](const Raster& raster) {
                return frame_ - raster.lastUsed >
                       (IsLargeRaster(raster) ? kSweepEvery : kIdleFrames);
            },
            frame_ - kSweepEvery);
        FreeSupersededRasters();
    }
}

void TextureCache::FreeSupersededRasters() {
    for (auto& [key, entry] : entries_) {
        const bool drawnExactly =
            std::any_of(entry.exact.begin(), entry.exact.end(), [this](const auto& size) {
                const Raster& exact = size.second.raster;
                return exact.texture && frame_ - exact.lastUsed <= kSweepEvery;
            });
        if (drawnExactly) {
            FreeLadderRasters(entry, kSweepEvery);
        }
    }
}

void TextureCache::FreeLadderRasters(Entry& entry, std::int64_t idleFrames) {
    for (auto raster = entry.rasters.begin(); raster != entry.rasters.end();) {
        if (frame_ - raster->second.lastUsed > idleFrames) {
            Free(raster->second);
            raster = entry.rasters.erase(raster);
        } else {
            ++raster;
        }
    }
}

void TextureCache::FreeIdleLargeExactSizes(Entry& entry, const ExactSize& kept) {
    // A glow zoomed to a new still size would otherwise keep each earlier size, some MiB
    // each, for up to two seconds.
    for (auto& [box, size] : entry.exact) {
        if (&size != &kept && size.raster.texture && IsLargeRaster(size.raster) &&
            frame_ - size.raster.lastUsed > kLargeIdleFrames) {
            Free(size.raster);
            size.freedIdle = true;
        }
    }
}

void TextureCache::SceneChanged() {
    sceneStart_ = frame_;
    // The old scene's large pictures and all its turned copies go at once: the new scene's
    // first frame rasterises all that it shows, and the old scene's pictures held beside it
    // (turned toys and glows alone are up to kTurnedBytes) made the session's largest moment.
    // One that the new scene shows too is made again.
    Sweep([](const Raster& raster) { return IsLargeRaster(raster); },
          std::numeric_limits<std::int64_t>::min());
    for (auto& [key, entry] : entries_) {
        while (!entry.turned.empty()) {
            FreeTurned(entry, entry.turned.begin());
        }
    }
}

std::int64_t TextureCache::BytesHeld() const {
    std::int64_t bytes = 0;
    auto add = [&](const Raster& raster) {
        if (raster.texture) {
            bytes += BytesOf(raster.width, raster.height);
        }
    };
    for (const auto& [key, entry] : entries_) {
        for (const auto& [step, raster] : entry.rasters) {
            add(raster);
        }
        for (const auto& [size, exact] : entry.exact) {
            add(exact.raster);
        }
        for (const auto& [turn, raster] : entry.turned) {
            add(raster);
        }
    }
    for (const auto& [side, dot] : dots_) {
        add(dot);
    }
    return bytes;
}

void TextureCache::Sweep(const std::function<bool(const Raster&)>& unused,
                         std::int64_t askedSince) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        const bool gone = entry.source.expired();
        for (auto raster = entry.rasters.begin(); raster != entry.rasters.end();) {
            if (gone || unused(raster->second)) {
                Free(raster->second);
                raster = entry.rasters.erase(raster);
            } else {
                ++raster;
            }
        }
        for (auto exact = entry.exact.begin(); exact != entry.exact.end();) {
            ExactSize& size = exact->second;
            // A size asked for in no recent frame is forgotten, its raster freed when unused.
            const bool asked = size.wantedFrame >= askedSince;
            if (gone || (size.raster.texture ? unused(size.raster) : !asked)) {
                Free(size.raster);
                exact = entry.exact.erase(exact);
            } else {
                ++exact;
            }
        }
        for (auto turned = entry.turned.begin(); turned != entry.turned.end();) {
            const auto next = std::next(turned);
            if (gone || unused(turned->second)) {
                FreeTurned(entry, turned);
            }
            turned = next;
        }
        it = gone ? entries_.erase(it) : std::next(it);
    }
    for (auto dot = dots_.begin(); dot != dots_.end();) {
        if (unused(dot->second)) {
            Free(dot->second);
            dot = dots_.erase(dot);
        } else {
            ++dot;
        }
    }
}

}  // namespace platform
