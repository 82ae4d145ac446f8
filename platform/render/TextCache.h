#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/ui/Text.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class FontBook;

// The interface's texts as textures: one per text, pixel size, wrap width, weight and
// alignment, laid out and rendered once and drawn from then on. A text not drawn for a couple
// of seconds is dropped.
class TextCache {
public:
    // A rendered text, white on transparent, to be tinted when drawn.
    struct Drawn {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // Renders with `renderer`; as textures that PixmanCompositor draws when `forPixman`.
    explicit TextCache(SDL_Renderer* renderer, bool forPixman = false);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text rendered with `fonts`, lines broken at `wrapWidth` pixels (0: only at line
    // breaks); none when it cannot be rendered.
    const Drawn* Get(FontBook& fonts, const std::string& text, int pixelSize, int wrapWidth,
                     bool bold, Text::Align align);
    // Ends a frame: every so often, drops the texts that were not drawn for a while.
    void EndFrame();
    // How many texts are kept.
    std::size_t Size() const { return texts_.size(); }

private:
    struct Entry {
        Drawn drawn;
        std::int64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    bool forPixman_;
    std::unordered_map<std::string, Entry> texts_;
    std::int64_t frame_ = 0;
};

}  // namespace platform
