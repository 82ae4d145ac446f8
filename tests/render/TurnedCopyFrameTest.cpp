#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/BonusController.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "tests/support/FrameDifference.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

using platform::FrameImage;
using platform::Renderer;
using platform::ScreenCapture;

namespace {

struct WindowSize {
    int width;
    int height;
};

// Seconds into the bonus game, when the sunburst (10 degrees a second) is at a step of its
// turned copies: at 45 degrees its turned box is largest.
const std::vector<double> kMoments = {4.5, 6.0};

class TurnedCopyFrameTest : public ::testing::TestWithParam<WindowSize> {
protected:
    // Plays the bonus game without eggs at the window size and returns its frames at kMoments,
    // with the sunburst drawn from its turned copies or (`asDrawn`) turned as it is drawn.
    static std::vector<FrameImage> PlayBonusGame(WindowSize size, bool asDrawn) {
        ResetGameStatics();
        std::vector<FrameImage> frames;
        {
            TestEngine engine(TestEngineOptions{.assets = "assets",
                                                .drawHeadless = true,
                                                .screenWidth = size.width,
                                                .screenHeight = size.height});
            if (asDrawn) {
                engine->System<Renderer>()->TurnPicturesAsDrawn();
            }
            engine->LoadSceneNow("PreInitializingScene");
            engine->LoadSceneNow("bonusscene");
            engine->Find<BonusController>()->spawnEggs = false;
            double at = 0;
            for (const double moment : kMoments) {
                for (; at < moment - 1e-6; at += 1.0 / 60) {
                    engine->Frame(1.0 / 60);
                }
                auto frame = engine->System<ScreenCapture>()->LastFrame();
                EXPECT_TRUE(frame.has_value());
                frames.push_back(frame ? *frame : FrameImage{});
            }
        }
        ResetGameStatics();
        return frames;
    }
};

// The sunburst is large in a large window and turns slowly: it is drawn from turned copies made
// every few degrees at every window size, which look as the sunburst turned as it is drawn (at
// the copies' angles: in between, a copy is up to half a step off).
TEST_P(TurnedCopyFrameTest, TheSunburstLooksAsTurnedAsDrawn) {
    const std::vector<FrameImage> copies = PlayBonusGame(GetParam(), false);
    const std::vector<FrameImage> turned = PlayBonusGame(GetParam(), true);
    ASSERT_EQ(copies.size(), kMoments.size());
    ASSERT_EQ(turned.size(), kMoments.size());
    bool copied = false;
    for (std::size_t i = 0; i < kMoments.size(); ++i) {
        SCOPED_TRACE("at " + std::to_string(kMoments[i]) + " s");
        ASSERT_EQ(copies[i].rgba.size(), turned[i].rgba.size());
        ASSERT_FALSE(copies[i].rgba.empty());
        const Difference difference = Compare(copies[i].rgba.data(), turned[i].rgba.data(),
                                              copies[i].width * copies[i].height);
        // A copy lies on whole pixels, the sunburst turned as drawn where its centre falls:
        // the sharp edges of its rays differ by up to half a pixel.
        EXPECT_LE(difference.mean, 1.0) << difference.Text();
        EXPECT_LE(difference.shareOver16, 0.01) << difference.Text();
        copied = copied || difference.largest > 0;
    }
    EXPECT_TRUE(copied) << "the sunburst was turned as drawn both times";
}

INSTANTIATE_TEST_SUITE_P(Windows, TurnedCopyFrameTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{2400, 1080},
                                           WindowSize{1024, 768}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

}  // namespace
