#pragma once

#include "platform/audio/Clip.h"
#include "platform/core/EngineSystem.h"

namespace platform {

class AudioOutput;
class Preferences;
class Recorder;

// The sound and music switches and the music of the scene, the same in a window and headless:
// each change is recorded and passed on to the sound device when there is one. The switches
// are remembered in the preferences under "SoundOn" and "MusicOn" (1 on, 0 off; on until a
// parent switches them off).
class AudioMix : public EngineSystem {
public:
    static constexpr const char* kSoundKey = "SoundOn";
    static constexpr const char* kMusicKey = "MusicOn";

    AudioMix(Preferences& preferences, Recorder& recorder, AudioOutput* output);

    bool SoundOn() const { return soundOn_; }
    bool MusicOn() const { return musicOn_; }
    // Switches the effects on or off and remembers it.
    void SetSoundOn(bool on);
    // Switches the music on or off and remembers it.
    void SetMusicOn(bool on);
    // Loops the clip as the music; the same clip again goes on where it is.
    void PlayMusic(const ClipRef& clip);
    const ClipRef& Music() const { return music_; }

private:
    Preferences& preferences_;
    Recorder& recorder_;
    AudioOutput* output_;
    bool soundOn_;
    bool musicOn_;
    ClipRef music_;
};

}  // namespace platform
