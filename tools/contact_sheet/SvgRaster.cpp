/*
 * Takes a picture's size from the text of its SVG tag, without an XML parser, and rasterises
 * pictures through SDL2_image. Load hands its surface to the caller, who must free it; SavePng
 * does so itself after writing.
 */
#include "SvgRaster.h"

#include <SDL2/SDL_image.h>

#include <fstream>
#include <sstream>

namespace {

// Finds name="number" inside the text of one tag and returns the number.
std::optional<int> ReadAttribute(const std::string& tag, const std::string& name) {
    // The leading space keeps "width" from matching inside "stroke-width". The attribute must use
    // double quotes and follow a space.
    const std::string key = " " + name + "=\"";
    const auto at = tag.find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    try {
        // stod stops at the first character that is no number and the cast drops the fraction, so
        // "120.7px" gives 120. Text without a number throws and counts as absent.
        return static_cast<int>(std::stod(tag.substr(at + key.size())));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<SvgRaster::Size> SvgRaster::ReadSize(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const auto open = all.find("<svg");
    if (open == std::string::npos) {
        return std::nullopt;
    }
    const auto close = all.find('>', open);
    // Cutting at the tag's end keeps the sizes of inner elements out of the search.
    const std::string tag =
        all.substr(open, close == std::string::npos ? std::string::npos : close - open);
    const auto width = ReadAttribute(tag, "width");
    const auto height = ReadAttribute(tag, "height");
    // MakeSection divides by both values, so zero must not get through.
    if (!width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }
    return Size{*width, *height};
}

SDL_Surface* SvgRaster::Load(const std::string& path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(file, width, height);
    // The loader leaves the stream open, so it is closed here whether or not loading worked.
    SDL_RWclose(file);
    if (raw == nullptr) {
        return nullptr;
    }
    // Callers blit and save in one known layout, whatever the loader produced.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

bool SvgRaster::SavePng(const std::string& svgPath, const std::string& pngPath, int width,
                        int height) {
    SDL_Surface* surface = Load(svgPath, width, height);
    if (surface == nullptr) {
        return false;
    }
    const bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}
