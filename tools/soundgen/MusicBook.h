#pragma once

#include "Signal.h"
#include "Synth.h"

#include <optional>
#include <string>
#include <vector>

// The game's background music: short, soft loops of a music box over warm pads, one per
// scene. Each piece ends where it began, so it loops without a seam.
class MusicBook final {
public:
    explicit MusicBook(unsigned seed);

    // Names of every piece, in the order they are written.
    static std::vector<std::string> Names();

    // Builds the named piece as a seamless loop, not yet normalised; none for an unknown name.
    std::optional<Signal> Make(const std::string& name);

private:
    // A piece: tempo, the root of each bar's chord (semitones from A4, with its quality),
    // and the melody as semitones from the key per eighth note (a large negative value rests).
    struct Score {
        double beatsPerMinute;
        std::vector<int> chordRoots;   // one per bar
        std::vector<bool> chordMinor;  // one per bar
        std::vector<int> melody;       // eighth notes, in semitones from the key's root
        int key;                       // semitones from A4
        double melodyGain;
    };

    Signal Render(const Score& score);
    Signal Pad(double seconds, double root, bool minor);

    Synth synth;
};
