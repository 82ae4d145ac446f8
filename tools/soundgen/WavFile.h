#pragma once

#include <optional>
#include <string>
#include <vector>

// Reads 16-bit PCM WAV files (the recorded voice).
class WavFile final {
public:
    struct Audio {
        int sampleRate = 0;
        std::vector<float> samples;  // mono, -1 to 1
    };

    // Reads a 16-bit PCM file, mixing several channels down to mono; none on any fault.
    static std::optional<Audio> Read(const std::string& path);
};
