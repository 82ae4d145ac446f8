#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;

// A sound clip of the asset package (assets/sounds/NAME.ogg, Ogg Vorbis): the file's bytes,
// with its length read from their headers; the audio output decodes them when it first plays it.
class Clip {
public:
    static std::shared_ptr<Clip> LoadAsset(Engine& engine, const std::string& name);

    const std::string& Name() const { return name_; }
    const std::string& File() const { return file_; }
    double Seconds() const { return seconds_; }
    // The encoded file, as the audio output decodes it.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::string name_;
    std::string file_;
    double seconds_ = 0;
    std::vector<std::uint8_t> bytes_;
};

using ClipRef = std::shared_ptr<const Clip>;

}  // namespace platform
