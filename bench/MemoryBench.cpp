#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/WalkScript.h"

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

// The slope of a least-squares line through (minute, MiB) samples, in MiB a minute.
double SlopePerMinute(const std::vector<std::pair<double, double>>& samples) {
    if (samples.size() < 2) {
        return 0;
    }
    double meanX = 0;
    double meanY = 0;
    for (const auto& [x, y] : samples) {
        meanX += x;
        meanY += y;
    }
    meanX /= static_cast<double>(samples.size());
    meanY /= static_cast<double>(samples.size());
    double covariance = 0;
    double variance = 0;
    for (const auto& [x, y] : samples) {
        covariance += (x - meanX) * (y - meanY);
        variance += (x - meanX) * (x - meanX);
    }
    return variance > 0 ? covariance / variance : 0;
}

// Memory of the game drawing every frame of a session of the given minutes that walks every
// scene again and again (bench/WalkScript.h): resident at the end of the first minute, the
// most resident after it and at the end, the steady growth after the first minute (the slope
// of the resident size sampled every ten seconds), the process's peak, and the most resident
// while each scene was shown (sampled ten times a second). Run it alone
// (--benchmark_filter): the peak is the whole process's.
void BM_SessionMemory(benchmark::State& state, bench::Drawing drawing) {
    const double minutes = static_cast<double>(state.range(0));
    for (auto _ : state) {
        bench::BenchGame game(drawing, bench::WalkScript(minutes * 60));
        if (!game.Ready()) {
            state.SkipWithError("no display: run the window benchmarks under xvfb-run -a");
            return;
        }
        const int framesPerSecond = static_cast<int>(std::lround(1 / bench::kFrame));
        const int framesPerMinute = framesPerSecond * 60;
        double afterFirstMinute = 0;
        double mostAfterFirstMinute = 0;
        std::vector<std::pair<double, double>> steady;
        std::map<std::string, double> mostByScene;
        for (int frame = 1; frame <= framesPerMinute * minutes; ++frame) {
            game.Frame();
            if (frame % (framesPerSecond / 10) != 0) {
                continue;
            }
            const double resident = StatusMiB("VmRSS");
            double& sceneMost = mostByScene[game->ActiveSceneName()];
            sceneMost = std::max(sceneMost, resident);
            if (frame == framesPerMinute) {
                afterFirstMinute = resident;
            }
            if (frame >= framesPerMinute) {
                mostAfterFirstMinute = std::max(mostAfterFirstMinute, resident);
                if (frame % (framesPerSecond * 10) == 0) {
                    steady.emplace_back(frame / static_cast<double>(framesPerMinute), resident);
                }
            }
        }
        state.counters["rss_1min_MiB"] = afterFirstMinute;
        state.counters["rss_max_after_1min_MiB"] = mostAfterFirstMinute;
        state.counters["rss_end_MiB"] = StatusMiB("VmRSS");
        state.counters["steady_MiB_per_min"] = SlopePerMinute(steady);
        state.counters["peak_MiB"] = StatusMiB("VmHWM");
        for (const auto& [scene, most] : mostByScene) {
            state.counters["rss_max_" + scene + "_MiB"] = most;
        }
        state.SetLabel(game.RendererName());
    }
}
// Five minutes (three rounds of every scene) for everyday use; the hour (/60) for the record.
BENCHMARK_CAPTURE(BM_SessionMemory, offscreen, bench::Drawing::Offscreen)
    ->Arg(5)
    ->Arg(60)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SessionMemory, window, bench::Drawing::Window)
    ->Arg(5)
    ->Arg(60)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
