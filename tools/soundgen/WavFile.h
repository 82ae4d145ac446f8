#pragma once

#include <optional>
#include <string>
#include <vector>

// Reads and writes 16-bit PCM WAV files.
class WavFile final {
public:
    struct Audio {
        int sampleRate = 0;
        std::vector<float> samples;  // mono, -1 to 1
    };

    // Writes mono samples (-1 to 1, clamped) as 16-bit PCM; returns success.
    static bool Write(const std::string& path, const std::vector<float>& samples, int sampleRate);

    // Reads a 16-bit PCM file, mixing several channels down to mono; none on any fault.
    static std::optional<Audio> Read(const std::string& path);
};
