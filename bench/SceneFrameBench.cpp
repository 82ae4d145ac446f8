#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ads/module/ChestPanel.h"
#include "bench/BenchGame.h"
#include "bonus/BonusController.h"
#include "bonus/FallingEgg.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using platform::Body;
using platform::Camera;
using platform::SceneObject;
using platform::Vec3;

namespace {

using bench::BenchGame;
using bench::Drawing;

enum class Scene { Launch, GameIdle, GameWithChest, Reveal, Shelf };

// The share of the frames' pixels that a window sent the display, counted frame by frame.
class SentShare {
public:
    void Count(BenchGame& game) {
        if (!game.Window()) {
            return;
        }
        for (const SDL_Rect& part : game->System<platform::Renderer>()->ChangedParts()) {
            sent_ += static_cast<double>(part.w) * part.h;
        }
        whole_ += static_cast<double>(game->Device().screenWidth) * game->Device().screenHeight;
    }
    // As the benchmark's "sent" counter: none offscreen, where nothing is sent.
    void Report(benchmark::State& state) const {
        if (whole_ > 0) {
            state.counters["sent"] = sent_ / whole_;
        }
    }

private:
    double sent_ = 0;
    double whole_ = 0;
};

void HideChest(BenchGame& game) {
    for (auto* panel : game->FindAll<Brek::AdModule::ChestPanel>()) {
        panel->Object().Hide();
    }
}

// A frame of a scene as a child sees it: the launch scene, the game scene with its eggs idle
// (the chest closed) or with the chest panel the first visit shows, the reveal (the front egg
// tapped open and its toy's whole show, again and again), and the shelf.
void BM_SceneFrame(benchmark::State& state, Drawing drawing, Scene scene) {
    BenchGame game(drawing);
    if (!game.Ready()) {
        state.SkipWithError("no display: run the window benchmarks under xvfb-run -a");
        return;
    }
    switch (scene) {
        case Scene::Launch:
            game.Play(1.0);
            break;
        case Scene::GameIdle:
            game.Enter("gamescene", 1.5);
            HideChest(game);
            game.Play(0.5);
            break;
        case Scene::GameWithChest:
            game.Enter("gamescene", 1.5);
            break;
        case Scene::Reveal:
            game.Enter("gamescene", 1.5);
            HideChest(game);
            game.Play(0.5);
            break;
        case Scene::Shelf:
            game.Enter("shelfscene", 2.0);
            break;
    }
    // A reveal takes about 5.3 s from the fourth tap to the fresh egg.
    constexpr int kRevealFrames = 330;
    int frames = 0;
    SentShare sent;
    for (auto _ : state) {
        if (scene == Scene::Reveal && frames++ % kRevealFrames == 0) {
            for (int tap = 0; tap < 4; ++tap) {
                game.TapCentre();
            }
        }
        game.Frame();
        sent.Count(game);
    }
    sent.Report(state);
    state.SetLabel(game.RendererName());
}

#define SCENE_FRAME(name, drawing, scene)                                  \
    BENCHMARK_CAPTURE(BM_SceneFrame, name, Drawing::drawing, Scene::scene) \
        ->Unit(benchmark::kMillisecond)

SCENE_FRAME(launch_offscreen, Offscreen, Launch);
SCENE_FRAME(game_offscreen, Offscreen, GameIdle);
SCENE_FRAME(game_chest_offscreen, Offscreen, GameWithChest);
SCENE_FRAME(reveal_offscreen, Offscreen, Reveal);
SCENE_FRAME(shelf_offscreen, Offscreen, Shelf);
SCENE_FRAME(launch_window, Window, Launch);
SCENE_FRAME(game_window, Window, GameIdle);
SCENE_FRAME(game_chest_window, Window, GameWithChest);
SCENE_FRAME(reveal_window, Window, Reveal);
SCENE_FRAME(shelf_window, Window, Shelf);
// The game's own work without drawing: update, physics, tweens, routines.
SCENE_FRAME(game_undrawn, None, GameIdle);
SCENE_FRAME(reveal_undrawn, None, Reveal);

// A frame of the bonus game with `count` falling eggs on screen (up to ten a row, spread over
// it). Every half second of play the eggs are put back where they started, at the speed they
// started with (outside the timing), so the count stays the same however long it runs.
void BonusFrame(benchmark::State& state, Drawing drawing, int count, int windowWidth = 1280,
                int windowHeight = 720) {
    BenchGame game(drawing, "", windowWidth, windowHeight);
    if (!game.Ready()) {
        state.SkipWithError("no display: run the window benchmarks under xvfb-run -a");
        return;
    }
    game.Enter("bonusscene", 4.2);
    BonusController& bonus = *game->Find<BonusController>();
    bonus.spawnEggs = false;
    game.Play(0.6);
    // The banner and the overlay are gone by now; without its timetable the scene never
    // hands over to the shelf, however long the benchmark runs.
    bonus.StopAllRoutines();
    for (SceneObject* root : game->Roots()) {
        if (root->Get<Body>()) {
            game->Destroy(*root);
        }
    }
    const Camera& camera = *Camera::Main(*game);
    const float width = 2 * (camera.HalfWidth() - 1);
    const float height = 2 * (camera.OrthographicSize() - 1);
    std::vector<SceneObject*> eggs;
    std::vector<Vec3> starts;
    for (int i = 0; i < count; ++i) {
        // Ten columns by six rows, spread over the screen.
        const int column = i % 10;
        const int row = i / 10;
        const Vec3 at{-width / 2 + width * static_cast<float>(column) / 9,
                      height / 2 - height * static_cast<float>(row) / 5, -2};
        eggs.push_back(&game->Spawn(*bonus.fallingEggTemplate, at, 0));
        starts.push_back(at);
    }
    int frames = 0;
    SentShare sent;
    for (auto _ : state) {
        game.Frame();
        sent.Count(game);
        if (++frames % 30 == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < eggs.size(); ++i) {
                eggs[i]->SetPosition(starts[i]);
                eggs[i]->Get<Body>()->SetVelocity({0, -FallingEgg::kStartSpeed});
            }
            state.ResumeTiming();
        }
    }
    sent.Report(state);
    state.SetLabel(game.RendererName());
}

void BM_BonusFrameWith60Eggs(benchmark::State& state, Drawing drawing, int windowWidth = 1280,
                             int windowHeight = 720) {
    BonusFrame(state, drawing, 60, windowWidth, windowHeight);
}
// A few eggs, as the bonus game begins: most of the frame stays as it was.
void BM_BonusFrameWith6Eggs(benchmark::State& state, Drawing drawing) {
    BonusFrame(state, drawing, 6);
}
BENCHMARK_CAPTURE(BM_BonusFrameWith60Eggs, offscreen, Drawing::Offscreen)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BonusFrameWith60Eggs, window, Drawing::Window)->Unit(benchmark::kMillisecond);
// At a large phone's size, where every picture is 1.5 times as large as at 1280x720.
BENCHMARK_CAPTURE(BM_BonusFrameWith60Eggs, offscreen_2400x1080, Drawing::Offscreen, 2400, 1080)
    ->Unit(benchmark::kMillisecond);
// The same game without drawing: the eggs' behaviours, physics and tweens.
BENCHMARK_CAPTURE(BM_BonusFrameWith60Eggs, undrawn, Drawing::None)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BonusFrameWith6Eggs, offscreen, Drawing::Offscreen)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BonusFrameWith6Eggs, window, Drawing::Window)->Unit(benchmark::kMillisecond);

}  // namespace
