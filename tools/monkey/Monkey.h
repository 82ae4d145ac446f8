#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/AppOptions.h"

class Engine;

// Plays random input into whole runs of the game, as a child mashing the screen and a host
// calling at random would, and checks after each run what must always hold: no error line but
// the expected ones, a scene change still possible, game time not left stopped, and the save
// file read back equal to the collection.
class Monkey {
public:
    struct Settings {
        std::uint64_t events = 20000;  // input events over all runs
        std::uint64_t seed = 1;
        double runSeconds = 45;  // game time of one run
        double frameStep = 1.0 / 30.0;
        std::string dataDir;    // one folder for all runs, as one installation
        std::string assetsDir;  // default: the built-in asset package
    };
    struct Totals {
        std::uint64_t runs = 0;
        std::uint64_t events = 0;
        std::uint64_t frames = 0;
        std::uint64_t sceneLoads = 0;
        std::uint64_t saves = 0;
        std::vector<std::string> violations;
    };

    explicit Monkey(Settings settings);

    // Plays runs until the event budget is spent or the first run that breaks a rule.
    Totals Play();

private:
    struct Run;
    void PlayOne(Totals& totals);
    // The asset package asked for, else the source tree's own.
    std::string AssetsDir() const {
        return settings_.assetsDir.empty() ? SURPRISE_MONKEY_ASSETS : settings_.assetsDir;
    }
    void Poke(Engine& engine, Run& run);
    void TapAt(Engine& engine, Run& run, float x, float y);
    void CallAsHost(Engine& engine, Run& run);
    void Check(Engine& engine, Run& run);

    Settings settings_;
    std::mt19937_64 random_;
    std::vector<std::string> scenes_;
};
