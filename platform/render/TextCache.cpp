#include "platform/render/TextCache.h"

#include <SDL.h>

#include "platform/render/PixmanCompositor.h"
#include "platform/ui/FontBook.h"

namespace platform {

namespace {

constexpr std::int64_t kIdleFrames = 120;
constexpr std::int64_t kSweepEvery = 60;
// A long text (a page of a list in a scroll view) is MiBs of pixels: it goes once undrawn for
// a few frames, so that two pages read one after the other are not held together.
constexpr std::int64_t kLargePixels = std::int64_t{512} * 512;
constexpr std::int64_t kLargeIdleFrames = 10;

bool IsLarge(const TextCache::Drawn& drawn) {
    return std::int64_t{drawn.width} * drawn.height >= kLargePixels;
}

// The block rendered straight into the pixels of a texture that pixman draws, with its alpha
// premultiplied: a surface beside the texture would double a long text's pixels for a moment.
SDL_Texture* RenderPixelTexture(SDL_Renderer* renderer, FontBook& fonts,
                                const FontBook::Block& block, int pixelSize, bool bold,
                                Text::Align align) {
    if (block.width <= 0 || block.height <= 0) {
        return nullptr;
    }
    constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
    return MakeFilledPixelTexture(
        renderer, kFormat, block.width, block.height, [&](void* pixels, int pitch) {
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(
                pixels, block.width, block.height, 32, pitch, kFormat);
            const bool rendered = target &&
                                  fonts.RenderInto(block, pixelSize, bold, align, target) &&
                                  SDL_PremultiplyAlpha(block.width, block.height, kFormat, pixels,
                                                       pitch, kFormat, pixels, pitch) == 0;
            SDL_FreeSurface(target);
            return rendered;
        });
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, bool forPixman)
    : renderer_(renderer), forPixman_(forPixman) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : texts_) {
        SDL_DestroyTexture(entry.drawn.texture);
    }
}

const TextCache::Drawn* TextCache::Get(FontBook& fonts, const std::string& text, int pixelSize,
                                       int wrapWidth, bool bold, Text::Align align) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += '\x1f';
    key += std::to_string(wrapWidth);
    key += bold ? 'b' : 'r';
    key += std::to_string(static_cast<int>(align));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        // Laid out only when it is first drawn: breaking lines measures every character.
        const FontBook::Block block = fonts.Layout(text, pixelSize, bold, wrapWidth);
        Entry entry;
        entry.drawn.width = block.width;
        entry.drawn.height = block.height;
        if (forPixman_) {
            entry.drawn.texture =
                RenderPixelTexture(renderer_, fonts, block, pixelSize, bold, align);
        } else if (SDL_Surface* surface = fonts.Render(block, pixelSize, bold, align)) {
            entry.drawn.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
        if (!entry.drawn.texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.drawn.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.drawn.texture, SDL_ScaleModeLinear);
        it = texts_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.drawn;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % kLargeIdleFrames != 0) {
        return;
    }
    const bool sweepAll = frame_ % kSweepEvery == 0;
    for (auto it = texts_.begin(); it != texts_.end();) {
        const std::int64_t idle = frame_ - it->second.lastUsed;
        if (idle > kLargeIdleFrames &&
            (IsLarge(it->second.drawn) || (sweepAll && idle > kIdleFrames))) {
            SDL_DestroyTexture(it->second.drawn.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
