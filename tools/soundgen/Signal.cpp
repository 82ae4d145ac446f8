/*
 * Holds the sample-level arithmetic for a clip: mixing, gain, edge fades, trimming and loudness.
 * The methods work directly on the shared samples vector, converting seconds to indices through
 * kRate. Normalise builds on the others, measuring with ActiveRms and Peak and correcting with
 * Scale.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace {

// Uses the amplitude convention, so -20 dB gives 0.1 and -60 dB gives 0.001.
double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

}  // namespace

Signal::Signal(double seconds)
    : samples(static_cast<size_t>(std::lround(std::max(0.0, seconds) * kRate)), 0.0f) {}

void Signal::Mix(const Signal& other, double atSeconds, double gain) {
    // A negative start is moved to 0. Mixing 0.5 s at 0.8 s starts at sample 35280 and needs 57330
    // samples in all.
    const auto start = static_cast<size_t>(std::lround(std::max(0.0, atSeconds) * kRate));
    if (samples.size() < start + other.samples.size()) {
        samples.resize(start + other.samples.size(), 0.0f);
    }
    for (size_t i = 0; i < other.samples.size(); ++i) {
        samples[start + i] += static_cast<float>(other.samples[i] * gain);
    }
}

void Signal::Scale(double gain) {
    for (auto& s : samples) {
        s = static_cast<float>(s * gain);
    }
}

void Signal::FadeEdges(double inSeconds, double outSeconds) {
    const auto in = std::min(samples.size(), static_cast<size_t>(inSeconds * kRate));
    const auto out = std::min(samples.size(), static_cast<size_t>(outSeconds * kRate));
    // The ramp starts from exactly 0 at the outermost sample. A zero-length fade skips its loop,
    // so it never divides by zero. On a clip shorter than both fades together, the overlapping
    // samples get both ramps.
    for (size_t i = 0; i < in; ++i) {
        samples[i] = static_cast<float>(samples[i] * static_cast<double>(i) / in);
    }
    for (size_t i = 0; i < out; ++i) {
        samples[samples.size() - 1 - i] =
            static_cast<float>(samples[samples.size() - 1 - i] * static_cast<double>(i) / out);
    }
}

void Signal::TrimTail(double floorDb) {
    // The floor is relative to the clip's own peak. A silent clip gets a floor of 0, which no
    // sample is below, so it keeps its length.
    const double floor = Peak() * DbToGain(floorDb);
    size_t end = samples.size();
    while (end > 0 && std::abs(samples[end - 1]) < floor) {
        --end;
    }
    // Keep a few milliseconds so the final fade has room.
    samples.resize(std::min(samples.size(), end + kRate / 100));
}

double Signal::Peak() const {
    double peak = 0;
    for (float s : samples) {
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    return peak;
}

double Signal::ActiveRms() const {
    // Blocks are 882 samples, or 20 ms.
    constexpr size_t kBlock = kRate / 50;
    std::vector<double> blocks;
    for (size_t at = 0; at < samples.size(); at += kBlock) {
        const size_t end = std::min(samples.size(), at + kBlock);
        double sum = 0;
        for (size_t i = at; i < end; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        // Stores mean power, which is why 30 dB is a factor of 1e-3 below. A short last block is
        // divided by its own length, so it isn't underrated.
        blocks.push_back(sum / static_cast<double>(end - at));
    }
    if (blocks.empty()) {
        return 0;
    }
    const double loudest = *std::max_element(blocks.begin(), blocks.end());
    // Blocks 30 dB below the loudest one are tail or silence, not what a listener hears.
    const double floor = loudest * 1e-3;
    double sum = 0;
    size_t count = 0;
    for (double b : blocks) {
        if (b >= floor) {
            sum += b;
            ++count;
        }
    }
    return count == 0 ? 0 : std::sqrt(sum / static_cast<double>(count));
}

void Signal::Normalise(double targetDb, double ceilingDb) {
    const double target = DbToGain(targetDb);
    const double ceiling = DbToGain(ceilingDb);
    const double knee = ceiling * 0.6;
    for (int pass = 0; pass < 6; ++pass) {
        const double rms = ActiveRms();
        // An empty or silent clip has no level to scale from and is left as it is.
        if (rms <= 0) {
            return;
        }
        // Limiting lowers the RMS, so each pass first brings it back to the target. Passes 3 to 5
        // only scale.
        Scale(target / rms);
        // Soft limiter: linear below the knee, bending smoothly towards the ceiling above it.
        // Limited to a few passes so short transients are only rounded, never squashed flat.
        if (pass < 3) {
            for (auto& s : samples) {
                const double a = std::abs(s);
                if (a > knee) {
                    // The curve meets the straight part with slope 1, so there is no corner at the
                    // knee. With a ceiling of 1 the knee is 0.6, and an input of 1.0 becomes about
                    // 0.905.
                    const double bent =
                        knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
                    s = static_cast<float>(s < 0 ? -bent : bent);
                }
            }
        }
    }
    // The last scaling can lift peaks over the ceiling again. Turning the whole clip down keeps
    // its shape but leaves the RMS under the target.
    const double peak = Peak();
    if (peak > ceiling) {
        Scale(ceiling / peak);
    }
}
