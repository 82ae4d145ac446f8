#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/module/ChestPanel.h"
#include "platform/input/Input.h"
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

struct Moment {
    double seconds;  // after the front egg's fourth tap
    bool still;      // every picture at its size for a while: no raster still to be made
};

// Moments of a reveal: the toy and its glow growing, shown still, and flying off to the shelf
// turning.
const std::vector<Moment> kMoments = {{0.15, false}, {2.0, true}, {4.1, false}};

// How a reveal is drawn: as the game draws it, with soft pictures rasterised at every drawn
// size, or with nothing of the frame kept from the frame before.
enum class Drawn { AsTheGameDoes, SoftInFull, KeepingNothing };

class SoftPictureTest : public ::testing::TestWithParam<WindowSize> {
protected:
    // Plays a reveal at the window size and returns its frames at kMoments, drawn as `drawn`
    // says.
    static std::vector<FrameImage> PlayReveal(WindowSize size, Drawn drawn) {
        ResetGameStatics();
        std::vector<FrameImage> frames;
        {
            TestEngine engine(TestEngineOptions{.assets = "assets",
                                                .drawHeadless = true,
                                                .screenWidth = size.width,
                                                .screenHeight = size.height});
            if (drawn == Drawn::SoftInFull) {
                engine->System<Renderer>()->RasteriseSoftPicturesInFull();
            } else if (drawn == Drawn::KeepingNothing) {
                engine->System<Renderer>()->KeepNoBackdrop();
            }
            engine->LoadSceneNow("PreInitializingScene");
            engine->LoadSceneNow("gamescene");
            auto play = [&](double seconds) {
                for (double t = 0; t < seconds - 1e-6; t += 1.0 / 60) {
                    engine->Frame(1.0 / 60);
                }
            };
            play(1.5);
            // The chest the first visit opens would cover the reveal.
            for (auto* panel : engine->FindAll<Brek::AdModule::ChestPanel>()) {
                panel->Object().Hide();
            }
            play(0.5);
            const platform::Vec2 centre{size.width / 2.0f, size.height / 2.0f};
            for (int tap = 0; tap < 4; ++tap) {
                engine->System<platform::Input>()->QueuePointer(true, centre);
                engine->Frame(1.0 / 60);
                engine->System<platform::Input>()->QueuePointer(false, centre);
                engine->Frame(1.0 / 60);
            }
            double at = 0;
            for (const Moment& moment : kMoments) {
                play(moment.seconds - at);
                at = moment.seconds;
                auto frame = engine->System<ScreenCapture>()->LastFrame();
                EXPECT_TRUE(frame.has_value());
                frames.push_back(frame ? *frame : FrameImage{});
            }
        }
        ResetGameStatics();
        return frames;
    }
};

TEST_P(SoftPictureTest, TheRevealLooksAsWithFullRasters) {
    const std::vector<FrameImage> soft = PlayReveal(GetParam(), Drawn::AsTheGameDoes);
    const std::vector<FrameImage> full = PlayReveal(GetParam(), Drawn::SoftInFull);
    ASSERT_EQ(soft.size(), kMoments.size());
    ASSERT_EQ(full.size(), kMoments.size());
    bool stretched = false;
    for (std::size_t i = 0; i < kMoments.size(); ++i) {
        SCOPED_TRACE("at " + std::to_string(kMoments[i].seconds) + " s");
        ASSERT_EQ(soft[i].rgba.size(), full[i].rgba.size());
        ASSERT_FALSE(soft[i].rgba.empty());
        const Difference difference =
            Compare(soft[i].rgba.data(), full[i].rgba.data(), soft[i].width * soft[i].height);
        // A glow stretched smoothly from a small raster is within a few levels of one
        // rasterised at its size. While pictures change size the two runs also draw other
        // pictures from rasters of other sizes (the frame's rasterising went elsewhere), which
        // differ at their edges.
        EXPECT_LE(difference.mean, 1.0) << difference.Text();
        EXPECT_LE(difference.shareOver16, 0.01) << difference.Text();
        if (kMoments[i].still) {
            EXPECT_LE(difference.largest, 8) << difference.Text();
        }
        stretched = stretched || difference.largest > 0;
    }
    EXPECT_TRUE(stretched) << "the glow was rasterised in full both times";
}

// The background and the glow lying still behind the toy are copied from pixels kept from an
// earlier frame: the reveal is the same, pixel for pixel, as when every frame draws them.
TEST_P(SoftPictureTest, TheRevealWithItsStillPicturesKeptIsTheRevealDrawnAnew) {
    const std::vector<FrameImage> kept = PlayReveal(GetParam(), Drawn::AsTheGameDoes);
    const std::vector<FrameImage> anew = PlayReveal(GetParam(), Drawn::KeepingNothing);
    ASSERT_EQ(kept.size(), kMoments.size());
    ASSERT_EQ(anew.size(), kMoments.size());
    for (std::size_t i = 0; i < kMoments.size(); ++i) {
        SCOPED_TRACE("at " + std::to_string(kMoments[i].seconds) + " s");
        ASSERT_FALSE(kept[i].rgba.empty());
        EXPECT_TRUE(kept[i].rgba == anew[i].rgba);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SoftPictureTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{2400, 1080},
                                           WindowSize{1024, 768}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

}  // namespace
