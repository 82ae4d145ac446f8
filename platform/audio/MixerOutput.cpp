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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Warning(std::string("sound: no sound device: ") + SDL_GetError());
        return;
    }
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
        log_.Warning(std::string("sound: the sound device does not open: ") + SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

MixerOutput::~MixerOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (startedAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

PcmSamples MixerOutput::SamplesFor(const Clip& clip) {
    auto it = decoded_.find(clip.File());
    if (it != decoded_.end()) {
        return it->second;
    }
    std::string error;
    PcmSamples samples = DecodeClip(clip.Bytes(), error);
    if (!samples) {
        log_.Warning("sound: cannot decode '" + clip.Name() + "': " + error);
    }
    decoded_.emplace(clip.File(), samples);
    return samples;
}

int MixerOutput::Play(const Clip& clip) {
    if (!IsOpen()) {
        return -1;
    }
    PcmSamples samples = SamplesFor(clip);
    return samples ? bus_.PlayEffect(std::move(samples)) : -1;
}

void MixerOutput::Stop(int voice) {
    bus_.Stop(voice);
}

void MixerOutput::SetMusic(const Clip* clip) {
    if (IsOpen()) {
        bus_.SetMusic(clip ? SamplesFor(*clip) : nullptr);
    }
}

void MixerOutput::SetEffectsOn(bool on) {
    bus_.SetEffectsOn(on);
}

void MixerOutput::SetMusicOn(bool on) {
    bus_.SetMusicOn(on);
}

}  // namespace platform
