#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "app/App.h"
#include "collection/DataFeed.h"
#include "collection/Gallery.h"
#include "egg/StaticValues.h"
#include "platform/Platform.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/ScreenCapture.h"
#include "shell/LoadImage.h"
#include "tests/render/DrawingFixture.h"
#include "tests/support/Png.h"

using platform::Color;
using platform::Engine;
using platform::EngineOptions;
using platform::FrameImage;
using platform::InstallPlatform;
using platform::PlatformOptions;
using platform::ScreenCapture;
using platform::SdlWindow;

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

// The game from the menu into the game scene, and at 13.2 s into the bonus game with its
// tumbling eggs, drawn offscreen at 640x360. Reads back the frame that reaches each time, as a
// run's --at does, and says whether the frame at 6 s (far from both) could be read.
struct PlayedFrames {
    std::vector<FrameImage> shots;
    bool readableFarFromThem = false;
};

PlayedFrames PlayAndReadBack(const std::vector<double>& times, bool expectCaptures) {
    StaticValues::ResetForTests();
    Gallery::ResetForTests();
    DataFeed::ResetForTests();
    LoadImage::ResetForTests();
    TestEngine engine(TestEngineOptions{.assets = "assets",
                                        .seed = 7,
                                        .drawHeadless = true,
                                        .screenWidth = 640,
                                        .screenHeight = 360});
    ScreenCapture& capture = *engine->System<ScreenCapture>();
    if (expectCaptures) {
        capture.ExpectCapturesAt(times);
    }
    engine->LoadSceneNow(engine->SceneList().front());
    engine->LoadScene("gamescene");
    PlayedFrames played;
    bool bonus = false;
    for (std::size_t next = 0; next < times.size();) {
        engine->Frame(1.0 / 60);
        const double now = engine->Time().realTime;
        if (!bonus && now >= 13.2) {
            engine->LoadScene("bonusscene");
            bonus = true;
        }
        if (now + 1e-9 >= times[next]) {
            std::optional<FrameImage> frame = capture.LastFrame();
            played.shots.push_back(frame.value_or(FrameImage{}));
            ++next;
        } else if (std::abs(now - 6) < 0.5 / 60) {
            played.readableFarFromThem = capture.LastFrame().has_value();
        }
    }
    StaticValues::ResetForTests();
    Gallery::ResetForTests();
    DataFeed::ResetForTests();
    LoadImage::ResetForTests();
    return played;
}

TEST(ScreenshotTest, ARunPaintsOnlyTheFramesItsCapturesReadAndTheyShowWhatEveryFrameDrawnShows) {
    // The game scene long after its fade-in (the fade runs in frames that are not painted) and
    // the bonus game with its eggs turning (pictures turned in steps, made a few a frame).
    const std::vector<double> times = {13.0, 26.0};
    const PlayedFrames everyFrame = PlayAndReadBack(times, false);
    const PlayedFrames onlyNeeded = PlayAndReadBack(times, true);
    EXPECT_TRUE(everyFrame.readableFarFromThem);
    EXPECT_FALSE(onlyNeeded.readableFarFromThem) << "a frame far from every capture was painted";
    ASSERT_EQ(everyFrame.shots.size(), times.size());
    ASSERT_EQ(onlyNeeded.shots.size(), times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        ASSERT_EQ(everyFrame.shots[i].width, 640) << "at " << times[i] << " s";
        EXPECT_TRUE(everyFrame.shots[i].rgba == onlyNeeded.shots[i].rgba)
            << "the picture at " << times[i] << " s differs";
    }
}

}  // namespace
