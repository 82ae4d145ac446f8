#include "platform/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/Log.h"

namespace {
constexpr int kChannels = 32;  // more one-shots than a scene ever plays at once
constexpr int kChunkSize = 1024;
}  // namespace

MixerOutput::MixerOutput(Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Warning(std::string("sound: no sound device: ") + SDL_GetError());
        return;
    }
    startedAudio_ = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        log_.Warning(std::string("sound: the sound device does not open: ") + Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
}

MixerOutput::~MixerOutput() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_) {
            if (chunk) {
                Mix_FreeChunk(chunk);
            }
        }
        Mix_CloseAudio();
    }
    if (startedAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* MixerOutput::ChunkFor(const Clip& clip) {
    auto it = chunks_.find(clip.File());
    if (it != chunks_.end()) {
        return it->second;
    }
    // Decoded from the bytes the asset read gave; SDL_mixer copies what it keeps.
    const auto& bytes = clip.Bytes();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        log_.Warning("sound: cannot decode '" + clip.Name() + "': " + Mix_GetError());
    }
    chunks_.emplace(clip.File(), chunk);
    return chunk;
}

int MixerOutput::Play(const Clip& clip) {
    if (!open_) {
        return -1;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) {
        return -1;
    }
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        return -1;  // every channel busy: this one-shot is dropped
    }
    // Voices outlive their channels' reuse, so forget the ones whose channel moved on.
    for (auto it = voices_.begin(); it != voices_.end();) {
        it = it->second.channel == channel ? voices_.erase(it) : std::next(it);
    }
    const int voice = nextVoice_++;
    voices_[voice] = {channel, chunk};
    return voice;
}

void MixerOutput::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    const Voice playing = it->second;
    voices_.erase(it);
    // Only while the channel still plays this voice's clip; it may have gone on to another.
    if (open_ && Mix_Playing(playing.channel) && Mix_GetChunk(playing.channel) == playing.chunk) {
        Mix_HaltChannel(playing.channel);
    }
}
