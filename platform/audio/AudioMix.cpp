/*
 * Keeps the switches and the current music in one place. A change updates the member, then the
 * saved preference where there is one, then the recorder, and last the output if present.
 */
#include "platform/audio/AudioMix.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/Recorder.h"
#include "platform/storage/Preferences.h"

namespace platform {

AudioMix::AudioMix(Preferences& preferences, Recorder& recorder, AudioOutput* output)
    : preferences_(preferences),
      recorder_(recorder),
      output_(output),
      soundOn_(preferences.GetInt(kSoundKey, 1) != 0),
      musicOn_(preferences.GetInt(kMusicKey, 1) != 0) {
    if (output_) {
        output_->SetEffectsOn(soundOn_);
        output_->SetMusicOn(musicOn_);
    }
}

void AudioMix::SetSoundOn(bool on) {
    soundOn_ = on;
    preferences_.SetInt(kSoundKey, on ? 1 : 0);
    recorder_.Record("sound_switch", {{"on", on}});
    if (output_) {
        output_->SetEffectsOn(on);
    }
}

void AudioMix::SetMusicOn(bool on) {
    musicOn_ = on;
    preferences_.SetInt(kMusicKey, on ? 1 : 0);
    recorder_.Record("music_switch", {{"on", on}});
    if (output_) {
        output_->SetMusicOn(on);
    }
}

void AudioMix::PlayMusic(const ClipRef& clip) {
    // Two Clip objects with the same file count as the same music, so a reloaded clip does not
    // restart it. Null after null also returns here.
    if (clip == music_ || (clip && music_ && clip->File() == music_->File())) {
        return;
    }
    // Holding the reference keeps the clip alive, since the output receives only a raw pointer.
    music_ = clip;
    recorder_.Record("music", {{"clip", clip ? clip->Name() : ""}});
    if (output_) {
        output_->SetMusic(clip.get());
    }
}

}  // namespace platform
