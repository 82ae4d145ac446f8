#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteDrawer.h"
#include "tests/support/TestEngine.h"

// Whether a drawn colour matches the expected one within a tolerance on each channel.
inline ::testing::AssertionResult ColorNear(platform::Color actual, platform::Color expected,
                                            float tolerance = 0.04f) {
    const bool near = std::abs(actual.r - expected.r) <= tolerance &&
                      std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "drew (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// An engine that draws offscreen on a small screen (camera size 5: 18 pixels per world unit at
// 320x180), with the test pictures of tests/data/render: "square" (100 x 100 white), "bar"
// (200 x 50 white) and "halves" (red left half, blue right half).
class DrawingTest : public ::testing::Test {
protected:
    explicit DrawingTest(int width = 320, int height = 180)
        : engine(TestEngineOptions{.assets = "tests/data/render",
                                   .drawHeadless = true,
                                   .screenWidth = width,
                                   .screenHeight = height}) {}

    platform::Camera& AddCamera(float size = 5, platform::Vec3 position = {0, 0, -10}) {
        platform::SceneObject& object = engine->CreateObject("WorldCamera");
        object.SetPosition(position);
        platform::Camera& camera = object.Add<platform::Camera>();
        camera.SetOrthographicSize(size);
        return camera;
    }
    platform::SpriteDrawer& AddPicture(const std::string& name, const std::string& picture,
                                       platform::Vec3 position, float scale, platform::Color color,
                                       const std::string& layer = "default", int order = 0) {
        platform::SceneObject& object = engine->CreateObject(name);
        object.SetPosition(position);
        object.SetLocalScale({scale, scale, 1});
        platform::SpriteDrawer& drawer = object.Add<platform::SpriteDrawer>();
        drawer.SetSprite(engine->GetAssets().Get<platform::Sprite>(picture));
        drawer.SetColor(color);
        drawer.SetLayer(layer);
        drawer.SetOrder(order);
        return drawer;
    }
    platform::ScreenCapture& Capture() {
        platform::ScreenCapture* capture = engine->System<platform::ScreenCapture>();
        EXPECT_NE(capture, nullptr);
        return *capture;
    }
    // Runs one frame and reads back what it drew.
    platform::FrameImage DrawFrame() {
        engine->Frame(1.0 / 60);
        auto frame = Capture().LastFrame();
        EXPECT_TRUE(frame.has_value());
        return frame ? *frame : platform::FrameImage{};
    }

    TestEngine engine;
};
