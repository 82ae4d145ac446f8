#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A clip's sound as its Ogg Vorbis file holds it: its own rate and channels.
struct VorbisAudio {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, -1 to 1

    // The number of sample frames (one sample of every channel).
    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// Decodes a whole Ogg Vorbis file from its bytes (with libvorbisfile). Returns none and sets
// `error` when they are not one or its audio does not decode.
std::optional<VorbisAudio> DecodeVorbis(std::span<const std::uint8_t> ogg, std::string& error);

// Returns the length of an Ogg Vorbis file in seconds, read from its headers and last page
// without decoding it; 0 when the bytes are not one.
double VorbisSeconds(std::span<const std::uint8_t> ogg);

}  // namespace platform
