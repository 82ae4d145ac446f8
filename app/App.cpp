#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/DesktopJavaHost.h"
#include "app/GameRegistry.h"
#include "app/ScriptPlayer.h"
#include "platform/Platform.h"
#include "platform/backend/sdl/AndroidJava.h"
#include "platform/backend/sdl/BackgroundSave.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Engine.h"
#include "platform/java/JniBridge.h"
#include "platform/render/ScreenCapture.h"
#include "platform/storage/AppLocations.h"

using platform::AndroidJavaVm;
using platform::BackgroundSave;
using platform::Clock;
using platform::Engine;
using platform::EngineOptions;
using platform::InstallPlatform;
using platform::JniBridge;
using platform::Key;
using platform::PlatformOptions;
using platform::ScreenCapture;
using platform::SdlWindow;
namespace app_locations = platform::app_locations;

namespace {

EngineOptions EngineOptionsFor(const AppOptions& app, std::string assetsDir) {
    EngineOptions options;
    options.assetsDir = std::move(assetsDir);
    options.dataDir = app.dataDir.empty() ? app_locations::PersistentDataFolder() : app.dataDir;
    options.headless = app.headless;
    // A window keeps its rasters for the next start; a run given its own data folder keeps
    // them there, so it leaves nothing behind elsewhere. Headless runs keep none.
    if (!app.headless) {
        options.cacheDir =
            app.dataDir.empty() ? app_locations::CacheFolder() : app.dataDir + "/cache";
    }
    if (app.seedGiven) {
        options.seed = app.seed;
    } else if (!app.headless) {
        options.seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    options.device.platform = app.platform;
    options.device.screenWidth = app.windowWidth;
    options.device.screenHeight = app.windowHeight;
    if (!app.language.empty()) {
        options.device.language = app.language;
    } else {
        // The system's language as the C library sees it: LC_ALL, then LC_MESSAGES, then LANG.
        const char* locale = std::getenv("LC_ALL");
        for (const char* name : {"LC_MESSAGES", "LANG"}) {
            if (!locale || !*locale) {
                locale = std::getenv(name);
            }
        }
        options.device.language = LanguageOfLocale(locale);
    }
    return options;
}

// Runs and their scripts count the time since the start, which goes on while the game is
// paused or a video plays, so a paused run still ends and a script can resume it.
bool RunEnds(const Engine& engine, const AppOptions& app) {
    return engine.QuitRequested() || (app.seconds && engine.Time().realTime + 1e-9 >= *app.seconds);
}

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a stall (dragging the window) must not jump the game

// Runs the game headless (no window) or in the open window.
int Run(const AppOptions& app, const AppHooks& hooks, SdlWindow* window, std::string assetsDir) {
    EngineOptions engineOptions = EngineOptionsFor(app, std::move(assetsDir));
    if (window) {
        window->PixelSize(engineOptions.device.screenWidth, engineOptions.device.screenHeight);
    }
    Engine engine(engineOptions);
    engine.GetLog().SetKeepOutput(app.keepLog);
    // Nothing in this process reads the events back; --record streams them to its file.
    engine.GetRecorder().SetKeepEvents(false);
    if (!app.recordFile.empty() && !engine.GetRecorder().OpenJsonLines(app.recordFile)) {
        std::fprintf(stderr, "surprise-eggs: cannot write %s\n", app.recordFile.c_str());
        return 1;
    }
    bool scriptTakesScreenshots = false;
    // When a headless run's screen captures come: its --at, the script's screenshot steps and
    // its space key presses (the developers' screenshot key).
    std::vector<double> captureTimes;
    if (!app.screenshotFile.empty()) {
        captureTimes.push_back(app.screenshotAt);
    }
    if (!app.scriptFile.empty()) {
        std::vector<ScriptPlayer::Step> steps = ScriptPlayer::ParseFile(app.scriptFile);
        scriptTakesScreenshots =
            std::any_of(steps.begin(), steps.end(),
                        [](const ScriptPlayer::Step& step) { return step.action == "screenshot"; });
        for (const ScriptPlayer::Step& step : steps) {
            if (step.action == "screenshot" || (step.action == "key" && step.key == Key::Space)) {
                captureTimes.push_back(step.time);
            }
        }
        // The script feeds input before the input system reads it, so it goes first.
        engine.AddSystem<ScriptPlayer>(engine, std::move(steps));
    }
    PlatformOptions platform;
    platform.window = window != nullptr;
    platform.sdlWindow = window;
    platform.windowWidth = engineOptions.device.screenWidth;
    platform.windowHeight = engineOptions.device.screenHeight;
    // Headless runs draw only when a screenshot is asked for, so the others stay fast.
    platform.drawHeadless = !window && (!app.screenshotFile.empty() || scriptTakesScreenshots);
    InstallPlatform(engine, platform);
    RegisterGame(engine);
    if (!window) {
        if (auto* capture = engine.System<ScreenCapture>()) {
            // Only the frames those captures read are painted; the rest are walked unpainted.
            capture->ExpectCapturesAt(std::move(captureTimes));
        }
    }
    // Saves the moment the app goes to the background, also when that news comes on another
    // thread (Android's activity) and the app is stopped before the next poll.
    std::optional<BackgroundSave> backgroundSave;
    if (window) {
        backgroundSave.emplace(engine);
        SdlWindow::InstallUrlOpener(engine);
        engine.GetLog().Info("window: " + std::to_string(engineOptions.device.screenWidth) + "x" +
                             std::to_string(engineOptions.device.screenHeight) + ", drawn with " +
                             window->RendererName());
    }

#ifdef __ANDROID__
    // The Android app's host: the activity that SDL runs the game in, through the JNI bridge.
    if (JavaVM* vm = AndroidJavaVm()) {
        engine.AddSystem<JniBridge>(engine, *vm);
    } else {
        engine.GetLog().Error("host: no Java VM from SDL's activity");
    }
#endif
    if (app.host == HostKind::Java) {
        try {
            StartDesktopJavaHost(engine, {.settings = app.hostSettings});
        } catch (const std::exception& error) {
            std::fprintf(stderr, "surprise-eggs: no Java host: %s\n", error.what());
            return 1;
        }
        engine.GetLog().Info("host: the desktop Java host");
    }

    if (engine.SceneList().empty()) {
        std::fprintf(stderr, "surprise-eggs: no scenes in %s/scenes/list.json\n",
                     engine.Options().assetsDir.c_str());
        return 1;
    }
    engine.LoadSceneNow(engine.SceneList().front());
    if (!app.scene.empty()) {
        engine.LoadScene(app.scene);
    }

    if (hooks.started) {
        hooks.started(engine);
    }

    bool screenshotTaken = app.screenshotFile.empty();
    auto takeScreenshotWhenDue = [&] {
        if (screenshotTaken || engine.Time().realTime + 1e-9 < app.screenshotAt) {
            return;
        }
        screenshotTaken = true;
        if (auto* capture = engine.System<ScreenCapture>()) {
            capture->Capture(app.screenshotFile);
        } else {
            engine.GetLog().Error("screenshot: drawing is off in this run");
        }
    };

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    bool first = true;
    while (!RunEnds(engine, app)) {
        if (!window) {
            engine.Frame(app.frameStep);
            takeScreenshotWhenDue();
            if (hooks.afterFrame) {
                hooks.afterFrame(engine);
            }
            continue;
        }
        const Clock::time_point start = Clock::now();
        const double real = std::chrono::duration<double>(start - last).count();
        last = start;
        backgroundSave->ServeRequests();
        window->PumpEvents(engine);
        engine.Frame(first ? kFrameSeconds : std::clamp(real, 0.0, kLongestFrame));
        first = false;
        takeScreenshotWhenDue();
        if (hooks.afterFrame) {
            hooks.afterFrame(engine);
        }
        // Presenting waits for the display where it can; where it cannot, wait out the frame.
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (spent < kFrameSeconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - spent));
        }
    }
    engine.Suspend();
    if (hooks.finished) {
        hooks.finished(engine);
    }
    return 0;
}

