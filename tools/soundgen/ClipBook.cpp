#include "ClipBook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

ClipBook::ClipBook(unsigned seed) : synth(seed) {}

std::vector<std::string> ClipBook::Names() {
    return {"egg_shake",    "wrapper_crush", "egg_crack",     "trinkets",          "drag_whoosh",
            "new_egg_1",    "new_egg_2",     "new_egg_3",     "showcase_1",        "showcase_2",
            "showcase_3",   "claps",         "shelf_trinkle", "falling_egg_break", "gate_wrong",
            "button_click", "chest_tap",     "chest_open"};
}

std::optional<Signal> ClipBook::Make(const std::string& name) {
    if (name == "egg_shake")
        return EggShake();
    if (name == "wrapper_crush")
        return WrapperCrush();
    if (name == "egg_crack")
        return EggCrack();
    if (name == "trinkets")
        return Trinkets();
    if (name == "drag_whoosh")
        return DragWhoosh();
    if (name == "new_egg_1")
        return NewEgg1();
    if (name == "new_egg_2")
        return NewEgg2();
    if (name == "new_egg_3")
        return NewEgg3();
    if (name == "showcase_1")
        return Showcase1();
    if (name == "showcase_2")
        return Showcase2();
    if (name == "showcase_3")
        return Showcase3();
    if (name == "claps")
        return Claps();
    if (name == "falling_egg_break")
        return FallingEggBreak();
    if (name == "shelf_trinkle")
        return ShelfTrinkle();
    if (name == "gate_wrong")
        return GateWrong();
    if (name == "button_click")
        return ButtonClick();
    if (name == "chest_tap")
        return ChestTap();
    if (name == "chest_open")
        return ChestOpen();
    return std::nullopt;
}

Signal ClipBook::Rattle(double seconds, int grains) {
    // Beads hitting a hollow shell: short band-passed noise ticks with a wooden knock.
    Signal out(seconds);
    for (int g = 0; g < grains; ++g) {
        const double at = synth.Random(0.0, seconds - 0.05);
        Signal tick = synth.Noise(0.03, Synth::Pluck(0.0005, 0.004, 0.03));
        tick = Synth::BandPass(tick, Synth::Const(synth.Random(2500, 5000)), 3.0);
        out.Mix(tick, at, synth.Random(0.5, 1.0));
        if (g % 3 == 0) {
            Signal knock = synth.Tone(0.04, Synth::Const(synth.Random(700, 1100)),
                                      Synth::Pluck(0.001, 0.008, 0.04));
            out.Mix(knock, at, 0.25);
        }
    }
    return out;
}

Signal ClipBook::EggShake() {
    // Two quick shakes back and forth, each a cluster of rattles.
    Signal out(0.8);
    for (int s = 0; s < 4; ++s) {
        const double at = s * 0.18;
        out.Mix(Rattle(0.12, 10), at, s % 2 == 0 ? 1.0 : 0.8);
        Signal thump =
            synth.Tone(0.08, Synth::ExpGlide(220, 140, 0.08), Synth::Pluck(0.002, 0.02, 0.08));
        out.Mix(thump, at, 0.35);
    }
    return out;
}

Signal ClipBook::WrapperCrush() {
    // Foil crinkle: dense tiny crackles, bright and dry, swelling and dying away.
    const double length = 0.65;
    Signal out(length);
    const auto density = Synth::Swell(0.08, 0.25, 0.3);
    for (int i = 0; i < 260; ++i) {
        const double at = synth.Random(0.0, length - 0.02);
        if (synth.Random(0, 1) > density(at)) {
            continue;
        }
        const double len = synth.Random(0.002, 0.008);
        Signal crackle = synth.Noise(len + 0.004, Synth::Pluck(0.0002, len / 3, len + 0.004));
        crackle = Synth::BandPass(crackle, Synth::Const(synth.Random(3000, 9000)), 1.5);
        out.Mix(crackle, at, synth.Random(0.3, 1.0));
    }
    // A faint rustle bed ties the crackles together.
    Signal bed = synth.Noise(length, [&](double t) { return 0.06 * density(t); });
    out.Mix(Synth::HighPass(bed, 4000), 0.0);
    return out;
}

