#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/BenchGame.h"

namespace {

// The floor of any start: SDL opens a window with its renderer, clears it and presents once.
void BM_BareWindowFirstPresent(benchmark::State& state) {
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError("no display: run under xvfb-run -a");
            return;
        }
        SDL_Window* window =
            SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (!renderer) {
            state.SkipWithError("no renderer");
            return;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        state.PauseTiming();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareWindowFirstPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

// A raster cache folder of the benchmark's own, gone with it.
class CacheFolder {
public:
    CacheFolder()
        : path_((std::filesystem::temp_directory_path() /
                 ("surprise-bench-cache-" + std::to_string(::getpid())))
                    .string()) {
        Clear();
    }
    ~CacheFolder() { Clear(); }
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;
    const std::string& Path() const { return path_; }
    void Clear() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

// The game from nothing to its first presented frame of the launch scene: window, engine,
// platform, the game's registry, the scene built and one frame drawn. `warm`: as every start
// after the first, with the rasters an earlier start left in the cache folder; else as the
// very first start, with an empty one.
void LaunchSceneFirstPresent(benchmark::State& state, bool warm) {
    CacheFolder cache;
    if (warm) {
        // One start fills the cache (its writes are done once it is gone).
        bench::BenchGame first(bench::Drawing::Window, "", 1280, 720, cache.Path());
        if (!first.Ready()) {
            state.SkipWithError("no display: run under xvfb-run -a");
            return;
        }
    }
    for (auto _ : state) {
        auto* game = new bench::BenchGame(bench::Drawing::Window, "", 1280, 720, cache.Path());
        state.PauseTiming();
        const bool ready = game->Ready();
        delete game;
        if (!warm) {
            cache.Clear();
        }
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("no display: run under xvfb-run -a");
            return;
        }
    }
}

void BM_LaunchSceneFirstPresent(benchmark::State& state) {
    LaunchSceneFirstPresent(state, true);
}
BENCHMARK(BM_LaunchSceneFirstPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaunchSceneFirstPresentEmptyCache(benchmark::State& state) {
    LaunchSceneFirstPresent(state, false);
}
BENCHMARK(BM_LaunchSceneFirstPresentEmptyCache)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
