#pragma once

#include <vector>

#include "platform/audio/Clip.h"
#include "platform/core/Component.h"

namespace platform {

// Plays one-shot clips that overlap each other. Every clip played is recorded (clip name,
// player, time); a player is playing until its last clip has run its length in real time.
class SoundPlayer : public ComponentOf<SoundPlayer> {
public:
    static constexpr const char* kTypeName = "SoundPlayer";

    // Plays the clip once, on top of whatever this player plays already.
    void PlayOneShot(const ClipRef& clip);
    // Whether a clip of this player is still sounding.
    bool IsPlaying() const;
    // Stops every clip of this player.
    void Stop();

private:
    struct Voice {
        int id;
        double endsAt;
    };
    std::vector<Voice> voices_;
};

}  // namespace platform