Signal ClipBook::Crack(double brightness) {
    // A snap: a sharp noise burst, a few splinters after it and a hollow body knock.
    Signal out(0.35);
    Signal snap = synth.Noise(0.06, Synth::Pluck(0.0005, 0.012, 0.06));
    out.Mix(Synth::BandPass(snap, Synth::Const(1800 * brightness), 1.2), 0.0);
    for (int i = 0; i < 5; ++i) {
        Signal splinter = synth.Noise(0.02, Synth::Pluck(0.0003, 0.003, 0.02));
        out.Mix(Synth::BandPass(splinter, Synth::Const(synth.Random(2500, 5000) * brightness), 2),
                synth.Random(0.01, 0.09), synth.Random(0.3, 0.6));
    }
    Signal body = synth.Tone(0.2, Synth::ExpGlide(320, 180, 0.1), Synth::Pluck(0.001, 0.04, 0.2),
                             Synth::Wave::Triangle);
    out.Mix(body, 0.0, 0.5);
    return out;
}

Signal ClipBook::EggCrack() {
    Signal out = Crack(1.0);
    out.Mix(Crack(1.2), 0.06, 0.6);
    // A little opening "pop" after the crack.
    Signal pop = synth.Tone(0.12, Synth::ExpGlide(500, 900, 0.05), Synth::Pluck(0.003, 0.03, 0.12));
    out.Mix(pop, 0.14, 0.4);
    return out;
}

Signal ClipBook::Trinkets() {
    // A rising arpeggio of small bells, C major up two octaves, with a shimmer on top.
    Signal out(1.5);
    const double notes[] = {15, 19, 22, 27, 31, 34, 39};
    for (int i = 0; i < 7; ++i) {
        out.Mix(synth.Bell(0.9, Synth::Note(notes[i]), 0.35), i * 0.07, 0.6);
    }
    Signal shimmer = synth.Noise(1.2, Synth::Swell(0.2, 0.3, 0.7));
    out.Mix(Synth::BandPass(shimmer, Synth::Const(9000), 6), 0.05, 0.12);
    return out;
}

Signal ClipBook::DragWhoosh() {
    // Air rushing past: noise through a resonant band that sweeps up and back a little.
    const double length = 0.7;
    Signal air = synth.Noise(length, Synth::Swell(0.3, 0.1, 0.3));
    Signal out = Synth::BandPass(
        air, [](double t) { return 350 * std::pow(8.0, std::sin(std::numbers::pi * t / 0.7)); },
        2.5);
    Signal low = Synth::BandPass(air, Synth::ExpGlide(200, 600, length), 1.0);
    out.Mix(low, 0.0, 0.5);
    return out;
}

Signal ClipBook::NewEgg1() {
    // Pop, then a springy boing rising with a wobble.
    Signal out(0.7);
    out.Mix(synth.Tone(0.06, Synth::ExpGlide(1200, 300, 0.04), Synth::Pluck(0.001, 0.015, 0.06)),
            0.0);
    Signal boing = synth.Fm(
        0.55,
        [](double t) {
            return 260 * std::pow(2.0, t / 0.35) * (1 + 0.04 * std::sin(kTwoPi * 12 * t));
        },
        1.0, Synth::ExpGlide(2.5, 0.3, 0.5), Synth::Pluck(0.005, 0.18, 0.55));
    out.Mix(boing, 0.05, 0.8);
    return out;
}

Signal ClipBook::NewEgg2() {
    // A three-note marimba jingle: G5 C6 E6, the last one held a little longer.
    Signal out(0.8);
    const double notes[] = {10, 15, 19};
    for (int i = 0; i < 3; ++i) {
        out.Mix(synth.Mallet(i == 2 ? 0.6 : 0.3, Synth::Note(notes[i])), i * 0.11, 0.8);
    }
    out.Mix(synth.Bell(0.5, Synth::Note(31), 0.2), 0.22, 0.2);
    return out;
}

