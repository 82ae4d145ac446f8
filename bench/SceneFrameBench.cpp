#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/module/ChestPanel.h"
#include "app/GameRegistry.h"
#include "bonus/BonusController.h"
#include "collection/Gallery.h"
#include "egg/StaticValues.h"
#include "platform/Platform.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The whole game on the headless engine, drawing into an offscreen 1280x720 surface, started
// in the launch scene as the app starts; its data folder is gone with the run.
class BenchGame {
public:
    BenchGame() {
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
        dataDir_ = (std::filesystem::temp_directory_path() /
                    ("surprise-frame-bench-" + std::to_string(::getpid())))
                       .string();
        std::filesystem::create_directories(dataDir_);
        EngineOptions options;
        options.assetsDir = SURPRISE_BENCH_ASSETS;
        options.dataDir = dataDir_;
        engine_ = std::make_unique<Engine>(options);
        engine_->GetLog().SetQuiet(true);
        PlatformOptions platform;
        platform.drawHeadless = true;
        InstallPlatform(*engine_, platform);
        RegisterGame(*engine_);
        engine_->LoadSceneNow("PreInitializingScene");
        engine_->Frame(kFrame);
    }
    ~BenchGame() {
        engine_.reset();
        Gallery::ResetForTests();
        StaticValues::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    Engine& operator*() { return *engine_; }
    Engine* operator->() { return engine_.get(); }

    // Opens the scene and plays it for the given seconds.
    void Enter(const std::string& scene, double seconds) {
        engine_->LoadScene(scene);
        engine_->RunFor(seconds, kFrame);
    }

private:
    std::string dataDir_;
    std::unique_ptr<Engine> engine_;
};

// A frame of the game scene once its eggs are in, with the chest panel closed: the
// reference for the other scenes.
void BM_GameSceneFrame(benchmark::State& state) {
    BenchGame game;
    game.Enter("gamescene", 1.5);
    for (auto* panel : game->FindAll<Brek::AdModule::ChestPanel>()) {
        panel->Object().Hide();
    }
    for (auto _ : state) {
        game->Frame(kFrame);
    }
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

// A frame of the bonus game with 60 falling eggs on screen. Every half second of play the
// eggs are put back where they started (outside the timing), so the count stays at 60.
void BM_BonusSceneFrameWith60Eggs(benchmark::State& state) {
    BenchGame game;
    game.Enter("bonusscene", 4.2);
    BonusController& bonus = *game->Find<BonusController>();
    bonus.spawnEggs = false;
    game->RunFor(0.6, kFrame);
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
    for (int i = 0; i < 60; ++i) {
        const Vec3 at{-width / 2 + width * static_cast<float>(i % 10) / 9,
                      height / 2 - height * static_cast<float>(i / 10) / 5, -2};
        eggs.push_back(&game->Spawn(*bonus.fallingEggTemplate, at, 0));
        starts.push_back(at);
    }
    int frames = 0;
    for (auto _ : state) {
        game->Frame(kFrame);
        if (++frames % 30 == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < eggs.size(); ++i) {
                eggs[i]->SetPosition(starts[i]);
            }
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BonusSceneFrameWith60Eggs)->Unit(benchmark::kMillisecond);

}  // namespace
