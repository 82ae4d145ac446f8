#include "platform/audio/Clip.h"

#include <cstring>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/storage/AssetFile.h"

namespace {
// Reads the length of a PCM WAV file from its chunks; 0 when the header is not understood.
double WavSeconds(const std::vector<std::uint8_t>& bytes) {
    const std::size_t size = bytes.size();
    const std::uint8_t* data = bytes.data();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return 0;
    }
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (size - at >= 8) {
        std::uint32_t length = 0;
        std::memcpy(&length, data + at + 4, 4);
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (length < 16 || size - at - 8 < 16) {
                return 0;
            }
            std::memcpy(&byteRate, data + at + 8 + 8, 4);
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            return byteRate == 0 ? 0 : static_cast<double>(length) / byteRate;
        }
        const std::size_t skip = 8 + std::size_t{length} + (length & 1);
        if (skip > size - at) {
            return 0;
        }
        at += skip;
    }
    return 0;
}
}  // namespace

std::shared_ptr<Clip> Clip::LoadAsset(Engine& engine, const std::string& name) {
    const std::string relative = "sounds/" + name + ".wav";
    if (!engine.GetAssets().Has(relative)) {
        throw AssetError("no sound clip '" + name + "' in assets/sounds");
    }
    auto clip = std::make_shared<Clip>();
    clip->name_ = name;
    clip->file_ = engine.GetAssets().PathOf(relative);
    clip->bytes_ = engine.GetAssets().Read(relative);
    clip->seconds_ = WavSeconds(clip->bytes_);
    return clip;
}
