#include "platform/render/TextCache.h"

#include <SDL.h>

#include "platform/render/PixmanCompositor.h"
#include "platform/ui/FontBook.h"

namespace platform {

namespace {

constexpr std::int64_t kIdleFrames = 120;
constexpr std::int64_t kSweepEvery = 60;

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
        SDL_Surface* surface = fonts.Render(block, pixelSize, bold, align);
        if (!surface) {
            return nullptr;
        }
        Entry entry;
        entry.drawn.width = surface->w;
        entry.drawn.height = surface->h;
        entry.drawn.texture = forPixman_ ? MakePixelTexture(renderer_, surface)
                                         : SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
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
    if (frame_ % kSweepEvery != 0) {
        return;
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            SDL_DestroyTexture(it->second.drawn.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
