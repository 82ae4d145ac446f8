#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/GameRegistry.h"
#include "app/ScriptPlayer.h"
#include "platform/Platform.h"
#include "platform/core/Engine.h"
#include "platform/render/ScreenCapture.h"

namespace {

EngineOptions EngineOptionsFor(const AppOptions& app) {
    EngineOptions options;
    options.assetsDir = app.assetsDir.empty() ? SURPRISE_ASSETS_DIR : app.assetsDir;
    options.dataDir = app.dataDir.empty() ? DefaultDataDir() : app.dataDir;
    options.headless = app.headless;
    if (app.seedGiven) {
        options.seed = app.seed;
    } else if (!app.headless) {
        options.seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    options.device.platform = app.platform;
    options.device.screenWidth = app.windowWidth;
    options.device.screenHeight = app.windowHeight;
    return options;
}

bool RunEnds(const Engine& engine, const AppOptions& app) {
    return engine.QuitRequested() || (app.seconds && engine.Time().time + 1e-9 >= *app.seconds);
}

}  // namespace

int RunApp(const AppOptions& app) {
    if (!app.headless) {
        std::fprintf(stderr,
                     "surprise-eggs: the window is not available in this build yet; run it with "
                     "--headless\n");
        return 1;
    }
    Engine engine(EngineOptionsFor(app));
    engine.GetLog().SetKeepOutput(app.keepLog);
    if (!app.recordFile.empty() && !engine.GetRecorder().OpenJsonLines(app.recordFile)) {
        std::fprintf(stderr, "surprise-eggs: cannot write %s\n", app.recordFile.c_str());
        return 1;
    }
    if (!app.scriptFile.empty()) {
        // The script feeds input before the input system reads it, so it goes first.
        engine.AddSystem<ScriptPlayer>(engine, ScriptPlayer::ParseFile(app.scriptFile));
    }
    PlatformOptions platform;
    platform.drawHeadless = !app.screenshotFile.empty();
    InstallPlatform(engine, platform);
    RegisterGame(engine);

    if (engine.SceneList().empty()) {
        std::fprintf(stderr, "surprise-eggs: no scenes in %s/scenes/list.json\n",
                     engine.Options().assetsDir.c_str());
        return 1;
    }
    engine.LoadSceneNow(engine.SceneList().front());
    if (!app.scene.empty()) {
        engine.LoadScene(app.scene);
    }

    bool screenshotTaken = app.screenshotFile.empty();
    while (!RunEnds(engine, app)) {
        engine.Frame(app.frameStep);
        if (!screenshotTaken && engine.Time().time + 1e-9 >= app.screenshotAt) {
            screenshotTaken = true;
            if (auto* capture = engine.System<ScreenCapture>()) {
                capture->Capture(app.screenshotFile);
            } else {
                engine.GetLog().Error("screenshot: drawing is off in this run");
            }
        }
    }
    engine.Suspend();
    return 0;
}
