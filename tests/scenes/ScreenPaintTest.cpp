/*
 * Loads each scene at each window shape with drawing on, and looks for screen edges that nothing
 * painted. The fixture starts an engine at the case's shape, loads the scene and gives the main
 * camera a band colour that then shows wherever a picture falls short. The test captures the
 * screen to a PNG and scans its border pixels, then resizes the same running engine to the next
 * shape and does both again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/Gallery.h"
#include "egg/StaticValues.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenCapture.h"
#include "shell/LoadImage.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/Png.h"
#include "tests/support/TestEngine.h"

using platform::Camera;
using platform::Color;
using platform::ScreenCapture;

namespace {

struct Shape {
    int width;
    int height;
};

// Phones, tablets and monitors from 4:3 to 21:9, and portrait desktop windows (the
// landscape play area with the background painted above and below it).
const Shape kShapes[] = {{1024, 768},  {800, 600},   {1280, 720}, {3840, 2160}, {800, 480},
                         {2400, 1080}, {2560, 1080}, {720, 1280}, {1080, 2400}};

const char* const kScenes[] = {"PreInitializingScene", "InitializingScene", "gamescene",
                               "shelfscene",           "bonusscene",        "PresentationDemo"};

// A colour none of the game's pictures uses: whatever shows it was left unpainted.
constexpr Color kBand{1, 0, 1, 1};

// The shape is an index, not a copy, so that Next() can step to the entry after it.
struct Case {
    const char* scene;
    int shape;  // index into kShapes
};

// Crosses 6 scenes with 9 shapes, giving 54 cases.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const char* scene : kScenes) {
        for (int shape = 0; shape < static_cast<int>(std::size(kShapes)); ++shape) {
            cases.push_back({scene, shape});
        }
    }
    return cases;
}

class ScreenPaintTest : public ::testing::TestWithParam<Case> {
protected:
    ScreenPaintTest()
        : engine(TestEngineOptions{.assets = "assets",
                                   .drawHeadless = true,
                                   .screenWidth = Start().width,
                                   .screenHeight = Start().height}) {
        LoadImage::ResetForTests();
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
        engine->AddSystem<FakeJavaHost>(*engine).SetBoolField("EnableAD", false);
        engine->LoadSceneNow("PreInitializingScene");
        // Each case passes through PreInitializingScene, and the other five scenes load on top of
        // it.
        if (Scene() != "PreInitializingScene") {
            engine->LoadSceneNow(GetParam().scene);
        }
        // Set after the last load, so that it lands on the camera that is main in the scene under
        // test.
        Camera::Main(*engine)->SetBandColor(kBand);
    }
    // The body runs before the engine member is destroyed, so these resets happen while the engine
    // still exists.
    ~ScreenPaintTest() override {
        LoadImage::ResetForTests();
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
    }

    std::string Scene() const { return GetParam().scene; }
    static Shape Start() { return kShapes[GetParam().shape]; }
    // The shape the window is resized to afterwards: the next one of the list.
    static Shape Next() { return kShapes[(GetParam().shape + 1) % std::size(kShapes)]; }

    // Plays the scene past its fade-in (the loading scene moves on after 0.2 s) and captures
    // the screen.
    std::string Capture(const std::string& name) {
        // A case captures twice, so the loading scene runs 0.05 + 0.05 = 0.1 s in all, still short
        // of its 0.2 s.
        engine->RunFor(Scene() == "InitializingScene" ? 0.05 : 0.6);
        std::string path = engine.DataDir() + "/" + name + ".png";
        EXPECT_TRUE(engine->System<ScreenCapture>()->Capture(path));
        return path;
    }

    // No pixel of the screen's outermost rows and columns shows the band colour.
    static void ExpectEdgesPainted(const std::string& path, Shape shape) {
        const Png png(path);
        // A failed assertion leaves only this helper, so the test still goes on to the resized
        // capture. The size checks also keep the coordinates below inside the picture.
        ASSERT_TRUE(png.Loaded()) << path;
        ASSERT_EQ(png.Width(), shape.width);
        ASSERT_EQ(png.Height(), shape.height);
        int unpainted = 0;
        std::string first;
        const auto look = [&](int x, int y) {
            const Color c = png.At(x, y);
            // Each channel has a tolerance of 0.05: (0.98, 0.02, 0.97) counts as unpainted, (0.90,
            // 0, 1) does not.
            if (c.r > 0.95f && c.g < 0.05f && c.b > 0.95f) {
                if (unpainted++ == 0) {
                    first = std::to_string(x) + "," + std::to_string(y);
                }
            }
        };
        // Two pixels deep on each side: at width 1024 the columns are 0, 1, 1022 and 1023. Corner
        // pixels are looked at twice, so the count can exceed the number of distinct pixels.
        for (int edge : {0, 1}) {
            for (int x = 0; x < shape.width; ++x) {
                look(x, edge);
                look(x, shape.height - 1 - edge);
            }
            for (int y = 0; y < shape.height; ++y) {
                look(edge, y);
                look(shape.width - 1 - edge, y);
            }
        }
        EXPECT_EQ(unpainted, 0) << "unpainted edge pixels, the first at " << first;
    }

    TestEngine engine;
};

TEST_P(ScreenPaintTest, TheSceneCoversTheScreenAndStillDoesAfterAResize) {
    {
        SCOPED_TRACE(std::to_string(Start().width) + "x" + std::to_string(Start().height));
        ExpectEdgesPainted(Capture("start"), Start());
    }
    // The last shape wraps round to the first: index (8 + 1) % 9 = 0, so 1080x2400 becomes
    // 1024x768.
    engine->SetScreenSize(Next().width, Next().height);
    SCOPED_TRACE("resized to " + std::to_string(Next().width) + "x" +
                 std::to_string(Next().height));
    ExpectEdgesPainted(Capture("resized"), Next());
}

INSTANTIATE_TEST_SUITE_P(EachSceneAndShape, ScreenPaintTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& each) {
                             const Shape shape = kShapes[each.param.shape];
                             return std::string(each.param.scene) + "_" +
                                    std::to_string(shape.width) + "x" +
                                    std::to_string(shape.height);
                         });

}  // namespace
