#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Rasterises an SVG picture with SDL2_image, as the game does, into plain RGBA bytes.
class PictureRaster final {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // row by row, 4 bytes a pixel, not premultiplied

        // Returns the alpha of pixel (x, y).
        uint8_t Alpha(int x, int y) const { return rgba[(y * width + x) * 4 + 3]; }
    };

    // Rasterises the file at width x height pixels; none when SDL2_image cannot read it.
    static std::optional<Image> Load(const std::string& path, int width, int height);
};
