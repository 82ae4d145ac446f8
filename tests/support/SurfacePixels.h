#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The pixels of a 32-bit surface, row after row without the row padding, to compare two
// surfaces byte for byte.
inline std::vector<std::uint8_t> PixelsOf(const SDL_Surface* surface) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(y) * surface->pitch;
        pixels.insert(pixels.end(), row, row + static_cast<std::ptrdiff_t>(surface->w) * 4);
    }
    return pixels;
}

// The pixels of a streaming texture of SDL's software renderer (locking one gives its own
// pixels), row after row without the row padding.
inline std::vector<std::uint8_t> TexturePixelsOf(SDL_Texture* texture) {
    int width = 0;
    int height = 0;
    void* pixels = nullptr;
    int pitch = 0;
    std::vector<std::uint8_t> bytes;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 ||
        SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        return bytes;
    }
    for (int y = 0; y < height; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
        bytes.insert(bytes.end(), row, row + static_cast<std::ptrdiff_t>(width) * 4);
    }
    SDL_UnlockTexture(texture);
    return bytes;
}
