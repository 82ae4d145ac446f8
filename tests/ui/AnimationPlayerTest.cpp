#include <gtest/gtest.h>

#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Image.h"
#include "tests/render/DrawingFixture.h"

using platform::AnimationPlayer;
using platform::Image;
using platform::SceneObject;
using platform::ScreenCapture;

namespace {

TEST(AnimationPlayerTest, ThePlaybackSpeedScalesTheFrameRate) {
    TestEngine engine(TestEngineOptions{.assets = "tests/data/render",
                                        .drawHeadless = true,
                                        .screenWidth = 320,
                                        .screenHeight = 180});
    engine->LoadSceneNow("animation");
    SceneObject& picture = *engine->FindPath("Canvas/Picture");
    AnimationPlayer& player = *picture.Get<AnimationPlayer>();
    engine->RunFor(0.3);  // 1.2 frames at 4 a second
    EXPECT_EQ(player.CurrentFrame(), 1);
    EXPECT_EQ(picture.Get<Image>()->GetSprite()->Name(), "halves");
    // The image shows the frame: "halves" is red on the left, blue on the right.
    auto frame = engine->System<ScreenCapture>()->LastFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(ColorNear(frame->At(130, 90), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(frame->At(190, 90), {0, 0, 1, 1}));

    player.SetSpeed(2);
    EXPECT_EQ(player.Speed(), 2);
    engine->RunFor(0.25);  // two more frames at twice the rate, then round to the start
    EXPECT_EQ(player.CurrentFrame(), 0);
    player.SetSpeed(0);
    engine->RunFor(1);
    EXPECT_EQ(player.CurrentFrame(), 0);
}

}  // namespace
