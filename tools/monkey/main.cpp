// The monkey: random input across every scene, screen shape and platform kind, with checks
// after each run. Prints its figures and every broken rule; exits 1 when a rule broke.
//   surprise_monkey [--events N] [--seed S] [--run N] [--run-seconds T] [--data-dir DIR]
//                   [--assets DIR]
// --run N plays run N of seed S alone; on a copy of the folder that a broken run's report
// names, it replays that run exactly.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/NumberChecks.h"
#include "tools/monkey/Monkey.h"

int main(int argc, char** argv) {
    Monkey::Settings settings;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string flag = argv[i];
            if (i + 1 >= argc) {
                throw std::invalid_argument(flag + " needs a value");
            }
            const std::string value = argv[++i];
            if (flag == "--events") {
                settings.events =
                    static_cast<std::uint64_t>(ParseWholeNumber(flag, value, 1, 1'000'000'000));
            } else if (flag == "--seed") {
                settings.seed = ParseUnsigned(flag, value);
            } else if (flag == "--run") {
                settings.onlyRun =
                    static_cast<std::uint64_t>(ParseWholeNumber(flag, value, 1, 1'000'000'000));
            } else if (flag == "--run-seconds") {
                settings.runSeconds = ParseFiniteNumber(flag, value, 1, 3600);
            } else if (flag == "--data-dir") {
                settings.dataDir = value;
            } else if (flag == "--assets") {
                settings.assetsDir = value;
            } else {
                throw std::invalid_argument("unknown option '" + flag + "'");
            }
        }
    } catch (const std::invalid_argument& error) {
        std::fprintf(
            stderr,
            "surprise_monkey: %s\nusage: surprise_monkey [--events N] [--seed S] [--run N] "
            "[--run-seconds T] [--data-dir DIR] [--assets DIR]\n",
            error.what());
        return 2;
    }
    const bool ownFolder = settings.dataDir.empty();
    if (ownFolder) {
        settings.dataDir = (std::filesystem::temp_directory_path() /
                            ("surprise-monkey-" + std::to_string(::getpid())))
                               .string();
    }
    const auto start = std::chrono::steady_clock::now();
    const Monkey::Totals totals = Monkey(settings).Play();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "monkey: %llu events in %llu runs, %llu frames, %llu scene loads, %llu saves, "
        "%.0f s\n",
        static_cast<unsigned long long>(totals.events),
        static_cast<unsigned long long>(totals.runs),
        static_cast<unsigned long long>(totals.frames),
        static_cast<unsigned long long>(totals.sceneLoads),
        static_cast<unsigned long long>(totals.saves), seconds);
    for (const std::string& violation : totals.violations) {
        std::printf("broken: %s\n", violation.c_str());
    }
    for (const std::string& replay : totals.replays) {
        std::printf("replay: surprise_monkey %s\n", replay.c_str());
    }
    if (ownFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(settings.dataDir, ignored);
    }
    return totals.violations.empty() ? 0 : 1;
}
