#pragma once

#include "Signal.h"

#include <functional>
#include <random>
#include <vector>

// Sound building blocks: oscillators, FM, bells, filtered noise and envelopes.
// Every generator returns a fresh clip; clips are then mixed and shaped by the caller.
class Synth final {
public:
    using Curve = std::function<double(double t)>;  // a value over time in seconds

    enum class Wave { Sine, Triangle, Square, Saw };

    // Seeds the noise source so every run of the tool makes the same clips.
    explicit Synth(unsigned seed);

    // A constant curve.
    static Curve Const(double value);

    // A straight glide from a to b over the given seconds, then holding b.
    static Curve Glide(double a, double b, double seconds);

    // An exponential glide (even in pitch) from a to b over the given seconds.
    static Curve ExpGlide(double a, double b, double seconds);

    // Attack-decay envelope: linear rise over attack, then exponential fall with the given
    // time constant, reaching zero at length.
    static Curve Pluck(double attack, double decay, double length);

    // Attack-hold-release envelope with linear edges.
    static Curve Swell(double attack, double hold, double release);

    // Frequency of a note given in semitones from A4 (440 Hz).
    static double Note(double semitonesFromA4);

    // An oscillator with time-varying frequency and amplitude; band-limited by harmonic count.
    Signal Tone(double seconds, const Curve& frequency, const Curve& amplitude,
                Wave wave = Wave::Sine) const;

    // Two-operator FM: a sine carrier modulated at ratio times its frequency with index(t).
    Signal Fm(double seconds, const Curve& frequency, double ratio, const Curve& index,
              const Curve& amplitude) const;

    // A struck bell or chime: inharmonic partials, each decaying faster the higher it is.
    Signal Bell(double seconds, double frequency, double decay) const;

    // A marimba-like mallet note: fundamental plus its fourth harmonic, quick decay.
    Signal Mallet(double seconds, double frequency) const;

    // White noise shaped by amplitude.
    Signal Noise(double seconds, const Curve& amplitude);

    // Band-pass filters the clip with a resonant filter whose centre may move over time.
    static Signal BandPass(const Signal& in, const Curve& centre, double q);

    // One-pole low-pass filter.
    static Signal LowPass(const Signal& in, double cutoff);

    // One-pole high-pass filter.
    static Signal HighPass(const Signal& in, double cutoff);

    // A uniformly drawn real number from lo to hi.
    double Random(double lo, double hi);

private:
    std::mt19937 random;
};
