#include "platform/audio/MixerOutput.h"

#include <SDL.h>

#include "platform/audio/ClipDecoder.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr int kBlockFrames = 1024;

void RenderInto(void* bus, Uint8* stream, int bytes) {
    static_cast<MixBus*>(bus)->Render(reinterpret_cast<std::int16_t*>(stream),
                                      bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}
}  // namespace

MixerOutput::MixerOutput(Log& log) : log_(log) {
    thread_ = std::thread([this] { SoundThread(); });
}

MixerOutput::~MixerOutput() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (startedAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void MixerOutput::SoundThread() {
    // SDL keeps per-thread state (its error text) for threads it did not make; it goes here.
    struct ThreadState {
        ~ThreadState() { SDL_TLSCleanup(); }
    } threadState;
    std::string warning;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warning = std::string("sound: no sound device: ") + SDL_GetError();
    } else {
        startedAudio_ = true;
        SDL_AudioSpec want{};
        want.freq = MixBus::kRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = kBlockFrames;
        want.callback = RenderInto;
        want.userdata = &bus_;
        // No changes allowed: SDL converts to whatever the device takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ == 0) {
            warning = std::string("sound: the sound device does not open: ") + SDL_GetError();
        } else {
            SDL_PauseAudioDevice(device_, 0);
        }
    }
    // From here on this thread only decodes music: long work that is never urgent, so the
    // frames come first (the first frame above all). SDL's device thread keeps its own.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock lock(mutex_);
    opened_ = true;
    if (device_ == 0) {
        failed_ = true;
        warnings_.push_back(warning);
        // What was played while the device was opening will never sound.
        bus_.StopAll();
        music_.clear();
    }
    changed_.notify_all();
    std::string musicFile;  // the music playing now
    while (!failed_) {
        changed_.wait(lock, [this] { return stopping_ || !music_.empty(); });
        if (stopping_) {
            return;
        }
        std::optional<MusicRequest> request = std::move(music_.front());
        music_.pop_front();
        lock.unlock();
        // Only the latest request of a run of them matters; an older one is not decoded.
        const bool superseded = [&] {
            std::lock_guard check(mutex_);
            return !music_.empty();
        }();
        if (!superseded) {
            bus_.SetMusic(request ? SamplesFor(request->name, request->file, request->bytes)
                                  : nullptr);
            // A loop is megabytes decoded: only the one playing is kept.
            const std::string file = request ? request->file : std::string();
            if (file != musicFile) {
                std::lock_guard forget(mutex_);
                decoded_.erase(musicFile);
                musicFile = file;
            }
        }
        lock.lock();
    }
}

bool MixerOutput::IsOpen() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return opened_; });
    return device_ != 0;
}

void MixerOutput::BeginFrame() {
    std::vector<std::string> warnings;
    {
        std::lock_guard lock(mutex_);
        warnings.swap(warnings_);
    }
    for (const std::string& warning : warnings) {
        log_.Warning(warning);
    }
}

PcmSamples MixerOutput::SamplesFor(const std::string& name, const std::string& file,
                                   const std::vector<std::uint8_t>& bytes) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = decoded_.find(file); it != decoded_.end()) {
            return it->second;
        }
    }
    std::string error;
    PcmSamples samples = DecodeClip(bytes, error);
    // Both threads decode (effects on the game's, music on the sound thread's).
    std::lock_guard lock(mutex_);
    if (!samples) {
        warnings_.push_back("sound: cannot decode '" + name + "': " + error);
    }
    decoded_.emplace(file, samples);
    return samples;
}

int MixerOutput::Play(const Clip& clip) {
    if (failed_) {
        return -1;
    }
    PcmSamples samples = SamplesFor(clip.Name(), clip.File(), clip.Bytes());
    return samples ? bus_.PlayEffect(std::move(samples)) : -1;
}

void MixerOutput::Stop(int voice) {
    bus_.Stop(voice);
}

void MixerOutput::SetMusic(const Clip* clip) {
    if (failed_) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (clip) {
            music_.push_back(MusicRequest{clip->Name(), clip->File(), clip->Bytes()});
        } else {
            music_.push_back(std::nullopt);
        }
    }
    changed_.notify_all();
}

void MixerOutput::SetEffectsOn(bool on) {
    bus_.SetEffectsOn(on);
}

void MixerOutput::SetMusicOn(bool on) {
    bus_.SetMusicOn(on);
}

}  // namespace platform
