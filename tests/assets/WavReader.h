#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reads the WAV files the sound synthesiser writes: RIFF/WAVE with a PCM "fmt " chunk.
class WavReader final {
public:
    struct Clip {
        int formatTag = 0;
        int channels = 0;
        int sampleRate = 0;
        int bitsPerSample = 0;
        std::vector<int16_t> samples;  // interleaved when there is more than one channel
    };

    // Parses a whole file; returns none and sets error when the file is not a 16-bit PCM WAV.
    static std::optional<Clip> Read(const std::string& path, std::string& error);

    // Parses bytes already in memory, with the same rules as Read.
    static std::optional<Clip> Parse(const std::vector<uint8_t>& bytes, std::string& error);
};