Signal ClipBook::NewEgg3() {
    // Three bubbly pops climbing in pitch, then a tiny sparkle.
    Signal out(0.75);
    const double base[] = {400, 520, 700};
    for (int i = 0; i < 3; ++i) {
        Signal bubble = synth.Tone(0.12, Synth::ExpGlide(base[i], base[i] * 2.2, 0.08),
                                   Synth::Pluck(0.002, 0.035, 0.12));
        out.Mix(bubble, i * 0.12, 0.9);
    }
    out.Mix(synth.Bell(0.4, Synth::Note(34), 0.15), 0.38, 0.3);
    out.Mix(synth.Bell(0.35, Synth::Note(39), 0.12), 0.44, 0.2);
    return out;
}

Signal ClipBook::Showcase1() {
    // Zoom boing: a jaw-harp twang whose pitch bends up as the toy zooms.
    const double length = 0.8;
    Signal out = synth.Fm(
        length,
        [](double t) {
            const double wobble = 1 + 0.12 * std::exp(-t / 0.2) * std::sin(kTwoPi * 9 * t);
            return 150 * std::pow(2.0, std::min(t, 0.25) / 0.25) * wobble;
        },
        2.0, Synth::ExpGlide(4.0, 0.5, length), Synth::Pluck(0.004, 0.3, length));
    out.Mix(synth.Tone(0.05, Synth::Const(1400), Synth::Pluck(0.001, 0.01, 0.05)), 0.0, 0.3);
    return out;
}

Signal ClipBook::Showcase2() {
    // Spin swirl: a slide-whistle loop up and down with a whirring tremolo and airy swish.
    const double length = 1.0;
    Signal out = synth.Tone(
        length,
        [](double t) { return 700 + 500 * std::sin(kTwoPi * t / 0.5 - std::numbers::pi / 2); },
        [](double t) {
            return Synth::Swell(0.08, 0.7, 0.22)(t) * (0.75 + 0.25 * std::sin(kTwoPi * 14 * t));
        },
        Synth::Wave::Triangle);
    Signal air = synth.Noise(length, Synth::Swell(0.1, 0.6, 0.3));
    out.Mix(Synth::BandPass(
                air, [](double t) { return 1500 + 1200 * std::sin(kTwoPi * t / 0.5); }, 3.0),
            0.0, 0.6);
    return out;
}

Signal ClipBook::Showcase3() {
    // Shake and giggle: maraca shakes under a run of "hee" blips falling in pitch.
    Signal out(1.0);
    for (int s = 0; s < 5; ++s) {
        out.Mix(Rattle(0.09, 7), s * 0.12, 0.6);
    }
    for (int i = 0; i < 6; ++i) {
        const double f = 900 - i * 60;
        Signal hee = synth.Fm(
            0.09, [f](double t) { return f * (1 + 0.05 * std::sin(kTwoPi * 30 * t)); }, 2.0,
            Synth::Const(1.2), Synth::Swell(0.01, 0.04, 0.04));
        out.Mix(hee, 0.08 + i * 0.11, 0.7);
    }
    return out;
}

Signal ClipBook::Clap() {
    // One clap: three or four tiny bursts a few milliseconds apart, then a short room tail.
    Signal out(0.12);
    const int bursts = synth.Random(0, 1) < 0.5 ? 3 : 4;
    for (int b = 0; b < bursts; ++b) {
        Signal burst = synth.Noise(0.012, Synth::Pluck(0.0003, 0.002, 0.012));
        out.Mix(burst, b * synth.Random(0.006, 0.011), 1.0);
    }
    Signal tail = synth.Noise(0.1, Synth::Pluck(0.001, 0.025, 0.1));
    out.Mix(tail, 0.02, 0.5);
    return Synth::BandPass(out, Synth::Const(synth.Random(900, 2200)), 1.1);
}

