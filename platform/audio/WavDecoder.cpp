/*
 * Parses the WAV with SDL, then converts it in place in a buffer large enough for the converter's
 * intermediate steps, and copies the result into shared float samples. Each failure returns null
 * with SDL's error text.
 */
#include "platform/audio/WavDecoder.h"

#include <SDL.h>

#include <cstring>
#include <vector>

PcmSamples DecodeWav(const std::vector<std::uint8_t>& wav, std::string& error) {
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the memory stream, even on failure; the loaded data is ours
    // to free.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &source,
                        &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS, 2,
                          MixBus::kRate) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * cvt.len_mult);
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // 1000 mono 16-bit frames at the bus rate are 2000 bytes, which convert to 8000: 2000 floats,
    // or 1000 stereo frames.
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    auto samples = std::make_shared<std::vector<float>>(static_cast<std::size_t>(bytes) /
                                                        sizeof(float));
    std::memcpy(samples->data(), buffer.data(), samples->size() * sizeof(float));
    return samples;
}
