/*
 * Generates and filters the raw sounds that clips are built from. Curves are functions of time in
 * seconds; Tone, Fm, Noise and BandPass evaluate them once per sample to steer pitch, level or
 * filter centre. Bell and Mallet have their envelopes built in and take plain numbers instead.
 * Noise and Random draw from one shared generator, so the order of those calls affects the result
 * for a given seed, while the other generators and the filters leave it untouched.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Sums harmonics up to just under the Nyquist limit so square and saw waves do not alias.
double BandLimited(Synth::Wave wave, double phase, double frequency) {
    // The limit is 19845 Hz divided by the frequency: 45 harmonics at 440 Hz, where the caps below
    // take over, but only 3 at 5000 Hz. The fundamental is kept even above the limit. The
    // frequency must not be zero.
    const int maxHarmonic = std::max(1, static_cast<int>(Signal::kRate * 0.45 / frequency));
    double sum = 0;
    switch (wave) {
        case Synth::Wave::Sine:
            return std::sin(phase);
        case Synth::Wave::Triangle:
            // Odd harmonics with alternating signs and levels of 1/k² form a triangle. They die
            // away quickly, so stopping at 15 loses little.
            for (int k = 1; k <= std::min(maxHarmonic, 15); k += 2) {
                const double sign = ((k - 1) / 2) % 2 == 0 ? 1.0 : -1.0;
                sum += sign * std::sin(k * phase) / (k * k);
            }
            return sum * 8.0 / (std::numbers::pi * std::numbers::pi);
        case Synth::Wave::Square:
            // Cutting the series short leaves ripples, so the square overshoots 1 somewhat near
            // its edges.
            for (int k = 1; k <= std::min(maxHarmonic, 25); k += 2) {
                sum += std::sin(k * phase) / k;
            }
            return sum * 4.0 / std::numbers::pi;
        case Synth::Wave::Saw:
            // Odd and even harmonics all added with the same sign give a saw that jumps up and
            // then falls through each cycle.
            for (int k = 1; k <= std::min(maxHarmonic, 25); ++k) {
                sum += std::sin(k * phase) / k;
            }
            return sum * 2.0 / std::numbers::pi;
    }
    return 0;
}

}  // namespace

Synth::Synth(unsigned seed) : random(seed) {}

Synth::Curve Synth::Const(double value) {
    // The curve captures its value by copy, as the other curve makers do, so it stays valid after
    // this call returns.
    return [value](double) { return value; };
}

Synth::Curve Synth::Glide(double a, double b, double seconds) {
    // Testing the end first holds b from then on, and also means a glide of zero length never
    // divides by zero.
    return [=](double t) { return t >= seconds ? b : a + (b - a) * t / seconds; };
}

Synth::Curve Synth::ExpGlide(double a, double b, double seconds) {
    // Equal times give equal ratios, which the ear hears as an even slide: 200 to 800 over 1 s
    // passes 400 at 0.5 s. Both ends must be non-zero and of the same sign.
    return [=](double t) { return t >= seconds ? b : a * std::pow(b / a, t / seconds); };
}

Synth::Curve Synth::Pluck(double attack, double decay, double length) {
    return [=](double t) {
        if (t < 0 || t >= length) {
            return 0.0;
        }
        // An attack of 0 starts at full level and avoids the division.
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        // The last tenth fades to zero so the note never ends on a step.
        const double tail = std::min(1.0, (length - t) / (length * 0.1));
        // Decay is counted from the end of the attack, and the level falls to about 0.37 of its
        // peak after each decay time. With a length of 1 s, the tail factor at 0.95 s is 0.5.
        return rise * std::exp(-std::max(0.0, t - attack) / decay) * tail;
    };
}

Synth::Curve Synth::Swell(double attack, double hold, double release) {
    return [=](double t) {
        if (t < 0) {
            return 0.0;
        }
        if (t < attack) {
            return t / attack;
        }
        if (t < attack + hold) {
            return 1.0;
        }
        // Reaches zero at attack + hold + release and stays there, so those three should add up to
        // the length of the sound. Release must be above zero.
        return std::max(0.0, 1.0 - (t - attack - hold) / release);
    };
}

double Synth::Note(double semitonesFromA4) {
    // Twelve semitones double the frequency: -12 gives 220 Hz and 3 gives about 523.25 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Signal Synth::Tone(double seconds, const Curve& frequency, const Curve& amplitude,
                   Wave wave) const {
    Signal out(seconds);
    double phase = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = static_cast<double>(i) / Signal::kRate;
        const double f = frequency(t);
        out.samples[i] = static_cast<float>(amplitude(t) * BandLimited(wave, phase, f));
        // Phase is accumulated step by step, not computed as frequency times time, so a gliding
        // pitch bends without jumps. Wrapping at a whole number of turns keeps the integer
        // harmonics in step.
        phase = std::fmod(phase + kTwoPi * f / Signal::kRate, kTwoPi * 1000.0);
    }
    return out;
}

Signal Synth::Fm(double seconds, const Curve& frequency, double ratio, const Curve& index,
                 const Curve& amplitude) const {
    Signal out(seconds);
    double carrier = 0;
    double modulator = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = static_cast<double>(i) / Signal::kRate;
        const double f = frequency(t);
        // The index sets how far the modulator pushes the carrier's phase. At 0 a plain sine is
        // left, and larger values add sidebands and brightness.
        out.samples[i] =
            static_cast<float>(amplitude(t) * std::sin(carrier + index(t) * std::sin(modulator)));
        carrier = std::fmod(carrier + kTwoPi * f / Signal::kRate, kTwoPi);
        // The modulator keeps a phase of its own, so wrapping it does no harm even when ratio is
        // not a whole number.
        modulator = std::fmod(modulator + kTwoPi * f * ratio / Signal::kRate, kTwoPi);
    }
    return out;
}

Signal Synth::Bell(double seconds, double frequency, double decay) const {
    // Partial ratios and levels of a small glockenspiel-like bar.
    static constexpr double kRatios[] = {1.0, 2.756, 5.404, 8.933};
    static constexpr double kLevels[] = {1.0, 0.45, 0.22, 0.1};
    Signal out(seconds);
    for (int p = 0; p < 4; ++p) {
        const double f = frequency * kRatios[p];
        // Partials above 19845 Hz would alias, so they are left out. At 3000 Hz the fourth, near
        // 26800 Hz, is dropped and the third, near 16200 Hz, stays.
        if (f > Signal::kRate * 0.45) {
            continue;
        }
        // Higher partials die sooner, as in struck metal: a decay of 0.3 becomes about 0.3, 0.16,
        // 0.11 and 0.08 s.
        const double d = decay / (1.0 + p * 0.9);
        for (size_t i = 0; i < out.samples.size(); ++i) {
            const double t = static_cast<double>(i) / Signal::kRate;
            const double attack = std::min(1.0, t / 0.002);
            out.samples[i] += static_cast<float>(kLevels[p] * attack * std::exp(-t / d) *
                                                 std::sin(kTwoPi * f * t));
        }
    }
    // The exponential never quite reaches zero, so the end is faded to avoid a click. Below 80 ms
    // the fade shrinks to a quarter of the clip.
    out.FadeEdges(0, std::min(0.02, seconds / 4));
    return out;
}

Signal Synth::Mallet(double seconds, double frequency) const {
    Signal out(seconds);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = static_cast<double>(i) / Signal::kRate;
        const double attack = std::min(1.0, t / 0.003);
        const double body = std::exp(-t / 0.16) * std::sin(kTwoPi * frequency * t);
        // A quieter overtone two octaves up fades four times faster than the body, so it colours
        // only the strike.
        const double ring = 0.25 * std::exp(-t / 0.04) * std::sin(kTwoPi * frequency * 4.0 * t);
        out.samples[i] = static_cast<float>(attack * (body + ring));
    }
    out.FadeEdges(0, std::min(0.02, seconds / 4));
    return out;
}

Signal Synth::Noise(double seconds, const Curve& amplitude) {
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    Signal out(seconds);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = static_cast<double>(i) / Signal::kRate;
        // One value is drawn per sample even where the amplitude is 0, so the envelope's shape
        // doesn't change what later draws return.
        out.samples[i] = static_cast<float>(amplitude(t) * white(random));
    }
    return out;
}

Signal Synth::BandPass(const Signal& in, const Curve& centre, double q) {
    // RBJ band-pass (constant peak gain), coefficients recomputed as the centre moves.
    Signal out = in;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < in.samples.size(); ++i) {
        const double t = static_cast<double>(i) / Signal::kRate;
        // Keeps a moving centre between 20 Hz and 19845 Hz, where the coefficients stay well
        // behaved. A higher q narrows the band, and q must be above zero.
        const double f = std::clamp(centre(t), 20.0, Signal::kRate * 0.45);
        const double w = kTwoPi * f / Signal::kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        const double b0 = alpha / a0;
        const double a1 = -2.0 * std::cos(w) / a0;
        const double a2 = (1.0 - alpha) / a0;
        const double x = in.samples[i];
        // This filter's middle input coefficient is zero and its last is -b0, so x1 is absent here
        // and serves only to feed x2.
        const double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
        // The older values must be shifted before the newer ones overwrite them.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        out.samples[i] = static_cast<float>(y);
    }
    return out;
}

Signal Synth::LowPass(const Signal& in, double cutoff) {
    Signal out = in;
    // A one-pole filter that moves this fraction of the way to the input at each sample. A cutoff
    // of 1400 Hz gives about 0.18; a higher cutoff follows the input more closely.
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / Signal::kRate);
    double y = 0;
    for (size_t i = 0; i < in.samples.size(); ++i) {
        y += a * (in.samples[i] - y);
        out.samples[i] = static_cast<float>(y);
    }
    return out;
}

Signal Synth::HighPass(const Signal& in, double cutoff) {
    // What the low-pass removes is the high part, so the two outputs at the same cutoff add back
    // up to the input, apart from rounding.
    Signal low = LowPass(in, cutoff);
    Signal out = in;
    for (size_t i = 0; i < in.samples.size(); ++i) {
        out.samples[i] = in.samples[i] - low.samples[i];
    }
    return out;
}

double Synth::Random(double lo, double hi) {
    // Advances the same generator as Noise, so adding or removing a call here changes the noise
    // made afterwards.
    return std::uniform_real_distribution<double>(lo, hi)(random);
}
