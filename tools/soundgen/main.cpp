// Synthesises the game's sound clips into 16-bit mono 44.1 kHz WAV files.
//
//   soundgen OUT_DIR [--voice VOICE.wav]
//
// Every clip is normalised to the same loudness. With --voice, the recorded word is turned
// into surprise_wow.wav as well.

#include "ClipBook.h"
#include "WavFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr double kTargetRmsDb = -18.0;
constexpr double kCeilingDb = -1.5;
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
