// Synthesises the game's sound clips into 16-bit mono 44.1 kHz WAV files.
//
//   soundgen OUT_DIR [--voice VOICE.wav]
//
// Every clip is normalised to the same loudness. With --voice, the recorded word is turned
// into surprise_wow.wav as well.

#include "ClipBook.h"
#include "MusicBook.h"
#include "WavFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr double kTargetRmsDb = -18.0;
constexpr double kCeilingDb = -1.5;
constexpr double kMusicRmsDb = -18.0;
constexpr unsigned kSeed = 20240601;

bool WriteClip(const std::filesystem::path& dir, const std::string& name, Signal clip) {
    clip.TrimTail(-60);
    clip.FadeEdges(0.002, 0.01);
    clip.Normalise(kTargetRmsDb, kCeilingDb);
    const auto path = dir / (name + ".wav");
    if (!WavFile::Write(path.string(), clip.samples, Signal::kRate)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%-18s %.2f s  rms %.1f dBFS  peak %.1f dBFS\n", name.c_str(), clip.Seconds(),
                20 * std::log10(clip.ActiveRms()), 20 * std::log10(clip.Peak()));
    return true;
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
    const auto path = dir / (name + ".wav");
    if (!WavFile::Write(path.string(), half, Signal::kRate / 2)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%-18s %.2f s  rms %.1f dBFS  peak %.1f dBFS (loop)\n", name.c_str(),
                piece.Seconds(), 20 * std::log10(piece.ActiveRms()), 20 * std::log10(piece.Peak()));
    return true;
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
