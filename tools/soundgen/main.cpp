// Synthesises the game's sound clips into mono Ogg Vorbis files (effects at 44.1 kHz, music
// loops at 22.05 kHz).
//
//   soundgen OUT_DIR [--voice VOICE.wav]
//
// Every clip is normalised to the same loudness. With --voice, the recorded word is turned
// into surprise_wow.ogg as well. Each file is decoded again and checked: its peaks stay under
// the ceiling, and how far its waveform differs from the source is printed beside it (for noisy
// sounds Vorbis codes the noise's spectrum, not its waveform, so there the figure is high).

#include "ClipBook.h"
#include "MusicBook.h"
#include "OggFile.h"
#include "WavFile.h"
#include "platform/audio/VorbisFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

using platform::DecodeVorbis;

namespace {

constexpr double kTargetRmsDb = -18.0;
constexpr double kCeilingDb = -1.5;
constexpr double kMusicRmsDb = -18.0;
constexpr unsigned kSeed = 20240601;

double Db(double linear) {
    return 20 * std::log10(std::max(linear, 1e-12));
}

// Encodes mono samples and writes them to DIR/NAME.ogg. Lossy coding can lift a transient's
// peak a little, so the decoded sound is measured and, while it passes the ceiling, the clip is
// turned down by the excess and encoded again. Prints the file's size, decoded peak and the
// energy of the difference from the source relative to the source's.
bool WriteOgg(const std::filesystem::path& dir, const std::string& name, std::vector<float> samples,
              int rate) {
    const auto path = dir / (name + ".ogg");
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::vector<std::uint8_t> bytes = OggFile::Encode(samples, rate);
        std::string error;
        const auto decoded = DecodeVorbis(bytes, error);
        if (!decoded || decoded->samples.size() != samples.size()) {
            std::fprintf(stderr, "%s does not decode to its own samples: %s\n", path.c_str(),
                         error.c_str());
            return false;
        }
        double peak = 0;
        double signal = 0;
        double noise = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, static_cast<double>(std::abs(decoded->samples[i])));
            signal += static_cast<double>(samples[i]) * samples[i];
            const double difference = decoded->samples[i] - samples[i];
            noise += difference * difference;
        }
        if (Db(peak) > kCeilingDb) {
            const float gain = static_cast<float>(std::pow(10.0, (kCeilingDb - Db(peak)) / 20));
            for (float& s : samples) {
                s *= gain;
            }
            continue;
        }
        if (!OggFile::Write(path.string(), bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        std::printf("%-18s ogg %6.1f KiB  decoded peak %.1f dBFS  waveform difference %.0f dB\n",
                    name.c_str(), bytes.size() / 1024.0, Db(peak),
                    -10 * std::log10(signal / std::max(noise, 1e-12)));
        return true;
    }
    std::fprintf(stderr, "%s keeps passing the ceiling\n", path.c_str());
    return false;
}

bool WriteClip(const std::filesystem::path& dir, const std::string& name, Signal clip) {
    clip.TrimTail(-60);
    clip.FadeEdges(0.002, 0.01);
    clip.Normalise(kTargetRmsDb, kCeilingDb);
    std::printf("%-18s %.2f s  rms %.1f dBFS  peak %.1f dBFS\n", name.c_str(), clip.Seconds(),
                20 * std::log10(clip.ActiveRms()), 20 * std::log10(clip.Peak()));
    return WriteOgg(dir, name, clip.samples, Signal::kRate);
}

// Music loops are kept whole (no trimming or fades, which would break the loop) and written at
// half the rate: soft pads and a music box need no more, and the files stay small.
bool WriteMusic(const std::filesystem::path& dir, const std::string& name, Signal piece) {
    piece.Normalise(kMusicRmsDb, kCeilingDb);
    const Signal smooth = Synth::LowPass(Synth::LowPass(piece, 7000), 7000);
    std::vector<float> half(smooth.samples.size() / 2);
    for (std::size_t i = 0; i < half.size(); ++i) {
        half[i] = 0.5f * (smooth.samples[2 * i] + smooth.samples[2 * i + 1]);
    }
    std::printf("%-18s %.2f s  rms %.1f dBFS  peak %.1f dBFS (loop)\n", name.c_str(),
                piece.Seconds(), 20 * std::log10(piece.ActiveRms()), 20 * std::log10(piece.Peak()));
    return WriteOgg(dir, name, half, Signal::kRate / 2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--voice")) {
        std::fprintf(stderr, "usage: soundgen OUT_DIR [--voice VOICE.wav]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    ClipBook book(kSeed);
    bool ok = true;
    for (const auto& name : ClipBook::Names()) {
        ok = WriteClip(dir, name, *book.Make(name)) && ok;
    }
    MusicBook music(kSeed);
    for (const auto& name : MusicBook::Names()) {
        ok = WriteMusic(dir, name, *music.Make(name)) && ok;
    }
    if (argc == 4) {
        const auto voice = WavFile::Read(argv[3]);
        if (!voice || voice->samples.empty() || voice->sampleRate <= 0) {
            std::fprintf(stderr, "cannot read the voice %s\n", argv[3]);
            return 1;
        }
        ok =
            WriteClip(dir, "surprise_wow", book.MakeVoice(voice->samples, voice->sampleRate)) && ok;
    }
    return ok ? 0 : 1;
}
