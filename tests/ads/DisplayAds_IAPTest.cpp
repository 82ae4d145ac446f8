/*
 * Checks how DisplayAds_IAP picks a banner slot from the screen and its density, how it reads that
 * density from the Android host, and how its ad hooks act on game time. The slot choice is a plain
 * function and is tested from a table without an engine. The other tests call Start, which builds
 * an engine with a fake host and loads the launch scene carrying the behaviour. Its results are
 * static members, so they are read through the class and can outlast a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ads/DisplayAds_IAP.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

using platform::Engine;
using platform::RuntimePlatform;

namespace {

using Methods = std::vector<std::string>;

// ---- the slot table -------------------------------------------------------------------------

struct SlotCase {
    const char* name;
    // Multiplies the slot's width and height to give the pixels it needs on the screen.
    double density;
    int width;
    int height;
    // 0 stands both for the largest slot and for the case where none fits, so the number alone
    // does not tell them apart.
    std::int32_t slot;
};

class SlotSizeTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotSizeTest, TakesTheFirstSlotThatFitsTheScreenElseTheLargest) {
    const SlotCase& c = GetParam();
    // Width and height must both fit, and an exact fit counts. At density 3 on 1080 px, 728 x 3 =
    // 2184 and 468 x 3 = 1404 are too wide, while 320 x 3 = 960 fits, which gives slot 2.
    EXPECT_EQ(DisplayAds_IAP::OptimalSlotFor(c.density, c.width, c.height), c.slot);
}

// The rows at density 1 probe the edges: 728 x 90 fits exactly, 727 falls to the next slot, and a
// height of 59 rules out the 90 and 60 high slots however wide the screen is.
INSTANTIATE_TEST_SUITE_P(
    ScreensAndDensities, SlotSizeTest,
    ::testing::Values(
        // 1456 px of width do not fit; 936 x 120 do.
        SlotCase{"Portrait1080x1920Density2", 2, 1080, 1920, 1},
        SlotCase{"Portrait1080x1920Density3", 3, 1080, 1920, 2},
        // Even the smallest slot needs 1280 px: none fits, the number of the largest.
        SlotCase{"Portrait1080x1920Density4", 4, 1080, 1920, 0},
        SlotCase{"Landscape1920x1080Density2", 2, 1920, 1080, 0},
        SlotCase{"Desktop1280x720Density1", 1, 1280, 720, 0},
        SlotCase{"ExactWidthFits", 1, 728, 90, 0},
        SlotCase{"OnePixelNarrowerTakesTheNext", 1, 727, 90, 1},
        SlotCase{"TooLowForTheFirstTwo", 1, 1280, 59, 2},
        // 320 x 2.2f is 704.0000153 in double but rounds to 704 in float: it must not fit.
        SlotCase{"ProductsInDoublePrecision", static_cast<double>(2.2f), 704, 1000, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- the density read and the single behaviour ------------------------------------------------

// The launch scene (which carries the behaviour) on a device of the given kind and screen,
// with a fake host that reports a density, or none when `density` is none.
class DisplayAdsTest : public ::testing::Test {
protected:
    // The order matters: the behaviour reads the density while the launch scene creates it, so the
    // host and its field must be in place before the scene is loaded.
    void Start(RuntimePlatform platform, int width, int height, std::optional<float> density) {
        engine_.emplace(TestEngineOptions{.assets = "assets",
                                          .platform = platform,
                                          .screenWidth = width,
                                          .screenHeight = height});
        host_ = &(*engine_)->AddSystem<FakeJavaHost>(engine_->Get());
        host_->SetFloatField("density", density);
        (*engine_)->LoadSceneNow("PreInitializingScene");
    }
    Engine& Game() { return engine_->Get(); }
    FakeJavaHost& Host() { return *host_; }
    void Frame() { Game().Frame(1.0 / 60.0); }

    // Left empty until Start, because the platform and the screen size are known only there.
    std::optional<TestEngine> engine_;
    // Refers to a system added to engine_, so it is usable only after Start and while that engine
    // lives.
    FakeJavaHost* host_ = nullptr;
};

TEST_F(DisplayAdsTest, OnAndroidReadsTheDensityThroughTheHostActivityAndPicksTheSlot) {
    Start(RuntimePlatform::Android, 1080, 1920, 3.0f);
    EXPECT_EQ(DisplayAds_IAP::Density, 3.0f);
    EXPECT_EQ(DisplayAds_IAP::arrayIndex, 2);

    const auto& calls = Host().Calls();
    // The calls form a chain: the activity gives the window manager, that gives the display, and
    // the display fills in the metrics. The last call is found first and the two before it are
    // then checked by position.
    auto metrics = std::find_if(calls.begin(), calls.end(),
                                [](const auto& call) { return call.method == "getMetrics"; });
    ASSERT_NE(metrics, calls.end());
    EXPECT_EQ(metrics->objectArgClass, std::optional<std::string>("android.util.DisplayMetrics"));
    // Makes sure that two calls come before this one, or stepping back would leave the list.
    ASSERT_GE(metrics - calls.begin(), 2);
    EXPECT_EQ((metrics - 2)->method, "getWindowManager");
    EXPECT_EQ((metrics - 1)->method, "getDefaultDisplay");
    const auto& created = Host().CreatedObjects();
    // getMetrics writes into an object passed to it, so the caller has to create that object
    // first.
    EXPECT_NE(std::find(created.begin(), created.end(), "android.util.DisplayMetrics"),
              created.end());
    EXPECT_EQ(Host().HeldReferences(), 0);
    EXPECT_EQ(Host().BadReleases(), 0);
}

TEST_F(DisplayAdsTest, AFailedReadKeepsTheDefaultsAndReleasesEveryReference) {
    // With no density field the chain of calls still starts, so references are taken and have to
    // be released on the failing path as well.
    Start(RuntimePlatform::Android, 1080, 1920, std::nullopt);
    EXPECT_EQ(DisplayAds_IAP::Density, 1.0f);
    EXPECT_EQ(DisplayAds_IAP::arrayIndex, 0);
    EXPECT_EQ(Host().HeldReferences(), 0);
    EXPECT_EQ(Host().BadReleases(), 0);
}

TEST_F(DisplayAdsTest, OffAndroidTheHostIsNotAskedAndTheDefaultsStand) {
    // The host offers 3.0 here, so a density of 1 shows that the value was never fetched.
    Start(RuntimePlatform::Desktop, 1080, 1920, 3.0f);
    EXPECT_EQ(DisplayAds_IAP::Density, 1.0f);
    EXPECT_EQ(DisplayAds_IAP::arrayIndex, 0);
    const Methods methods = Host().Methods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "getMetrics"), 0);
    EXPECT_TRUE(Host().CreatedObjects().empty());
    EXPECT_EQ(DisplayAds_IAP::getOptimalSlotSize(), 0) << "1080 x 1920 at density 1";
}

TEST_F(DisplayAdsTest, GetOptimalSlotSizeReadsTheScreenAsItIsNow) {
    // At density 2 the widest slot needs 1456 px: too much for 1080, so slot 1, but within 1920
    // once the screen is turned, so slot 0.
    Start(RuntimePlatform::Android, 1080, 1920, 2.0f);
    EXPECT_EQ(DisplayAds_IAP::getOptimalSlotSize(), 1);
    Game().Device().screenWidth = 1920;
    Game().Device().screenHeight = 1080;
    EXPECT_EQ(DisplayAds_IAP::getOptimalSlotSize(), 0);
    EXPECT_EQ(DisplayAds_IAP::arrayIndex, 1) << "the slot is chosen once, at creation";
}

TEST_F(DisplayAdsTest, OneBehaviourLivesForTheRunAndACopyRemovesItsObject) {
    Start(RuntimePlatform::Android, 1080, 1920, 2.0f);
    DisplayAds_IAP* first = DisplayAds_IAP::instance.Get();
    ASSERT_NE(first, nullptr);
    // Each density read creates a metrics object, so this count reveals whether a later copy has
    // read again.
    const std::size_t readsBefore = Host().CreatedObjects().size();

    Game().LoadSceneNow("gamescene");
    // Coming back to the launch scene brings a second behaviour, which must remove itself without
    // replacing the first or touching the host.
    Game().LoadSceneNow("PreInitializingScene");
    Frame();
    EXPECT_EQ(DisplayAds_IAP::instance.Get(), first);
    EXPECT_EQ(Game().FindAll<DisplayAds_IAP>(), std::vector<DisplayAds_IAP*>{first});
    EXPECT_EQ(Host().CreatedObjects().size(), readsBefore) << "the copy read nothing";
}

// ---- the interstitial hooks -------------------------------------------------------------------

TEST_F(DisplayAdsTest, GameTimeStandsStillWhileAnInterstitialIsOpen) {
    Start(RuntimePlatform::Desktop, 1280, 720, std::nullopt);
    Frame();
    const double opened = Game().Time().time;
    DisplayAds_IAP::OnInterstitialOpened(nullptr, AdEventArgs{});
    EXPECT_EQ(Game().Time().gameTimeScale, 0.0f);
    // These frames would add about two seconds if the scale were not 0.
    Game().RunFrames(120);
    EXPECT_EQ(Game().Time().time, opened) << "no game time passes while it is open";
    const auto lines = Game().GetRecorder().Texts("log", "text");
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "Interstitial opened: game time scale set to 0"),
        lines.end());

    DisplayAds_IAP::OnInterstitialClosed(nullptr, AdEventArgs{});
    EXPECT_EQ(Game().Time().gameTimeScale, 1.0f);
    Game().RunFrames(60);
    // 60 frames of 1/60 s add up to one second; the tolerance absorbs rounding in the sum.
    EXPECT_NEAR(Game().Time().time - opened, 1.0, 1e-6) << "game time runs again";
}

TEST_F(DisplayAdsTest, DisplayInterstitialOnlyWritesItsLine) {
    Start(RuntimePlatform::Android, 1080, 1920, 2.0f);
    Game().GetRecorder().Clear();
    // Trying both scales matters: with 1 alone, a call that wrongly set the scale to 1 would go
    // unnoticed, and with 0 alone, one that set it to 0.
    for (const float scale : {1.0f, 0.0f}) {
        Game().Time().gameTimeScale = scale;
        DisplayAds_IAP::DisplayInterstitial();
        EXPECT_EQ(Game().Time().gameTimeScale, scale);
    }
    EXPECT_EQ(Game().GetRecorder().Texts("log", "text"),
              (Methods{"INTERSTITIAL DISPLAYED", "INTERSTITIAL DISPLAYED"}));
    // These are the values left by Start at density 2, so the call has not triggered a new read or
    // choice.
    EXPECT_EQ(DisplayAds_IAP::Density, 2.0f);
    EXPECT_EQ(DisplayAds_IAP::arrayIndex, 1);
    EXPECT_FALSE(DisplayAds_IAP::admobBannerReady);
    EXPECT_TRUE(Game().GetRecorder().OfKind("host").empty());
}

TEST_F(DisplayAdsTest, TheBannerHookMarksTheBannerReady) {
    Start(RuntimePlatform::Desktop, 1280, 720, std::nullopt);
    // The hook is called on the instance, which the launch scene must have created, but the flag
    // it sets is static.
    DisplayAds_IAP::instance->AdmobBannerAdLoaded(nullptr, AdEventArgs{});
    EXPECT_TRUE(DisplayAds_IAP::admobBannerReady);
}

}  // namespace
