#include "platform/audio/Clip.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

namespace {
// Reads the length of a PCM WAV file from its chunks; 0 when the header is not understood.
double WavSeconds(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char riff[12];
    if (!file.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return 0;
    }
    std::uint32_t byteRate = 0;
    char header[8];
    while (file.read(header, 8)) {
        std::uint32_t size = 0;
        std::memcpy(&size, header + 4, 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            char format[16];
            if (size < 16 || !file.read(format, 16)) {
                return 0;
            }
            std::memcpy(&byteRate, format + 8, 4);
            file.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(header, "data", 4) == 0) {
            return byteRate == 0 ? 0 : static_cast<double>(size) / byteRate;
        } else {
            file.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}
}  // namespace

std::shared_ptr<Clip> Clip::LoadAsset(Engine& engine, const std::string& name) {
    const std::string path = engine.GetAssets().PathOf("sounds/" + name + ".wav");
    if (!std::filesystem::exists(path)) {
        throw AssetError("no sound clip '" + name + "' in assets/sounds");
    }
    auto clip = std::make_shared<Clip>();
    clip->name_ = name;
    clip->file_ = path;
    clip->seconds_ = WavSeconds(path);
    return clip;
}
