#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// Decoded sound at the bus's rate: one channel, played on both sides, or two interleaved;
// float samples, -1 to 1. A mono clip is kept as one channel, not doubled to stereo.
struct Pcm {
    int channels = 2;
    std::vector<float> samples;

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    // The sample of a frame on a side (0 left, 1 right).
    float At(std::size_t frame, int side) const {
        return samples[frame * static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(channels == 2 ? side : 0)];
    }
};
using PcmSamples = std::shared_ptr<const Pcm>;

// Mixes everything that sounds into one stereo stream. Effects play once at full gain; the
// music loops at a soft gain and ducks while effects sound, so they stay in front. A limiter
// on the sum keeps the mix under a ceiling whatever starts together: four clips on one frame
// are turned down for the moment instead of clipping. Safe to call from the game's thread
// while the sound device's thread renders.
class MixBus {
public:
    static constexpr int kRate = 44100;
    // The highest sample the mix reaches, about -1 dBFS.
    static constexpr float kCeiling = 0.89f;
    // The music's gain on its own and while effects sound.
    static constexpr float kMusicGain = 0.32f;
    static constexpr float kDuckedMusicGain = 0.12f;

    // Starts an effect once; returns its voice id.
    int PlayEffect(PcmSamples samples);
    // Stops an effect voice; unknown or finished voices are ignored.
    void Stop(int voice);
    // Stops every effect and the music.
    void StopAll();
    // Loops the music, replacing what played before (none stops it).
    void SetMusic(PcmSamples samples);
    void SetEffectsOn(bool on);
    void SetMusicOn(bool on);
    // The number of effect voices still sounding.
    int EffectsSounding() const;

    // Renders the next frames of the mix (2 floats a frame).
    void Render(float* out, int frames);
    // The same, converted to 16-bit samples for the device.
    void Render(std::int16_t* out, int frames);

private:
    struct Voice {
        int id;
        PcmSamples samples;
        std::size_t position = 0;  // in frames
    };

    mutable std::mutex mutex_;
    std::vector<Voice> effects_;
    PcmSamples music_;
    std::size_t musicPosition_ = 0;
    bool effectsOn_ = true;
    bool musicOn_ = true;
    int nextVoice_ = 0;
    float musicGain_ = kMusicGain;
    float limiterGain_ = 1;
    std::vector<float> scratch_;
};

}  // namespace platform
