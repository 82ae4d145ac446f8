/*
 * Renders an SVG through SDL2_image, converts the surface to one fixed byte order and copies it
 * into a vector that outlives SDL's surfaces.
 */
#include "tests/assets/PictureRaster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

std::optional<PictureRaster::Image> PictureRaster::Load(const std::string& path, int width,
                                                        int height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(file, width, height);
    SDL_RWclose(file);
    if (raw == nullptr) {
        return std::nullopt;
    }
    // RGBA32 means R, G, B, A in memory on either endianness, so byte 3 is the alpha that
    // Image::Alpha reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copies row by row since SDL's pitch may exceed w * 4, while the image has no padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            image.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}
