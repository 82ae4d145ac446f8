#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/MixBus.h"

namespace platform {

class Log;

// Plays clips on the sound device: SDL's audio device pulls the mix bus, which overlaps any
// number of one-shots and the music under a limiter (SDL2_mixer's channel mixing saturates
// each addition, so it could not keep a loud moment from clipping). Each clip is decoded once
// and kept. Without a sound device it stays silent (with a warning); the game does not
// notice, as the sound player records every clip either way.
class MixerOutput : public AudioOutput {
public:
    explicit MixerOutput(Log& log);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    int Play(const Clip& clip) override;
    void Stop(int voice) override;
    void SetMusic(const Clip* clip) override;
    void SetEffectsOn(bool on) override;
    void SetMusicOn(bool on) override;
    // Whether the sound device is open.
    bool IsOpen() const { return device_ != 0; }

private:
    PcmSamples SamplesFor(const Clip& clip);

    Log& log_;
    bool startedAudio_ = false;
    std::uint32_t device_ = 0;
    MixBus bus_;
    std::map<std::string, PcmSamples> decoded_;  // by file; none for a file that fails
};

}  // namespace platform
