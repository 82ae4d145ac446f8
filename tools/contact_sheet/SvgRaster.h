#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <string>

// Reads SVG pictures the way the game does: SDL2_image's rasteriser at a chosen pixel size.
class SvgRaster final {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // Returns the width and height attributes of the file's <svg> element, in pixels.
    static std::optional<Size> ReadSize(const std::string& path);

    // Rasterises the file at width x height pixels; returns an RGBA surface or nullptr.
    static SDL_Surface* Load(const std::string& path, int width, int height);

    // Rasterises the file at width x height pixels and writes it as a PNG; returns success.
    static bool SavePng(const std::string& svgPath, const std::string& pngPath, int width,
                        int height);
};