Signal ClipBook::Claps() {
    // A small crowd clapping for about 2.7 s, under a bright four-note fanfare.
    const double length = 2.8;
    Signal out(length);
    const auto crowd = Synth::Swell(0.25, 1.7, 0.75);
    for (int person = 0; person < 14; ++person) {
        const double rate = synth.Random(3.5, 5.5);  // claps per second
        for (double at = synth.Random(0, 0.2); at < length - 0.15; at += 1.0 / rate) {
            const double jittered = at + synth.Random(-0.015, 0.015);
            out.Mix(Clap(), std::max(0.0, jittered), 0.22 * crowd(jittered));
        }
    }
    // Brass-like fanfare: C5 E5 G5 then a held C6, saw tones through a soft low-pass.
    Signal fanfare(length);
    const double notes[] = {3, 7, 10, 15};
    const double starts[] = {0.05, 0.2, 0.35, 0.5};
    const double lengths[] = {0.15, 0.15, 0.15, 1.2};
    for (int i = 0; i < 4; ++i) {
        const double f = Synth::Note(notes[i]);
        Signal note = synth.Tone(
            lengths[i], [f](double t) { return f * (1 + 0.006 * std::sin(kTwoPi * 5.5 * t)); },
            Synth::Swell(0.02, lengths[i] - 0.08, 0.06), Synth::Wave::Saw);
        fanfare.Mix(note, starts[i], 0.35);
        fanfare.Mix(synth.Tone(lengths[i], Synth::Const(f * 1.5),
                               Synth::Swell(0.02, lengths[i] - 0.08, 0.06), Synth::Wave::Triangle),
                    starts[i], 0.15);
    }
    out.Mix(Synth::LowPass(fanfare, 3500), 0.0, 1.0);
    return out;
}

Signal ClipBook::FallingEggBreak() {
    // The egg cracks and a toy pops out with a sparkle.
    Signal out = Crack(1.1);
    Signal pop = synth.Tone(0.15, Synth::ExpGlide(350, 1100, 0.1), Synth::Pluck(0.003, 0.04, 0.15));
    out.Mix(pop, 0.08, 0.6);
    out.Mix(synth.Bell(0.35, Synth::Note(27), 0.12), 0.16, 0.3);
    out.Mix(synth.Bell(0.3, Synth::Note(34), 0.1), 0.21, 0.25);
    return out;
}

Signal ClipBook::ShelfTrinkle() {
    // Magic twinkle: a fast glissando of high bells up and a little way down again.
    Signal out(1.1);
    const double notes[] = {27, 31, 34, 39, 43, 46, 43, 39};
    for (int i = 0; i < 8; ++i) {
        out.Mix(synth.Bell(0.6, Synth::Note(notes[i]), 0.25), i * 0.045, 0.45);
    }
    Signal fairy = synth.Noise(0.9, Synth::Swell(0.05, 0.3, 0.55));
    out.Mix(Synth::BandPass(fairy, Synth::ExpGlide(6000, 11000, 0.9), 8), 0.0, 0.2);
    return out;
}

Signal ClipBook::GateWrong() {
    // A soft "uh-oh": two gentle notes falling a third, rounded with a low-pass.
    Signal out(0.75);
    const double notes[] = {-5, -9};  // E4 then C4
    for (int i = 0; i < 2; ++i) {
        const double f = Synth::Note(notes[i]);
        Signal tone = synth.Tone(
            0.3,
            [f](double t) { return f * (1 - 0.02 * t) * (1 + 0.01 * std::sin(kTwoPi * 6 * t)); },
            Synth::Swell(0.03, 0.17, 0.1), Synth::Wave::Square);
        out.Mix(Synth::LowPass(tone, 1200), i * 0.3, 0.7);
        out.Mix(synth.Tone(0.3, Synth::Const(f), Synth::Swell(0.03, 0.17, 0.1)), i * 0.3, 0.5);
    }
    return out;
}

