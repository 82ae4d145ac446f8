#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/audio/AudioOutput.h"

class Log;
struct Mix_Chunk;

// Plays clips on the sound device through SDL2_mixer: each clip is decoded once and kept, and
// many channels let one-shots overlap. Without a sound device it stays silent (with a warning);
// the game does not notice, as the sound player records every clip either way.
class MixerOutput : public AudioOutput {
public:
    explicit MixerOutput(Log& log);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    int Play(const Clip& clip) override;
    void Stop(int voice) override;
    // Whether the sound device is open.
    bool IsOpen() const { return open_; }

private:
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };
    Mix_Chunk* ChunkFor(const Clip& clip);

    Log& log_;
    bool open_ = false;
    bool startedAudio_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; none for a file that fails
    std::map<int, Voice> voices_;
    int nextVoice_ = 0;
};
