#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/App.h"
#include "platform/Platform.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "tests/render/DrawingFixture.h"
#include "tests/support/Png.h"

namespace {

// The fixed test scene: three squares stacked by layer against their scene order (blue front
// 36 px, green middle 72 px, red back 108 px, all at the centre of 320x180) and the white text
// "惊喜" in the top-left corner.
void ExpectTheSnapshotScene(const Png& png) {
    ASSERT_TRUE(png.Loaded());
    ASSERT_EQ(png.Width(), 320);
    ASSERT_EQ(png.Height(), 180);
    EXPECT_TRUE(ColorNear(png.At(160, 90), {0, 0, 1, 1}));            // front layer
    EXPECT_TRUE(ColorNear(png.At(160 + 27, 90), {0, 1, 0, 1}));       // middle layer
    EXPECT_TRUE(ColorNear(png.At(160 + 45, 90 - 45), {1, 0, 0, 1}));  // bottom layer
    EXPECT_TRUE(ColorNear(png.At(160 + 70, 90), Color::Black()));
    EXPECT_TRUE(ColorNear(png.At(5, 5), Color::Black()));
    // The two characters are drawn: white strokes in the label's place, none elsewhere.
    EXPECT_GT(png.WhiteIn(4, 136, 60, 40), 60);
    EXPECT_EQ(png.WhiteIn(250, 136, 60, 40), 0);
}

TEST(ScreenshotTest, CaptureWritesWhatTheWindowWouldShow) {
    TestEngine engine(TestEngineOptions{.assets = "tests/data/render",
                                        .drawHeadless = true,
                                        .screenWidth = 320,
                                        .screenHeight = 180});
    engine->LoadSceneNow("snapshot");
    auto* capture = engine->System<ScreenCapture>();
    ASSERT_NE(capture, nullptr);
    const std::string path = engine.DataDir() + "/shot.png";
    EXPECT_FALSE(capture->Capture(path)) << "nothing is drawn before the first frame";
    engine->Frame(1.0 / 60);
    ASSERT_TRUE(capture->Capture(path));
    EXPECT_EQ(engine->GetRecorder().Texts("screenshot", "path"), std::vector<std::string>{path});
    ExpectTheSnapshotScene(Png(path));
}

TEST(ScreenshotTest, AHeadlessRunWritesTheScreenshotsItIsAskedFor) {
    const std::string folder = MakeTempDir("surprise-shot");
    AppOptions options;
    options.headless = true;
    options.assetsDir = TestEngine::SourceDir() + "/tests/data/render";
    options.dataDir = folder + "/data";
    options.windowWidth = 320;
    options.windowHeight = 180;
    options.seconds = 0.5;
    options.screenshotFile = folder + "/at.png";
    options.screenshotAt = 0.25;
    ASSERT_EQ(RunApp(options), 0);
    ExpectTheSnapshotScene(Png(folder + "/at.png"));

    // A script's screenshot step turns drawing on by itself.
    options.screenshotFile.clear();
    options.scriptFile = folder + "/script.txt";
    std::ofstream(options.scriptFile) << "0.3 screenshot " << folder << "/step.png\n";
    ASSERT_EQ(RunApp(options), 0);
    ExpectTheSnapshotScene(Png(folder + "/step.png"));
    std::filesystem::remove_all(folder);
}

// A window drawn by SDL's software renderer (as under Xvfb) keeps what it showed, and the
// capture reads it from there. SDL's offscreen video driver gives a real window without a
// display; OpenGL stays out, as its driver's own allocations would count as leaks here.
TEST(ScreenshotTest, AWindowCapturesTheFrameItShows) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(320, 180, "capture");
    if (!window) {
        GTEST_SKIP() << "this SDL has no offscreen video driver";
    }
    const std::string folder = MakeTempDir("surprise-window-shot");
    EngineOptions options;
    options.assetsDir = TestEngine::SourceDir() + "/tests/data/render";
    options.dataDir = folder;
    options.headless = false;
    options.device.screenWidth = 320;
    options.device.screenHeight = 180;
    {
        Engine engine(options);
        engine.GetLog().SetQuiet(true);
        PlatformOptions platform;
        platform.window = true;
        platform.sdlWindow = window.get();
        platform.windowWidth = 320;
        platform.windowHeight = 180;
        InstallPlatform(engine, platform);
        engine.LoadSceneNow("snapshot");
        auto* capture = engine.System<ScreenCapture>();
        ASSERT_NE(capture, nullptr);
        // Two frames: the second is drawn over the first one's pixels, as a window runs.
        for (int frame = 0; frame < 2; ++frame) {
            window->PumpEvents(engine);
            engine.Frame(1.0 / 60);
        }
        ASSERT_TRUE(capture->Capture(folder + "/window.png"));
        ExpectTheSnapshotScene(Png(folder + "/window.png"));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