Signal ClipBook::ButtonClick() {
    // A short, soft tick: a high sine blip on a tiny noise transient.
    Signal out(0.1);
    out.Mix(synth.Tone(0.07, Synth::ExpGlide(1500, 1000, 0.05), Synth::Pluck(0.001, 0.012, 0.07)),
            0.0);
    Signal tick = synth.Noise(0.01, Synth::Pluck(0.0002, 0.0015, 0.01));
    out.Mix(Synth::HighPass(tick, 3000), 0.0, 0.5);
    return out;
}

Signal ClipBook::ChestTap() {
    // A knock on a wooden chest with a coin's jingle inside, short enough for quick taps.
    Signal out(0.22);
    Signal knock =
        synth.Tone(0.12, Synth::ExpGlide(260, 180, 0.08), Synth::Pluck(0.001, 0.03, 0.12));
    out.Mix(Synth::LowPass(knock, 1800), 0.0, 0.9);
    Signal thump = synth.Noise(0.05, Synth::Pluck(0.0005, 0.01, 0.05));
    out.Mix(Synth::BandPass(thump, Synth::Const(600), 2.0), 0.0, 0.6);
    out.Mix(synth.Bell(0.18, Synth::Note(36 + synth.Random(-1, 1)), 0.06), 0.02, 0.18);
    return out;
}

Signal ClipBook::ChestOpen() {
    // The lid creaks up and the treasure sparkles: a rising swell, then a bright arpeggio.
    Signal out(1.6);
    Signal creak = synth.Tone(0.35, Synth::ExpGlide(160, 320, 0.35), Synth::Swell(0.05, 0.2, 0.1),
                              Synth::Wave::Saw);
    out.Mix(Synth::LowPass(creak, 900), 0.0, 0.3);
    const double notes[] = {15, 19, 22, 27, 31, 34};  // C major, rising
    for (int i = 0; i < 6; ++i) {
        out.Mix(synth.Mallet(0.6, Synth::Note(notes[i])), 0.3 + i * 0.07, 0.5);
        out.Mix(synth.Bell(0.9, Synth::Note(notes[i] + 12), 0.3), 0.3 + i * 0.07, 0.12);
    }
    Signal shimmer = synth.Noise(1.0, Synth::Swell(0.2, 0.3, 0.5));
    out.Mix(Synth::BandPass(shimmer, Synth::ExpGlide(5000, 9000, 1.0), 6), 0.35, 0.12);
    return out;
}

Signal ClipBook::MakeVoice(const std::vector<float>& voice, int voiceRate) {
    // Linear resampling is enough for speech rising from 22 kHz to 44.1 kHz.
    Signal speech;
    const double step = static_cast<double>(voiceRate) / Signal::kRate;
    const auto count = static_cast<size_t>(voice.size() / step);
    speech.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const double at = i * step;
        const auto k = static_cast<size_t>(at);
        const double frac = at - static_cast<double>(k);
        const float a = voice[std::min(k, voice.size() - 1)];
        const float b = voice[std::min(k + 1, voice.size() - 1)];
        speech.samples[i] = static_cast<float>(a + (b - a) * frac);
    }
    // Drop the synthesiser's silence around the word so the voice comes at once.
    size_t first = 0;
    const double floor = speech.Peak() * 0.02;
    while (first < speech.samples.size() && std::abs(speech.samples[first]) < floor) {
        ++first;
    }
    speech.samples.erase(speech.samples.begin(),
                         speech.samples.begin() + static_cast<std::ptrdiff_t>(first));
    speech.TrimTail(-40);
    speech.FadeEdges(0.003, 0.03);

    Signal out;
    out.Mix(speech, 0.0, 1.0);
    out.Mix(synth.Bell(0.6, Synth::Note(34), 0.2), speech.Seconds() * 0.6, 0.08);
    out.Mix(synth.Bell(0.6, Synth::Note(39), 0.2), speech.Seconds() * 0.6 + 0.06, 0.06);
    return out;
}
