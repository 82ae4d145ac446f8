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
