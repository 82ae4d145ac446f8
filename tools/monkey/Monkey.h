#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace platform {
class Engine;
struct RecordedEvent;
}  // namespace platform

// Plays random input into whole runs of the game, as a child mashing the screen and a host
// calling at random would, and checks after each run what must always hold: no error line but
// the expected ones, a scene change still possible, game time not left stopped, and the save
// file read back equal to the collection.
//
// Every run draws from its own random stream, seeded from (seed, run number), and starts from
// the data folder the runs before it left. Before each run the folder is copied aside as
// DATA-before-run; a run that breaks a rule keeps that copy as DATA-before-run-N, and playing
// run N alone on a copy of it replays that run event for event.
class Monkey {
public:
    struct Settings {
        std::uint64_t events = 20000;  // input events over all runs (the last run may go over)
        std::uint64_t seed = 1;
        // 0: runs 1, 2, ... until the events are spent; N: run N alone.
        std::uint64_t onlyRun = 0;
        std::uint64_t runEvents = 4000;  // input events of one run at most
        double runSeconds = 45;          // game time of one run
        double frameStep = 1.0 / 30.0;
        std::string dataDir;    // one folder for all runs, as one installation
        std::string assetsDir;  // default: the built-in asset package
        // Called with every recorded event of every run, in order, with the run's number.
        std::function<void(std::uint64_t run, const platform::RecordedEvent&)> onEvent;
    };
    struct Totals {
        std::uint64_t runs = 0;
        std::uint64_t events = 0;
        std::uint64_t frames = 0;
        std::uint64_t sceneLoads = 0;
        std::uint64_t saves = 0;
        std::vector<std::string> violations;
        std::vector<std::string> replays;  // the options that replay each run that broke a rule
    };

    explicit Monkey(Settings settings);

    // Plays runs until the event budget is spent or the first run that breaks a rule (or the
    // one run asked for).
    Totals Play();

    // The seed of run N's random stream.
    static std::uint64_t RunSeed(std::uint64_t seed, std::uint64_t run);
    // Where the data folder is copied before each run, and where that copy is kept when run N
    // broke a rule.
    static std::string BeforeRunFolder(const std::string& dataDir);
    static std::string KeptFolder(const std::string& dataDir, std::uint64_t run);

private:
    struct Run;
    void PlayOne(std::uint64_t number, Totals& totals);
    // The asset package asked for, else the source tree's own.
    std::string AssetsDir() const;
    void Poke(platform::Engine& engine, Run& run);
    void TapAt(platform::Engine& engine, Run& run, float x, float y);
    void CallAsHost(platform::Engine& engine, Run& run);
    void Check(platform::Engine& engine, Run& run);

    Settings settings_;
    std::mt19937_64 random_;
    std::vector<std::string> scenes_;
};
