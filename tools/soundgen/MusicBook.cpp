#include "MusicBook.h"

#include <cmath>

namespace {
constexpr int kBeatsPerBar = 4;
constexpr int kRest = -100;
}  // namespace

MusicBook::MusicBook(unsigned seed) : synth(seed) {}

std::vector<std::string> MusicBook::Names() {
    return {"music_menu", "music_game", "music_shelf", "music_bonus"};
}

std::optional<Signal> MusicBook::Make(const std::string& name) {
    const int r = kRest;
    if (name == "music_menu") {
        // A lullaby waltz-feel in F major: I vi IV V twice.
        return Render({92,
                       {-4, 0, -11, -9, -4, 0, -11, -9},
                       {false, true, false, false, false, true, false, false},
                       {0, r, 4, 7, 9, r, 7,  r, 9, r, 7, 4, 2, r, r,  r, 5, r, 4, 2, 0, r,
                        2, r, 4, r, 2, r, -1, r, r, r, 0, r, 4, 7, 12, r, 9, r, 7, r, 9, 7,
                        4, r, r, r, 5, r, 9,  r, 7, 4, 2, r, 0, r, r,  r, r, r, r, r},
                       -4 + 12,
                       0.5});
    }
    if (name == "music_game") {
        // A light, bouncy tune in G major for opening eggs: I IV V I, I vi IV V.
        return Render({108,
                       {-2, 3, 5, -2, -2, 2, 3, 5},
                       {false, false, false, false, false, true, false, false},
                       {0, 4, 7, 4, 9, r, 7, r, 5, 9, 12, 9, 7, r,  r,  r, 7, 5, 4, 2, 4, r,
                        2, r, 0, r, 4, r, 0, r, r, r, 0,  4, 7, 12, 11, r, 9, r, 9, 7, 4, 7,
                        9, r, r, r, 5, 4, 2, 4, 7, r, 5,  r, 2, r,  4,  r, 0, r, r, r},
                       -2 + 12,
                       0.45});
    }
    if (name == "music_shelf") {
        // A calm, admiring tune in D major, slower: I iii IV I.
        return Render({84,
                       {-7, -3, -2, -7, -7, -10, -2, 0},
                       {false, true, false, false, false, true, false, false},
                       {7, r, r, 4, 5, r, 4, r, 2, r, 4,  r, 7, r, r,  r, 9,  r, 7, r, 5, r,
                        4, r, 2, r, r, r, r, r, r, r, 7,  r, 9, r, 12, r, 11, r, 9, r, 7, r,
                        4, r, r, r, 5, r, 4, r, 2, r, -1, r, 0, r, r,  r, r,  r, r, r},
                       -7 + 12,
                       0.5});
    }
    if (name == "music_bonus") {
        // A quick, happy run for the falling eggs in C major.
        return Render({126,
                       {3, 8, 10, 3, 3, 0, 8, 10},
                       {false, false, false, false, false, true, false, false},
                       {0, 4, 7, 12, 7, 4, 7, r, 5, 9, 12, 9, 5,  r,  7,  r,  7, 11, 14, 11, 7, r,
                        5, 4, 2, 4,  5, 7, 0, r, r, r, 0,  4, 7,  12, 14, 12, 9, r,  9,  12, 9, 5,
                        4, r, 5, r,  7, 5, 4, 2, 7, r, 11, r, 12, r,  7,  r,  0, r,  r,  r},
                       3 + 12,
                       0.4});
    }
    return std::nullopt;
}

Signal MusicBook::Pad(double seconds, double root, bool minor) {
    // A soft chord: triangle voices, slightly detuned, slow swell in and out, low-passed.
    Signal out(seconds);
    const double third = minor ? 3 : 4;
    for (double step : {0.0, third, 7.0, 12.0}) {
        const double f = Synth::Note(root + step);
        for (double detune : {-0.002, 0.002}) {
            Signal voice =
                synth.Tone(seconds, Synth::Const(f * (1 + detune)),
                           Synth::Swell(0.35, seconds - 0.7, 0.35), Synth::Wave::Triangle);
            out.Mix(voice, 0, 0.08);
        }
    }
    return Synth::LowPass(out, 1400);
}

Signal MusicBook::Render(const Score& score) {
    const double beat = 60.0 / score.beatsPerMinute;
    const double bar = beat * kBeatsPerBar;
    const double length = bar * static_cast<double>(score.chordRoots.size());
    // Rendered with room for the last notes to ring, then folded back onto the start.
    Signal out(length + 3);
    for (std::size_t b = 0; b < score.chordRoots.size(); ++b) {
        const double at = bar * static_cast<double>(b);
        const double root = score.chordRoots[b] - 12;
        out.Mix(Pad(bar + 0.35, root, score.chordMinor[b]), at, 1.0);
        // A soft bass on the first and third beat.
        for (int k : {0, 2}) {
            Signal bass = synth.Tone(beat * 1.6, Synth::Const(Synth::Note(root - 12 + (k ? 7 : 0))),
                                     Synth::Pluck(0.01, 0.35, beat * 1.6));
            out.Mix(bass, at + k * beat, 0.35);
        }
    }
    for (std::size_t n = 0; n < score.melody.size(); ++n) {
        if (score.melody[n] == kRest) {
            continue;
        }
        const double at = beat / 2 * static_cast<double>(n);
        const double f = Synth::Note(score.key + score.melody[n]);
        out.Mix(synth.Mallet(1.2, f), at, score.melodyGain);
        out.Mix(synth.Bell(1.0, f, 0.3), at, score.melodyGain * 0.1);
    }
    const std::size_t loop = static_cast<std::size_t>(std::llround(length * Signal::kRate));
    for (std::size_t i = loop; i < out.samples.size(); ++i) {
        out.samples[i - loop] += out.samples[i];
    }
    out.samples.resize(loop);
    return out;
}
