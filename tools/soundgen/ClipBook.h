#pragma once

#include "Signal.h"
#include "Synth.h"

#include <optional>
#include <string>
#include <vector>

// The game's sound clips, each synthesised from a short recipe.
class ClipBook final {
public:
    // Seeds the synthesiser; the same seed always gives the same clips.
    explicit ClipBook(unsigned seed);

    // Names of every clip that Make can build, in the order they are written.
    static std::vector<std::string> Names();

    // Builds the named clip, not yet normalised; none for an unknown name.
    std::optional<Signal> Make(const std::string& name);

    // Turns a recorded voice (any rate) into the "wow" clip: resampled, with a sparkle behind.
    Signal MakeVoice(const std::vector<float>& voice, int voiceRate);

private:
    Signal EggShake();
    Signal WrapperCrush();
    Signal EggCrack();
    Signal Trinkets();
    Signal DragWhoosh();
    Signal NewEgg1();
    Signal NewEgg2();
    Signal NewEgg3();
    Signal Showcase1();
    Signal Showcase2();
    Signal Showcase3();
    Signal Claps();
    Signal FallingEggBreak();
    Signal ShelfTrinkle();
    Signal GateWrong();
    Signal ButtonClick();
    Signal ChestTap();
    Signal ChestOpen();

    Signal Crack(double brightness);
    Signal Clap();
    Signal Rattle(double seconds, int grains);

    Synth synth;
};
