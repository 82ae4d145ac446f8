#include <gtest/gtest.h>

#include <algorithm>

#include "tests/render/DrawingFixture.h"

using platform::Camera;
using platform::Color;
using platform::FrameImage;
using platform::Ray;
using platform::Vec2;
using platform::Vec3;

namespace {

struct Screen {
    int width;
    int height;
};

class CameraTest : public DrawingTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        engine->Device().screenWidth = GetParam().width;
        engine->Device().screenHeight = GetParam().height;
    }
};

TEST_P(CameraTest, ConvertsBetweenScreenPixelsAndTheWorld) {
    const float width = static_cast<float>(GetParam().width);
    const float height = static_cast<float>(GetParam().height);
    Camera& camera = AddCamera(5, {2, 1, -10});
    // Scaled to the height down to 4:3; a narrower screen shows more height instead, so the
    // play area's whole width stays in view.
    const float halfHeight = std::max(5.0f, 5 * (4.0f / 3.0f) * height / width);
    const float halfWidth = halfHeight * width / height;
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), halfHeight);
    EXPECT_FLOAT_EQ(camera.HalfWidth(), halfWidth);

    // The screen's centre is the camera's position; its corners are the view's edges.
    const Vec3 centre = camera.ScreenToWorld({width / 2, height / 2, 0});
    EXPECT_FLOAT_EQ(centre.x, 2);
    EXPECT_FLOAT_EQ(centre.y, 1);
    const Vec3 corner = camera.ScreenToWorld({width, height, 0});
    EXPECT_NEAR(corner.x, 2 + halfWidth, 1e-4);
    EXPECT_NEAR(corner.y, 1 + halfHeight, 1e-4);
    const Vec2 origin = camera.WorldToScreen({2 - halfWidth, 1 - halfHeight, 0});
    EXPECT_NEAR(origin.x, 0, 1e-3);
    EXPECT_NEAR(origin.y, 0, 1e-3);

    // Both ways round give the point back, and the ray through a point starts there and looks
    // along the view.
    const Vec2 point{width * 0.3f, height * 0.8f};
    const Vec2 back = camera.WorldToScreen(camera.ScreenToWorld({point.x, point.y, 0}));
    EXPECT_NEAR(back.x, point.x, 1e-2);
    EXPECT_NEAR(back.y, point.y, 1e-2);
    const Ray ray = camera.ScreenPointToRay(point);
    EXPECT_EQ(ray.origin.XY(), camera.ScreenToWorld({point.x, point.y, 0}).XY());
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

TEST_P(CameraTest, DrawsAPictureWhereTheCameraSaysItIs) {
    Camera& camera = AddCamera(5, {2, 1, -10});
    AddPicture("Marker", "square", {4, 3, 0}, 0.5f, {1, 0, 0, 1});
    const FrameImage frame = DrawFrame();
    ASSERT_EQ(frame.width, GetParam().width);
    ASSERT_EQ(frame.height, GetParam().height);
    const Vec2 at = camera.WorldToScreen({4, 3, 0});
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    EXPECT_TRUE(ColorNear(frame.At(x, y), {1, 0, 0, 1}));
    // Half a unit is a tenth of the visible height: just beyond it is background.
    const int reach = GetParam().height / 20 + 3;
    EXPECT_TRUE(ColorNear(frame.At(x + reach, y), Color::Black()));
    EXPECT_TRUE(ColorNear(frame.At(x, y - reach), Color::Black()));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CameraTest, ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}, Screen{1080, 1920}),
    [](const auto& each) {
        return std::to_string(each.param.width) + "x" + std::to_string(each.param.height);
    });

}  // namespace
