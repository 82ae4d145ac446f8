#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "bench/SessionScript.h"
#include "collection/DataFeed.h"
#include "collection/Gallery.h"
#include "egg/StaticValues.h"

namespace {

using bench::kSessionSeconds;
using bench::SessionScript;

// Plays the session headless as `surprise-eggs --headless --script` does; with a screenshot
// asked for at the end, as a test taking one picture would. Counts game seconds played per
// second of CPU: the multiple of real time.
void BM_HeadlessSession(benchmark::State& state, bool screenshot) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("surprise-session-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "session.txt") << SessionScript();
    AppOptions options;
    options.headless = true;
    options.seconds = kSessionSeconds;
    options.seed = 7;
    options.seedGiven = true;
    options.scriptFile = (folder / "session.txt").string();
    if (screenshot) {
        options.screenshotFile = (folder / "end.png").string();
        options.screenshotAt = kSessionSeconds - 1;
    }
    // stdout carries the benchmark's table; the game's log goes elsewhere.
    std::fflush(stdout);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder / "data");
        options.dataDir = (folder / "data").string();
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
        DataFeed::ResetForTests();
        state.ResumeTiming();
        if (RunApp(options) != 0) {
            state.SkipWithError("the session did not run");
            break;
        }
    }
    state.counters["x_real_time"] = benchmark::Counter(
        kSessionSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(folder);
}
BENCHMARK_CAPTURE(BM_HeadlessSession, ten_minutes, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessSession, ten_minutes_one_screenshot, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
