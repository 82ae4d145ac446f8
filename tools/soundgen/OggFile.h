#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes mono clips as Ogg Vorbis files with libvorbisenc.
class OggFile final {
public:
    // Vorbis's variable-bitrate quality (0 to 1): 0.6 is its "quality 6", a step above the
    // level that listening tests find indistinguishable from the source for nearly all sounds.
    static constexpr float kQuality = 0.6f;

    // Encodes mono samples (-1 to 1) at the given rate; the same samples always give the same
    // bytes. Returns none (empty) if libvorbisenc refuses the rate.
    static std::vector<std::uint8_t> Encode(const std::vector<float>& samples, int sampleRate);

    // Writes bytes to a file; returns success.
    static bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes);
};