// The asset package: the one asked for, else the one beside the binary or installed with it.
std::optional<std::string> AssetPackageFor(const AppOptions& app) {
    if (!app.assetsDir.empty()) {
        return app.assetsDir;
    }
    if (auto found = app_locations::FindAssetPackage()) {
        return found;
    }
    std::string tried;
    for (const std::string& candidate :
         app_locations::AssetPackageCandidates(app_locations::BinaryFolder())) {
        tried += " " + candidate;
    }
    std::fprintf(
        stderr,
        "surprise-eggs: no asset package found (looked in:%s); name one with --assets DIR\n",
        tried.c_str());
    return std::nullopt;
}

}  // namespace

int RunApp(const AppOptions& app, const AppHooks& hooks) {
    std::optional<std::string> assets = AssetPackageFor(app);
    if (!assets) {
        return 1;
    }
    if (app.headless) {
        return Run(app, hooks, nullptr, std::move(*assets));
    }
    std::unique_ptr<SdlWindow> window =
        SdlWindow::Open(app.windowWidth, app.windowHeight, "Surprise Eggs");
    if (!window) {
        std::fprintf(stderr,
                     "surprise-eggs: no display found; run it headless with --headless (add "
                     "--screenshot FILE --at T to see a frame)\n");
        return 1;
    }
    return Run(app, hooks, window.get(), std::move(*assets));
}
