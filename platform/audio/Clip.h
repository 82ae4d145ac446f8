#pragma once

#include <memory>
#include <string>

class Engine;

// A sound clip of the asset package (assets/sounds/NAME.wav), with its length read from the
// file's header; the audio output decodes it when it first plays it.
class Clip {
public:
    static std::shared_ptr<Clip> LoadAsset(Engine& engine, const std::string& name);

    const std::string& Name() const { return name_; }
    const std::string& File() const { return file_; }
    double Seconds() const { return seconds_; }

private:
    std::string name_;
    std::string file_;
    double seconds_ = 0;
};

using ClipRef = std::shared_ptr<const Clip>;
