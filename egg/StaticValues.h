#pragma once

#include <cstdint>
#include <string>

// The game constants that several scenes share, for the whole run of the process. Only
// `eggsFolder` and `playTime` change after start-up, both written by the game scene; scene
// changes keep whatever they hold.
class StaticValues final {
public:
    StaticValues() = delete;

    // Number of toy numbers; valid toy numbers run from 1 to this.
    static constexpr std::int32_t totalToys = 8;
    // Seconds of play in the game scene before the bonus game is due; redrawn by the game scene.
    static std::int32_t playTime;
    // Nominal length of the bonus game in seconds; the bonus timetable keeps its own times.
    static constexpr std::int32_t bonusTime = 30;
    // The egg family shown in the game scene; the start value names no family.
    static std::string eggsFolder;
    // Egg folder of the wrapped eggs.
    static const std::string WRAPPERS;
    // Egg folder of the character eggs.
    static const std::string CHARACTERS;
    // Egg folder of the plain eggs.
    static const std::string PLAIN;

    // Puts `playTime` and `eggsFolder` back to their start values, so tests do not leak state.
    static void ResetForTests();
};
