#include <benchmark/benchmark.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// Where the resident memory of a moment is: the heap and other private memory, mapped files
// (code of the game and its libraries), shared memory (the X server's framebuffer of the
// window), and of the heap what is allocated (the rest is freed but kept by the C library).
struct Resident {
    double total = 0;
    double anonymous = 0;
    double files = 0;
    double shared = 0;
    double allocated = 0;
};

Resident ResidentNow() {
    Resident now{StatusMiB("VmRSS"), StatusMiB("RssAnon"), StatusMiB("RssFile"),
                 StatusMiB("RssShmem"), 0};
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    now.allocated = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
#endif
    return now;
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
// of the resident size sampled every ten seconds, and of the allocated heap: what the game and
// its libraries hold, apart from what the C library keeps freed), the process's peak, and the most
// resident while each scene was shown (sampled ten times a second), and where the memory of the
// most resident moment was (`at_most_*`: private, files, shared, allocated heap). Run it alone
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
        std::vector<std::pair<double, double>> steadyAllocated;
        std::map<std::string, double> mostByScene;
        Resident most;
        std::string mostScene;
        for (int frame = 1; frame <= framesPerMinute * minutes; ++frame) {
            game.Frame();
            if (frame % (framesPerSecond / 10) != 0) {
                continue;
            }
            const Resident now = ResidentNow();
            const double resident = now.total;
            if (resident > most.total) {
                most = now;
                mostScene = game->ActiveSceneName();
            }
            double& sceneMost = mostByScene[game->ActiveSceneName()];
            sceneMost = std::max(sceneMost, resident);
            if (frame == framesPerMinute) {
                afterFirstMinute = resident;
            }
            if (frame >= framesPerMinute) {
                mostAfterFirstMinute = std::max(mostAfterFirstMinute, resident);
                if (frame % (framesPerSecond * 10) == 0) {
                    const double minute = frame / static_cast<double>(framesPerMinute);
                    steady.emplace_back(minute, resident);
                    steadyAllocated.emplace_back(minute, now.allocated);
                }
            }
        }
        state.counters["rss_1min_MiB"] = afterFirstMinute;
        state.counters["rss_max_after_1min_MiB"] = mostAfterFirstMinute;
        state.counters["rss_end_MiB"] = StatusMiB("VmRSS");
        state.counters["steady_MiB_per_min"] = SlopePerMinute(steady);
        state.counters["steady_allocated_MiB_per_min"] = SlopePerMinute(steadyAllocated);
        state.counters["peak_MiB"] = StatusMiB("VmHWM");
        for (const auto& [scene, sceneMost] : mostByScene) {
            state.counters["rss_max_" + scene + "_MiB"] = sceneMost;
        }
        state.counters["at_most_private_MiB"] = most.anonymous;
        state.counters["at_most_files_MiB"] = most.files;
        state.counters["at_most_shared_MiB"] = most.shared;
        state.counters["at_most_allocated_MiB"] = most.allocated;
        state.SetLabel(game.RendererName() + ", most resident in " + mostScene);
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
