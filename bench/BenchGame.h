#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameRegistry.h"
#include "app/ScriptPlayer.h"
#include "collection/DataFeed.h"
#include "collection/Gallery.h"
#include "egg/StaticValues.h"
#include "platform/Platform.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

// Where a benchmark's game draws: nowhere, into an offscreen surface with SDL's software
// renderer (as a headless screenshot does), or into a real window with the renderer the game
// picks for this machine.
enum class Drawing { None, Offscreen, Window };

// The whole game on one engine, started in the launch scene as the app starts, with a data
// folder of its own that is gone with it; a script of timed inputs plays it when given, and a
// cache folder keeps rasters across games when given (as the app's window does).
class BenchGame {
public:
    explicit BenchGame(Drawing drawing, const std::string& script = "", int width = 1280,
                       int height = 720, const std::string& cacheDir = "")
        : drawing_(drawing) {
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
        DataFeed::ResetForTests();
        dataDir_ =
            (std::filesystem::temp_directory_path() /
             ("surprise-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++runs_)))
                .string();
        std::filesystem::create_directories(dataDir_);
        if (drawing == Drawing::Window) {
            window_ = platform::SdlWindow::Open(width, height, "Surprise Eggs benchmark");
            if (!window_) {
                return;
            }
            window_->PixelSize(width, height);
        }
        platform::EngineOptions options;
        options.assetsDir = SURPRISE_BENCH_ASSETS;
        options.dataDir = dataDir_;
        options.cacheDir = cacheDir;
        options.headless = drawing != Drawing::Window;
        options.device.screenWidth = width;
        options.device.screenHeight = height;
        engine_ = std::make_unique<platform::Engine>(options);
        engine_->GetLog().SetQuiet(true);
        // As in the app: nothing reads the events back, and an hour's events would be MiBs.
        engine_->GetRecorder().SetKeepEvents(false);
        if (!script.empty()) {
            // The script feeds input before the input system reads it, so it goes first.
            engine_->AddSystem<ScriptPlayer>(*engine_, ScriptPlayer::Parse(script, "bench"));
        }
        platform::PlatformOptions platform;
        platform.window = window_ != nullptr;
        platform.sdlWindow = window_.get();
        platform.windowWidth = width;
        platform.windowHeight = height;
        platform.drawHeadless = drawing == Drawing::Offscreen;
        platform::InstallPlatform(*engine_, platform);
        RegisterGame(*engine_);
        engine_->LoadSceneNow(engine_->SceneList().front());
        Frame();
    }
    ~BenchGame() {
        engine_.reset();
        window_.reset();
        Gallery::ResetForTests();
        StaticValues::ResetForTests();
        DataFeed::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // False when a window was asked for and there is no display to open it on.
    bool Ready() const { return engine_ != nullptr; }
    platform::Engine& operator*() { return *engine_; }
    platform::Engine* operator->() { return engine_.get(); }
    platform::SdlWindow* Window() const { return window_.get(); }

    // The renderer that draws the frames, for the benchmark's label.
    std::string RendererName() const {
        if (window_) {
            return window_->RendererName() + " in a window";
        }
        return drawing_ == Drawing::Offscreen ? "software, offscreen" : "none (not drawn)";
    }

    // One frame of the fixed step, with the window's events taken in first.
    void Frame() {
        if (window_) {
            window_->PumpEvents(*engine_);
        }
        engine_->Frame(kFrame);
    }
    void Play(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            Frame();
        }
    }
    // Opens the scene and plays it for the given seconds.
    void Enter(const std::string& scene, double seconds) {
        engine_->LoadScene(scene);
        Play(seconds);
    }
    // A tap (down, then up the next frame) at the centre of the screen.
    void TapCentre() {
        const platform::Vec2 centre{engine_->Device().screenWidth / 2.0f,
                                    engine_->Device().screenHeight / 2.0f};
        engine_->System<platform::Input>()->QueuePointer(true, centre);
        Frame();
        engine_->System<platform::Input>()->QueuePointer(false, centre);
        Frame();
    }

private:
    static inline int runs_ = 0;
    Drawing drawing_;
    std::string dataDir_;
    std::unique_ptr<platform::SdlWindow> window_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace bench
