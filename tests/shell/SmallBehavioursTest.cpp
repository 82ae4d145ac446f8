/*
 * Checks a handful of small scripts, each on an engine of its own: growing, draining a bar, taking
 * screenshots, fading the screen and hiding an object by channel. A test creates an object, adds
 * the component, sets its fields, advances simulated time and reads the result back. Expected
 * values therefore follow from a rate and a number of seconds, with room for about one frame. The
 * screenshot tests also look at the data folder on disk, and the fade test collects the drawing
 * commands itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/input/Input.h"
#include "platform/render/OverlayPainter.h"
#include "platform/ui/Image.h"
#include "shell/CaptureScreenshotScript.h"
#include "shell/Cooldown.h"
#include "shell/Fading.h"
#include "shell/Zoom.h"
#include "shell/plat.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

using platform::Engine;
using platform::Image;
using platform::Input;
using platform::Key;
using platform::OverlayPainter;
using platform::RuntimePlatform;
using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60;

class ZoomTest : public ::testing::TestWithParam<float> {};

// At 0.2 a second, a start of 0.9 needs (1.3 - 0.9) / 0.2 = 2 seconds, so 3 seconds are enough to
// reach the limit and show that growth stops there.
TEST_P(ZoomTest, GrowsEveryAxisUntilTheXScaleReaches1_3AndNeverShrinks) {
    TestEngine engine;
    SceneObject& object = engine->CreateObject("Grower");
    const float start = GetParam();
    object.SetLocalScale({start, 0.5f, 2});
    object.Add<Zoom>();
    engine->RunFor(3);
    const Vec3 scale = object.LocalScale();
    // At or above the limit nothing may change, not even the other axes, although y at 0.5 is far
    // below 1.3.
    if (start >= 1.3f) {
        EXPECT_EQ(scale, (Vec3{start, 0.5f, 2}));
        return;
    }
    EXPECT_GE(scale.x, 1.3f);
    // Growth stops in the first frame that reaches the limit, so x may overshoot by at most one
    // frame's step, 0.2 / 60 or about 0.0033.
    EXPECT_LT(scale.x, 1.3f + 0.2f * kFrame + 1e-5f);
    // The same growth on every axis.
    EXPECT_NEAR(scale.y - 0.5f, scale.x - start, 1e-5f);
    EXPECT_NEAR(scale.z - 2, scale.x - start, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(StartScales, ZoomTest, ::testing::Values(0.9f, 1.3f, 1.6f));

class CooldownTest : public ::testing::TestWithParam<float> {};

TEST_P(CooldownTest, AFullBarEmptiesInWaitTimeAndStaysEmpty) {
    TestEngine engine;
    SceneObject& bar = engine->CreateObject("Bar");
    Image& image = bar.Add<Image>();
    image.SetFilled(true);
    Cooldown& cooldown = bar.Add<Cooldown>();
    cooldown.cooldown = &image;
    cooldown.waitTime = GetParam();
    engine->RunFor(1);
    EXPECT_EQ(image.FillAmount(), 1) << "nothing drains before the cool-down starts";
    cooldown.coolingDown = true;
    // Stops just short of the end: after 4.9 of 5 seconds something must be left in the bar.
    engine->RunFor(GetParam() - 0.1);
    EXPECT_GT(image.FillAmount(), 0);
    // The extra millisecond absorbs rounding in the summed frame times, so that the bar is exactly
    // empty.
    engine->RunFor(0.1 + 1e-3);
    EXPECT_EQ(image.FillAmount(), 0);
    engine->RunFor(1);
    EXPECT_EQ(image.FillAmount(), 0);
}

INSTANTIATE_TEST_SUITE_P(WaitTimes, CooldownTest, ::testing::Values(5.0f, 2.5f));

// Four digits are a minimum width: 57 is padded to 0057, while 12345 keeps all five digits.
TEST(CaptureScreenshotScriptTest, NamesTheShotByTheFrameWithAtLeastFourDigits) {
    EXPECT_EQ(CaptureScreenshotScript::ShotPath("shots", 57), "shots/0057 shot.png");
    EXPECT_EQ(CaptureScreenshotScript::ShotPath("shots", 12345), "shots/12345 shot.png");
    EXPECT_EQ(CaptureScreenshotScript::ShotPath("shots", 0), "shots/0000 shot.png");
}

struct FolderCase {
    const char* folder;
    RuntimePlatform platform;
    const char* expected;  // "DATA" stands for the persistent data folder
};

class ScreenshotFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ScreenshotFolderTest, AFolderThisPlatformCannotHoldGoesUnderTheDataFolder) {
    TestEngine engine(TestEngineOptions{.platform = GetParam().platform});
    SceneObject& object = engine->CreateObject("Shots");
    auto script = std::make_unique<CaptureScreenshotScript>();
    // The folder is set before the component is attached, so the script already has the case's
    // value when it is set up.
    script->folder = GetParam().folder;
    auto& added = static_cast<CaptureScreenshotScript&>(object.AddComponent(std::move(script)));
    std::string expected = GetParam().expected;
    if (expected.rfind("DATA", 0) == 0) {
        // Cuts off the four letters of DATA and keeps the slash, so DATA/screenshots becomes the
        // engine's data folder followed by /screenshots.
        expected = engine.DataDir() + expected.substr(4);
    }
    EXPECT_EQ(added.ResolvedFolder(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ScreenshotFolderTest,
    ::testing::Values(FolderCase{"E:/screenshots", RuntimePlatform::Desktop, "DATA/screenshots"},
                      FolderCase{"E:/screenshots", RuntimePlatform::Android, "DATA/screenshots"},
                      FolderCase{"E:/screenshots", RuntimePlatform::WindowsEditor,
                                 "E:/screenshots"},
                      FolderCase{"C:\\", RuntimePlatform::Desktop, "DATA/screenshots"},
                      FolderCase{"shots/today", RuntimePlatform::Desktop, "DATA/shots/today"},
                      FolderCase{"/tmp/shots", RuntimePlatform::Desktop, "/tmp/shots"}));

TEST(CaptureScreenshotScriptTest, SpaceWritesTheScreenIntoTheFolderMadeBeforeTheFirstFrame) {
    TestEngine engine(TestEngineOptions{.drawHeadless = true});
    engine->CreateObject("Shots").Add<CaptureScreenshotScript>();
    const std::string folder = engine.DataDir() + "/screenshots";
    EXPECT_FALSE(std::filesystem::exists(folder));
    engine->Frame(kFrame);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // With the frame above, three frames have now run, so the key press falls in the fourth and
    // the file is named 0004.
    engine->RunFrames(2);
    engine->System<Input>()->QueueKey(Key::Space);
    engine->Frame(kFrame);  // frame 4
    EXPECT_TRUE(std::filesystem::exists(folder + "/0004 shot.png"));
    EXPECT_EQ(engine->GetRecorder().OfKind("screenshot").size(), 1u);
    engine->RunFrames(3);
    EXPECT_EQ(engine->GetRecorder().OfKind("screenshot").size(), 1u) << "one shot a press";
}

TEST(CaptureScreenshotScriptTest, ADesktopOnlyKeyDoesNothingOnAPhone) {
    TestEngine engine(
        TestEngineOptions{.drawHeadless = true, .platform = RuntimePlatform::Android});
    // Set before the first frame, because it must also keep the folder from being made, as the
    // last check shows.
    engine->CreateObject("Shots").Add<CaptureScreenshotScript>().desktopOnly = true;
    engine->Frame(kFrame);
    engine->System<Input>()->QueueKey(Key::Space);
    engine->Frame(kFrame);
    EXPECT_TRUE(engine->GetRecorder().OfKind("screenshot").empty());
    EXPECT_FALSE(std::filesystem::exists(engine.DataDir() + "/screenshots"));
}

// Runs the fade's overlay pass for the given seconds, frame by frame, as drawing does.
float FadeFor(Engine& engine, Fading& fading, double seconds) {
    OverlayPainter painter;
    // The small tolerance keeps rounding in the summed time from adding a frame: 1.2 seconds must
    // give 72 frames, not 73.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
        engine.Frame(kFrame);
        // Cleared every frame, so the last command read below belongs to the final frame.
        painter.Clear();
        fading.OnOverlay(painter);
    }
    // Needs at least one pass with something drawn, so the seconds must be above 0 and the fade
    // must draw its cover even at alpha 0.
    const OverlayPainter::Command& drawn = painter.Commands().back();
    EXPECT_EQ(drawn.depth, -1000);
    EXPECT_EQ(drawn.x, 0);
    EXPECT_EQ(drawn.y, 0);
    EXPECT_EQ(drawn.width, engine.Device().screenWidth);
    EXPECT_EQ(drawn.height, engine.Device().screenHeight);
    EXPECT_FLOAT_EQ(drawn.color.a, fading.alpha);
    return fading.alpha;
}

// At 0.8 a second a full fade takes 1 / 0.8 = 1.25 seconds. After 1.2 seconds 1 - 0.96 = 0.04 is
// left, and the next call runs four frames, worth about 0.053, so alpha has to be held at exactly
// 0.
TEST(FadingTest, OpensCoveredFadesAwayIn1_25sAndComesBackAsFast) {
    TestEngine engine;
    Fading& fading = engine->CreateObject("Fade").Add<Fading>();
    EXPECT_FLOAT_EQ(fading.alpha, 1);
    EXPECT_GT(FadeFor(*engine, fading, 1.2), 0);
    EXPECT_EQ(FadeFor(*engine, fading, 0.05 + kFrame), 0);
    // The direction 1 brings the cover back, and the value returned is the fade speed.
    EXPECT_FLOAT_EQ(fading.BeginFade(1), 0.8f);
    EXPECT_LT(FadeFor(*engine, fading, 1.2), 1);
    EXPECT_EQ(FadeFor(*engine, fading, 0.05 + kFrame), 1);
    EXPECT_EQ(FadeFor(*engine, fading, 1), 1) << "it stays";
    // A loaded level turns the direction to uncovering, and an ended one back to covering.
    fading.OnLevelLoaded();
    EXPECT_EQ(fading.fadeDir, -1);
    fading.OnLevelEnded();
    EXPECT_EQ(fading.fadeDir, 1);
}

struct ChannelCase {
    const char* channel;
    bool shown;
};

class PlatTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(PlatTest, KeepsItsObjectOnlyInOppoBuilds) {
    TestEngine engine(TestEngineOptions{.assets = "assets", .drawHeadless = true});
    // The channel is set before the scene loads, so anything that asks the host during start-up
    // already gets the case's answer.
    engine->AddSystem<FakeJavaHost>(*engine).SetPlatformName(GetParam().channel);
    engine->LoadSceneNow("PreInitializingScene");
    SceneObject& badge = engine->CreateObject("OppoOnly");
    badge.Add<plat>();
    engine->Frame(kFrame);
    EXPECT_EQ(badge.IsShown(), GetParam().shown);
    const auto lines = engine->GetRecorder().Texts("log", "text");
    // The line is logged once when the object is hidden and not at all when it stays.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "成功设置"), GetParam().shown ? 0 : 1);
    // The test never sets obj, so the component must have pointed it at its own object.
    EXPECT_EQ(badge.Get<plat>()->obj.Get(), &badge);
}

INSTANTIATE_TEST_SUITE_P(Channels, PlatTest,
                         ::testing::Values(ChannelCase{"VIVO", false}, ChannelCase{"MI", false},
                                           ChannelCase{"OPPO", true}),
                         [](const auto& test) { return std::string(test.param.channel); });

}  // namespace
