/*
 * Loads a whole RIFF/WAVE file into memory, then walks its chunks from offset 12. The format chunk
 * sets the channel count, rate and bit depth that the sample chunk needs, so it must come first.
 * The first sample chunk ends the walk, and its frames are averaged to mono floats.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

// Assembles little-endian bytes whatever the host's byte order. There is no bounds check, so the
// caller must ensure at + 3 is inside the buffer.
uint32_t GetU32(const std::vector<uint8_t>& in, size_t at) {
    return static_cast<uint32_t>(in[at]) | (static_cast<uint32_t>(in[at + 1]) << 8) |
           (static_cast<uint32_t>(in[at + 2]) << 16) | (static_cast<uint32_t>(in[at + 3]) << 24);
}

uint16_t GetU16(const std::vector<uint8_t>& in, size_t at) {
    return static_cast<uint16_t>(in[at] | (in[at + 1] << 8));
}

}  // namespace

std::optional<WavFile::Audio> WavFile::Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::vector<uint8_t> in((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    if (in.size() < 12 || !std::equal(in.begin(), in.begin() + 4, "RIFF") ||
        !std::equal(in.begin() + 8, in.begin() + 12, "WAVE")) {
        return std::nullopt;
    }
    int channels = 0;
    int bits = 0;
    Audio audio;
    size_t at = 12;
    while (at + 8 <= in.size()) {
        const uint32_t size = GetU32(in, at + 4);
        const size_t body = at + 8;
        // Writers that stream (espeak-ng among them) may leave the size at its maximum.
        const size_t end = std::min(in.size(), body + static_cast<size_t>(size));
        if (std::equal(in.begin() + at, in.begin() + at + 4, "fmt ") && end - body >= 16) {
            if (GetU16(in, body) != 1) {
                return std::nullopt;
            }
            channels = GetU16(in, body + 2);
            audio.sampleRate = static_cast<int>(GetU32(in, body + 4));
            bits = GetU16(in, body + 14);
        } else if (std::equal(in.begin() + at, in.begin() + at + 4, "data")) {
            // Still zero if no format chunk has been accepted, so samples that precede it are
            // refused.
            if (channels <= 0 || bits != 16) {
                return std::nullopt;
            }
            // Division drops a trailing partial frame: 10 bytes of stereo give 2 frames.
            const size_t frames = (end - body) / (2 * static_cast<size_t>(channels));
            audio.samples.resize(frames);
            for (size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    // The signed cast restores negative samples: 0xFFFF becomes -1.
                    const auto v = static_cast<int16_t>(GetU16(in, body + (f * channels + c) * 2));
                    sum += static_cast<float>(v) / 32768.0f;
                }
                audio.samples[f] = sum / static_cast<float>(channels);
            }
            return audio;
        }
        // Chunks are padded to even length, so a size of 5 advances 6 bytes.
        at = body + size + (size & 1);
        if (at < body) {
            break;
        }
    }
    return std::nullopt;
}
