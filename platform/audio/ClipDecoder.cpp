/*
 * Turns Ogg Vorbis bytes into float samples ready for MixBus: decode, describe the conversion to
 * SDL, convert in place, then trim. Each failure sets the error text and returns null.
 */
#include "platform/audio/ClipDecoder.h"

#include <SDL.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/audio/VorbisFile.h"

namespace platform {

PcmSamples DecodeClip(const std::vector<std::uint8_t>& ogg, std::string& error) {
    const std::optional<VorbisAudio> audio = DecodeVorbis(ogg, error);
    if (!audio) {
        return nullptr;
    }
    const std::size_t length = audio->samples.size() * sizeof(float);
    // Mono stays mono (the bus plays it on both sides); anything else becomes stereo.
    const int channels = audio->channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt{};
    // A Vorbis header stores the channel count in one byte.
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(audio->channels), audio->rate,
                          AUDIO_F32SYS, static_cast<Uint8>(channels), MixBus::kRate) < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL counts bytes in an int, so the size is checked before the cast below.
    if (length * cvt.len_mult > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "too long to convert";
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for len_mult times the input. The division
    // rounds up to whole floats: 10 bytes would take 3.
    std::vector<float> buffer((length * cvt.len_mult + sizeof(float) - 1) / sizeof(float));
    std::memcpy(buffer.data(), audio->samples.data(), length);
    cvt.buf = reinterpret_cast<Uint8*>(buffer.data());
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // len_cvt is filled in only by a conversion; without one the input length stands.
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    buffer.resize(static_cast<std::size_t>(bytes) / sizeof(float));
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = channels;
    pcm->samples = std::move(buffer);
    pcm->samples.shrink_to_fit();
    return pcm;
}

}  // namespace platform
