/*
 * Loads a scene on the headless engine, then resizes the screen through several shapes and
 * compares the edges of the "Background" sprite with those of the main camera's view. One engine
 * serves all the shapes of a scene, so each resize starts from the layout the previous one left.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "platform/render/SpriteDrawer.h"
#include "shell/LoadImage.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

using platform::Camera;
using platform::SpriteDrawer;
using platform::Vec2;
using platform::Vec3;

namespace {

// Each scene's background covers the camera's whole view on every screen shape, at the start
// and after the window changes its shape: no screen shows an unpainted band.
class BackgroundFitTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BackgroundFitTest, CoversTheViewOnEveryScreenShape) {
    // A failed ASSERT_NE below returns before the closing reset, so this one keeps the next
    // scene's run from depending on it.
    LoadImage::ResetForTests();
    TestEngine engine(
        TestEngineOptions{.assets = "assets", .screenWidth = 2400, .screenHeight = 1080});
    engine->AddSystem<FakeJavaHost>(*engine).SetPlatformName("VIVO");
    engine->LoadSceneNow(engine->SceneList().front());
    engine->LoadSceneNow(GetParam());
    engine->RunFrames(3);  // a streamed background arrives meanwhile

    struct Shape {
        int width, height;
    };
    // The first shape repeats the starting size, which checks the scene before any change; the
    // last jumps from portrait straight to the widest.
    for (const Shape shape : {Shape{2400, 1080}, Shape{1280, 720}, Shape{1024, 768},
                              Shape{720, 1280}, Shape{2520, 1080}}) {
        engine->SetScreenSize(shape.width, shape.height);
        // The scene gets one frame to respond to the new size before anything is measured.
        engine->Frame(1.0 / 60);
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        const Camera& camera = *Camera::Main(*engine);
        const SpriteDrawer& background = *engine->FindPath("Background")->Get<SpriteDrawer>();
        ASSERT_NE(background.GetSprite(), nullptr);
        const Vec2 centre = background.BoundsCentre();
        const Vec2 half = background.BoundsSize() * 0.5f;
        const Vec3 view = camera.Object().Position();
        // Edges are centre plus or minus half the size: with orthographic size 5 at 2400x1080 the
        // half width is about 11.11, so a camera at x = 0 needs a left edge at -11.11 or beyond,
        // give or take 0.001.
        EXPECT_LE(centre.x - half.x, view.x - camera.HalfWidth() + 1e-3f);
        EXPECT_GE(centre.x + half.x, view.x + camera.HalfWidth() - 1e-3f);
        EXPECT_LE(centre.y - half.y, view.y - camera.OrthographicSize() + 1e-3f);
        EXPECT_GE(centre.y + half.y, view.y + camera.OrthographicSize() - 1e-3f);
    }
    LoadImage::ResetForTests();
}

INSTANTIATE_TEST_SUITE_P(Scenes, BackgroundFitTest,
                         ::testing::Values("PreInitializingScene", "InitializingScene", "gamescene",
                                           "shelfscene", "bonusscene"));

}  // namespace
