#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

// How far two pictures of the same size are apart: the largest colour channel difference of
// each pixel, in 0..255, summed up and counted.
struct Difference {
    double mean = 0;         // over all pixels
    double shareOver16 = 0;  // of pixels with a channel off by more than 16
    int largest = 0;

    std::string Text() const {
        return "mean " + std::to_string(mean) + ", share over 16: " + std::to_string(shareOver16) +
               ", largest " + std::to_string(largest);
    }
};

// Compares two RGBA (or any four-byte) pictures of `pixels` pixels; the fourth byte is left out.
inline Difference Compare(const std::uint8_t* a, const std::uint8_t* b, int pixels) {
    Difference difference;
    double sum = 0;
    int over = 0;
    for (int i = 0; i < pixels; ++i) {
        int largest = 0;
        for (int channel = 0; channel < 3; ++channel) {
            largest = std::max(largest, std::abs(a[i * 4 + channel] - b[i * 4 + channel]));
        }
        sum += largest;
        over += largest > 16 ? 1 : 0;
        difference.largest = std::max(difference.largest, largest);
    }
    difference.mean = pixels > 0 ? sum / pixels : 0;
    difference.shareOver16 = pixels > 0 ? static_cast<double>(over) / pixels : 0;
    return difference;
}
