/*
 * Decodes an image file once into a surface this object owns and reads colours from it by screen
 * position. A failed load leaves the surface null, so Loaded must be checked before the size or a
 * pixel is asked for.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

#include "platform/core/Color.h"

// A PNG file read back, sampled at screen points (origin bottom-left).
class Png {
public:
    explicit Png(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // Fixes the byte order to red, green, blue, alpha on every machine, which At relies on
            // when it indexes the four bytes.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() {
        if (surface_) {
            SDL_FreeSurface(surface_);
        }
    }
    // A copy would free the same surface a second time.
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    platform::Color At(int x, int y) const {
        // Surface rows run from the top down, so y is flipped: with a height of 720, y 0 reads row
        // 719. Coordinates are not checked against the size.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                          static_cast<std::ptrdiff_t>(surface_->h - 1 - y) * surface_->pitch;
        const Uint8* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
        return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
    }
    // How many pixels of a screen rectangle are nearly white.
    int WhiteIn(int left, int bottom, int width, int height) const {
        int count = 0;
        for (int y = bottom; y < bottom + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                const platform::Color c = At(x, y);
                count += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f ? 1 : 0;
            }
        }
        return count;
    }

private:
    SDL_Surface* surface_ = nullptr;
};
