#pragma once

namespace platform {

// A colour with 32-bit float channels in 0..1 (alpha may pass below 0 after fades; drawing
// clamps it).
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    friend bool operator==(Color, Color) = default;
};

}  // namespace platform
