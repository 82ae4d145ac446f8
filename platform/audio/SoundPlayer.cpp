/*
 * Records each one-shot, passes it to the audio output when there is one and sound is on, and
 * keeps a voice with its end time. IsPlaying compares those end times with the real-time clock and
 * never asks the output, so muting does not change its answer. Stop uses the stored ids, then
 * forgets the voices.
 */
#include "platform/audio/SoundPlayer.h"

#include <algorithm>

#include "platform/audio/AudioMix.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"

namespace platform {

void SoundPlayer::PlayOneShot(const ClipRef& clip) {
    if (!clip) {
        throw std::invalid_argument("PlayOneShot without a clip");
    }
    Engine& engine = GetEngine();
    const AudioMix* mix = engine.System<AudioMix>();
    const bool heard = !mix || mix->SoundOn();
    engine.GetRecorder().Record(heard ? "sound" : "sound_muted",
                                {{"clip", clip->Name()}, {"player", Object().Path()}});
    int id = -1;
    auto* output = engine.System<AudioOutput>();
    if (output && heard) {
        id = output->Play(*clip);
    }
    // Silent plays are kept too, with id -1: a 1.5 s clip started at 10.0 counts as playing until
    // 11.5.
    voices_.push_back({id, engine.Time().realTime + clip->Seconds()});
}

bool SoundPlayer::IsPlaying() const {
    const double now = GetEngine().Time().realTime;
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& voice) { return voice.endsAt > now; });
}

void SoundPlayer::Stop() {
    Engine& engine = GetEngine();
    engine.GetRecorder().Record("sound_stop", {{"player", Object().Path()}});
    if (auto* output = engine.System<AudioOutput>()) {
        for (const Voice& voice : voices_) {
            if (voice.id >= 0) {
                output->Stop(voice.id);
            }
        }
    }
    voices_.clear();
}

}  // namespace platform
