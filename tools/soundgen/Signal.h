#pragma once

#include <vector>

// A mono clip of float samples at the tool's fixed rate, with mixing and loudness helpers.
class Signal final {
public:
    static constexpr int kRate = 44100;

    Signal() = default;

    // Makes a silent clip of the given length.
    explicit Signal(double seconds);

    // Returns the length in seconds.
    double Seconds() const { return static_cast<double>(samples.size()) / kRate; }

    // Adds other into this clip from atSeconds on, scaled by gain; grows the clip to fit.
    void Mix(const Signal& other, double atSeconds, double gain = 1.0);

    // Multiplies every sample by gain.
    void Scale(double gain);

    // Fades the first and last milliseconds in and out so the clip starts and ends at zero.
    void FadeEdges(double inSeconds, double outSeconds);

    // Drops near-silent samples at the end.
    void TrimTail(double floorDb);

    // Returns the peak magnitude.
    double Peak() const;

    // Returns the RMS level of the audible part, ignoring quiet blocks far below the loudest.
    double ActiveRms() const;

    // Brings the audible RMS to targetDb (dBFS) with a soft limiter keeping peaks under
    // ceilingDb; when the crest is too high for both, the peak ceiling wins.
    void Normalise(double targetDb, double ceilingDb);

    std::vector<float> samples;
};
