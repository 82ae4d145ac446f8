#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>

#include "bench/BenchGame.h"
#include "bench/SessionScript.h"

namespace {

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stod(line.substr(key.size() + 1)) / 1024.0;  // the file says kB
        }
    }
    return 0;
}

// Memory of the game drawing every frame of a scripted session of the given minutes: resident
// at the end of the first minute, the most resident after it, at the end, and the process's
// peak. Run it alone (--benchmark_filter): the peak is the whole process's.
void BM_SessionMemory(benchmark::State& state, bench::Drawing drawing) {
    const double minutes = static_cast<double>(state.range(0));
    for (auto _ : state) {
        bench::BenchGame game(drawing, bench::SessionScript(minutes * 60));
        if (!game.Ready()) {
            state.SkipWithError("no display: run the window benchmarks under xvfb-run -a");
            return;
        }
        const int framesPerMinute = static_cast<int>(std::lround(60 / bench::kFrame));
        double afterFirstMinute = 0;
        double mostAfterFirstMinute = 0;
        for (int frame = 1; frame <= framesPerMinute * minutes; ++frame) {
            game.Frame();
            if (frame % framesPerMinute == 0) {
                const double resident = StatusMiB("VmRSS");
                if (frame == framesPerMinute) {
                    afterFirstMinute = resident;
                }
                mostAfterFirstMinute = std::max(mostAfterFirstMinute, resident);
            }
        }
        state.counters["rss_1min_MiB"] = afterFirstMinute;
        state.counters["rss_max_after_1min_MiB"] = mostAfterFirstMinute;
        state.counters["rss_end_MiB"] = StatusMiB("VmRSS");
        state.counters["peak_MiB"] = StatusMiB("VmHWM");
        state.SetLabel(game.RendererName());
    }
}
// Three minutes for a quick look; the hour (/60) for the record.
BENCHMARK_CAPTURE(BM_SessionMemory, offscreen, bench::Drawing::Offscreen)
    ->Arg(3)
    ->Arg(60)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SessionMemory, window, bench::Drawing::Window)
    ->Arg(3)
    ->Arg(60)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
