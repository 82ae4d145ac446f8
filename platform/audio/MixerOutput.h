#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/MixBus.h"

namespace platform {

class Log;

// Plays clips on the sound device: SDL's audio device pulls the mix bus, which overlaps any
// number of one-shots and the music under a limiter (SDL2_mixer's channel mixing saturates
// each addition, so it could not keep a loud moment from clipping). Each clip is decoded once
// and kept. The device opens on a thread of its own, so the first frame does not wait for the
// sound system; what plays meanwhile waits in the mix bus and sounds as the device starts.
// The music is decoded on that thread too (a loop is long). Without a sound device it stays
// silent (with a warning); the game does not notice, as the sound player records every clip
// either way.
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
    void BeginFrame() override;
    // Whether the sound device is open; waits until the opening is over.
    bool IsOpen();

private:
    // The music to decode and loop; none stops it.
    struct MusicRequest {
        std::string name;
        std::string file;
        std::vector<std::uint8_t> bytes;
    };

    void SoundThread();
    PcmSamples SamplesFor(const std::string& name, const std::string& file,
                          const std::vector<std::uint8_t>& bytes);

    Log& log_;
    MixBus bus_;
    std::uint32_t device_ = 0;  // written by the sound thread before `opened_` is set
    bool startedAudio_ = false;
    // What the sound thread says, for the game's thread to log (the log is not thread-safe).
    std::vector<std::string> warnings_;
    std::atomic<bool> failed_{false};

    std::mutex mutex_;
    std::condition_variable changed_;
    bool opened_ = false;  // the opening is over, whether or not a device opened
    bool stopping_ = false;
    std::deque<std::optional<MusicRequest>> music_;
    std::map<std::string, PcmSamples> decoded_;  // by file; none for a file that fails
    std::thread thread_;
};

}  // namespace platform
