#include "platform/audio/MixBus.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// How fast the limiter gives back gain once the peak has passed (per rendered block of
// ~23 ms: back to full within about half a second) and how fast the music ducks and recovers.
constexpr float kLimiterRelease = 0.9f;
constexpr float kDuckStep = 0.25f;
constexpr float kUnduckStep = 0.04f;
}  // namespace

int MixBus::PlayEffect(PcmSamples samples) {
    std::lock_guard lock(mutex_);
    const int id = nextVoice_++;
    if (samples && samples->Frames() > 0) {
        effects_.push_back({id, std::move(samples)});
    }
    return id;
}

void MixBus::Stop(int voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(effects_, [&](const Voice& v) { return v.id == voice; });
}

void MixBus::StopAll() {
    std::lock_guard lock(mutex_);
    effects_.clear();
    music_ = nullptr;
    musicPosition_ = 0;
}

void MixBus::SetMusic(PcmSamples samples) {
    std::lock_guard lock(mutex_);
    if (samples && samples->Frames() == 0) {
        samples = nullptr;
    }
    if (samples != music_) {
        music_ = std::move(samples);
        musicPosition_ = 0;
    }
}

void MixBus::SetEffectsOn(bool on) {
    std::lock_guard lock(mutex_);
    effectsOn_ = on;
}

void MixBus::SetMusicOn(bool on) {
    std::lock_guard lock(mutex_);
    musicOn_ = on;
}

int MixBus::EffectsSounding() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(effects_.size());
}

void MixBus::Render(float* out, int frames) {
    std::lock_guard lock(mutex_);
    const std::size_t count = static_cast<std::size_t>(frames) * 2;
    std::fill(out, out + count, 0.0f);

    for (Voice& voice : effects_) {
        const Pcm& pcm = *voice.samples;
        const std::size_t n =
            std::min(static_cast<std::size_t>(frames), pcm.Frames() - voice.position);
        if (effectsOn_) {
            for (std::size_t f = 0; f < n; ++f) {
                out[2 * f] += pcm.At(voice.position + f, 0);
                out[2 * f + 1] += pcm.At(voice.position + f, 1);
            }
        }
        voice.position += n;
    }
    std::erase_if(effects_, [](const Voice& v) { return v.position >= v.samples->Frames(); });

    // The music ducks quickly when effects start and comes back slowly after them.
    const float target = effects_.empty() || !effectsOn_ ? kMusicGain : kDuckedMusicGain;
    const float start = musicGain_;
    musicGain_ = target < musicGain_ ? std::max(target, musicGain_ - kDuckStep)
                                     : std::min(target, musicGain_ + kUnduckStep);
    if (music_) {
        const Pcm& pcm = *music_;
        for (std::size_t i = 0; i < count; ++i) {
            const int side = static_cast<int>(i % 2);
            if (musicOn_) {
                const float gain = start + (musicGain_ - start) * static_cast<float>(i) /
                                               static_cast<float>(count);
                out[i] += pcm.At(musicPosition_, side) * gain;
            }
            if (side == 1) {
                musicPosition_ = (musicPosition_ + 1) % pcm.Frames();
            }
        }
    }

    // The limiter: the block's gain never lets its loudest sample past the ceiling. A lower
    // gain applies from the block's start; a higher one is reached gradually, never above
    // what this block allows.
    float peak = 0;
    for (std::size_t i = 0; i < count; ++i) {
        peak = std::max(peak, std::fabs(out[i]));
    }
    const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
    const float released = std::min(1.0f, 1.0f - (1.0f - limiterGain_) * kLimiterRelease);
    const float gain = std::min(released, allowed);
    const float from = gain < limiterGain_ ? gain : limiterGain_;
    for (std::size_t i = 0; i < count; ++i) {
        const float g = from + (gain - from) * static_cast<float>(i) / static_cast<float>(count);
        out[i] *= g;
    }
    limiterGain_ = gain;
}

void MixBus::Render(std::int16_t* out, int frames) {
    scratch_.resize(static_cast<std::size_t>(frames) * 2);
    Render(scratch_.data(), frames);
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        out[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(scratch_[i], -1.0f, 1.0f) * 32767));
    }
}

}  // namespace platform
