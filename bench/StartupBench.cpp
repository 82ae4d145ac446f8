#include <SDL.h>
#include <benchmark/benchmark.h>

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

// The game from nothing to its first presented frame of the launch scene: window, engine,
// platform, the game's registry, the scene built and one frame drawn.
void BM_LaunchSceneFirstPresent(benchmark::State& state) {
    for (auto _ : state) {
        auto* game = new bench::BenchGame(bench::Drawing::Window);
        state.PauseTiming();
        const bool ready = game->Ready();
        delete game;
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("no display: run under xvfb-run -a");
            return;
        }
    }
}
BENCHMARK(BM_LaunchSceneFirstPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
