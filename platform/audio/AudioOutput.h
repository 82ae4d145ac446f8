#pragma once

#include "platform/audio/Clip.h"
#include "platform/core/EngineSystem.h"

namespace platform {

// Where clips are heard: the sound device in a window, nothing in a headless run. Playing is
// always recorded by the sound player, so the two behave the same for the game.
class AudioOutput : public EngineSystem {
public:
    // Starts the clip; returns a voice id for Stop, or -1 when it could not play.
    virtual int Play(const Clip& clip) = 0;
    // Stops a voice started by Play.
    virtual void Stop(int voice) = 0;
    // Loops the clip as the music, in place of what played before; none stops the music.
    virtual void SetMusic(const Clip* clip) = 0;
    // Switches the effects and the music on or off.
    virtual void SetEffectsOn(bool on) = 0;
    virtual void SetMusicOn(bool on) = 0;
};

}  // namespace platform
