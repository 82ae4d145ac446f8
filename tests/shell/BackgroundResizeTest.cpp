#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteDrawer.h"
#include "shell/BackgroundResize.h"
#include "tests/support/TestEngine.h"

using platform::Camera;
using platform::SceneObject;
using platform::Sprite;
using platform::SpriteDrawer;
using platform::Vec2;
using platform::Vec3;

namespace {

// A camera of size 5 and a background of the 19.2 x 10.8 unit meadow picture, fitted by its
// scene's screen-size calls.
class BackgroundResizeTest : public ::testing::Test {
protected:
    BackgroundResizeTest()
        : engine(TestEngineOptions{.assets = "assets", .screenWidth = 1920, .screenHeight = 1080}) {
        engine->CreateObject("WorldCamera").Add<Camera>();
        SceneObject& background = engine->CreateObject("Background");
        background.Add<SpriteDrawer>().SetSprite(
            engine->GetAssets().Get<Sprite>("backgrounds/bg_meadow"));
        resize = &background.Add<BackgroundResize>();
        object = &background;
    }

    Vec3 Scale() const { return object->LocalScale(); }

    TestEngine engine;
    BackgroundResize* resize = nullptr;
    SceneObject* object = nullptr;
};

TEST_F(BackgroundResizeTest, CoversTheCameraViewOnEveryScreenShape) {
    ASSERT_FLOAT_EQ(engine->GetAssets().Get<Sprite>("backgrounds/bg_meadow")->Size().x, 19.2f);
    engine->Frame(1.0 / 60);
    EXPECT_EQ(Scale(), (Vec3{1, 1, 1})) << "no fit before the scene asks for one";
    resize->Call("Resize");
    EXPECT_NEAR(Scale().x, 0.925926f, 1e-5f);
    EXPECT_NEAR(Scale().y, 0.925926f, 1e-5f);
    EXPECT_EQ(Scale().z, 1);

    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{2400, 1080}, Shape{1024, 768}, Shape{720, 1280}}) {
        engine->SetScreenSize(shape.width, shape.height);
        resize->Resize();
        // The sprite spans exactly the visible 2h * W/H by 2h, with h the camera's size as
        // fitted to the screen (taller than 5 on a portrait screen, so the play area stays whole).
        const float h = Camera::Main(*engine)->OrthographicSize();
        const Vec2 drawn = object->Get<SpriteDrawer>()->BoundsSize();
        EXPECT_NEAR(drawn.x, 2 * h * shape.width / shape.height, 1e-4f) << shape.width;
        EXPECT_NEAR(drawn.y, 2 * h, 1e-4f) << shape.width;
    }
}

TEST_F(BackgroundResizeTest, KeepingTheAspectCoversTheViewEvenly) {
    resize->keepAspect = true;
    struct Shape {
        int width, height;
        float scale;  // the larger of view width / 19.2 and view height / 10.8
    };
    // The portrait view is 13.33 wide (the play area's 4:3 width at size 5) and 23.7 high.
    for (const Shape shape : {Shape{1920, 1080, 0.925926f}, Shape{2400, 1080, 1.157407f},
                              Shape{720, 1280, 2.194787f}}) {
        engine->SetScreenSize(shape.width, shape.height);
        resize->Resize();
        EXPECT_NEAR(Scale().x, shape.scale, 1e-5f) << shape.width;
        EXPECT_EQ(Scale().y, Scale().x) << shape.width;
    }
}

// A picture authored larger than the view (the bonus game's light rays at 1.25) keeps its
// scale wherever that covers the view, and grows only where it would not.
TEST_F(BackgroundResizeTest, AMinimumScaleKeepsALargerPictureAsAuthored) {
    resize->keepAspect = true;
    resize->minScale = 1.25f;
    struct Shape {
        int width, height;
        float scale;
    };
    for (const Shape shape : {Shape{1920, 1080, 1.25f}, Shape{2400, 1080, 1.25f},
                              Shape{1024, 768, 1.25f}, Shape{720, 1280, 2.194787f}}) {
        engine->SetScreenSize(shape.width, shape.height);
        resize->Resize();
        EXPECT_NEAR(Scale().x, shape.scale, 1e-5f) << shape.width;
        EXPECT_EQ(Scale().y, Scale().x) << shape.width;
    }
}

TEST_F(BackgroundResizeTest, ASpriteReplacedAfterTheFitIsFittedAgain) {
    resize->Resize();
    engine->Frame(1.0 / 60);
    object->Get<SpriteDrawer>()->SetSprite(engine->GetAssets().Get<Sprite>("ui/fade_cover"));
    engine->Frame(1.0 / 60);
    EXPECT_NEAR(object->Get<SpriteDrawer>()->BoundsSize().y, 10.0f, 1e-4f);
}

TEST_F(BackgroundResizeTest, WithoutCameraTheFailureIsLoggedWithTheSceneName) {
    engine->Destroy(*engine->FindObject("WorldCamera"));
    resize->Resize();
    EXPECT_EQ(Scale(), (Vec3{1, 1, 1}));
    const auto lines = engine->GetRecorder().Texts("log", "text");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), engine->ActiveSceneName() + " : there is no main camera");
}

}  // namespace
