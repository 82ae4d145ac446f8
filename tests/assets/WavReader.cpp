/*
 * Walks the RIFF chunks of a WAV file held in memory and turns its data chunk into signed 16-bit
 * samples. The fmt chunk must come before the data, because its channel count decides whether the
 * data holds whole frames. Other chunks are skipped, and parsing stops at the first data chunk.
 * The byte helpers check no bounds, so Parse establishes each range before calling them.
 */
#include "tests/assets/WavReader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Little-endian: the hex bytes 44 AC 00 00 give 44100. Widening first keeps the shift by 24 out of
// int's sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

std::optional<WavReader::Clip> WavReader::Read(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    return Parse(bytes, error);
}

std::optional<WavReader::Clip> WavReader::Parse(const std::vector<uint8_t>& bytes,
                                                std::string& error) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "no RIFF/WAVE header";
        return std::nullopt;
    }
    // The stored size leaves out the first 8 bytes, so a 48-byte file holds 40. The length test
    // above keeps the subtraction from wrapping.
    if (U32(bytes, 4) != bytes.size() - 8) {
        error = "RIFF size does not match the file size";
        return std::nullopt;
    }
    Clip clip;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const size_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition gives body <= bytes.size(), so this subtraction cannot wrap.
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16) {
                error = "short fmt chunk";
                return std::nullopt;
            }
            clip.formatTag = U16(bytes, body);
            clip.channels = U16(bytes, body + 2);
            clip.sampleRate = static_cast<int>(U32(bytes, body + 4));
            clip.bitsPerSample = U16(bytes, body + 14);
            const uint32_t byteRate = U32(bytes, body + 8);
            const uint16_t blockAlign = U16(bytes, body + 12);
            // Stereo at 44100 Hz needs blockAlign 4 and byteRate 176400. Requiring a channel also
            // keeps the modulo below from dividing by zero.
            if (clip.formatTag != 1 || clip.bitsPerSample != 16 || clip.channels < 1 ||
                blockAlign != clip.channels * 2 ||
                byteRate != static_cast<uint32_t>(clip.sampleRate) * blockAlign) {
                error = "not consistent 16-bit PCM";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!haveFormat) {
                error = "data chunk before fmt chunk";
                return std::nullopt;
            }
            if (size % (2 * static_cast<size_t>(clip.channels)) != 0) {
                error = "data chunk holds a partial frame";
                return std::nullopt;
            }
            clip.samples.resize(size / 2);
            for (size_t i = 0; i < clip.samples.size(); ++i) {
                // The cast restores the sign: hex FF FF becomes -1.
                clip.samples[i] = static_cast<int16_t>(U16(bytes, body + i * 2));
            }
            return clip;
        }
        // RIFF pads odd chunks to an even length: size 5 with its body at 20 moves on to 26.
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return std::nullopt;
}
