/*
 * Tests the chest's rules step by step: how taps fill the bar, when the chest opens, when a video
 * is asked for and what the reward does. ChestGame loads the chest scene, registers a counting
 * reward and offers taps and steps of one fixed length, so results can be given as exact counts. A
 * tap raises fillAmountTarget, the drawn bar follows it over later steps, and the bar decides the
 * shaking speed, the video request and the opening. The tests therefore step on after tapping
 * before they look at the outcome. Host messages and calls go through the fake Java host where the
 * case needs ads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ADButton.h"
#include "ads/module/AdModuleManager.h"
#include "ads/module/ChestPanel.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ads/module/AdTestScene.h"

using platform::AnimationPlayer;
using platform::Image;
using platform::Ref;
using platform::RuntimePlatform;
using platform::Text;

namespace {

using Brek::AdModule::AdModuleManager;
using Brek::AdModule::ChestPanel;
using Lines = std::vector<std::string>;

const std::string kPanel = "ChestModule/Canvas/ChestPanel_H";
// Built from kPanel, which must stay above it: constants in one file are initialised in the order
// they are written.
const std::string kTapButton = kPanel + "/TapButton";

// One physics step per frame, so a test can count steps by frames.
constexpr double kStepFrame = 0.02;

// The chest scene after its first frame, with a reward that counts its runs.
class ChestGame : public AdTestScene {
public:
    // The reward captures this, so the fixture must stay where it was built for as long as the
    // scene can run the reward.
    explicit ChestGame(const AdTestOptions& options = {}) : AdTestScene(options) {
        if (options.javaHost) {
            // The field has to be in place before the scene loads, so that whatever reads it at
            // the start finds false instead of a failed read.
            Host().SetBoolField("EnableAD", false);
        }
        Load("chest");
        Frame();
        Manager().AddChestPanelReward([this] { ++rewards; }, "恭喜你解锁新卡包");
    }

    AdModuleManager& Manager() { return Get<AdModuleManager>("ChestModule"); }
    ChestPanel& Panel() { return Get<ChestPanel>(kPanel); }
    // The bar as drawn, which lags behind Panel().fillAmountTarget while it climbs.
    float Fill() { return Get<Image>(kPanel + "/Bar").FillAmount(); }
    void Step(int frames = 1) { (*this)->RunFrames(frames, kStepFrame); }
    // Taps the chest button once a frame, as a child tapping quickly does.
    void Taps(int count) {
        // One step after each click gives every tap its own frame; clicks without steps between
        // them would all fall into the same one.
        for (int i = 0; i < count; ++i) {
            Click(kTapButton);
            Step();
        }
    }
    // Steps until the chest opens; false if it does not within the given seconds.
    bool StepUntilOpen(double seconds) {
        // One second is 1 / 0.02 = 50 steps. The chest is checked before each step, so the method
        // returns without running past the opening, and the tests can time the tip from that
        // moment.
        for (int i = 0; i < static_cast<int>(seconds / kStepFrame); ++i) {
            if (Panel().chestIsOpen) {
                return true;
            }
            Step();
        }
        // Covers a chest that opened in the very last step.
        return Panel().chestIsOpen;
    }
    bool Shown(const std::string& path) { return Find(path).IsShown(); }

    int rewards = 0;
};

TEST(ChestPanelTest, WithoutAdsFortyQuickTapsOpenTheChestAndTheTipShowsTheReward) {
    ChestGame game;
    game.Manager().ShowChestPanel();
    game.Frame();
    game.ClearRecord();
    // Each tap is worth 0.025, so 40 × 0.025 = 1 fills the target exactly.
    game.Taps(40);
    EXPECT_NEAR(game.Panel().fillAmountTarget, 1.0f, 1e-5);
    ASSERT_TRUE(game.StepUntilOpen(1));

    EXPECT_EQ(game.rewards, 1);
    // With no ads the bar passes a quarter without asking: no flag set, no host call and no logged
    // request.
    EXPECT_FALSE(game.Panel().rewardVideoPlayed);
    EXPECT_EQ(game.HostMethods(), Lines{});
    EXPECT_EQ(game.CountLogged("ADShowReward:宝箱激励"), 0);
    // The shaking chest gives way to the open one, with sparkle.
    EXPECT_FALSE(game.Shown(kPanel + "/Chest"));
    EXPECT_TRUE(game.Shown(kPanel + "/OpenedChest"));
    EXPECT_TRUE(game.Shown(kPanel + "/Sparkle"));

    EXPECT_FALSE(game.Shown(kPanel + "/TipRewardPanel"));
    // Brackets the tip's delay between 0.45 and 0.55 seconds after the opening.
    game.RunFor(0.45);
    EXPECT_FALSE(game.Shown(kPanel + "/TipRewardPanel"));
    game.RunFor(0.1);
    EXPECT_TRUE(game.Shown(kPanel + "/TipRewardPanel"));
    EXPECT_EQ(game.Get<Text>(kPanel + "/TipRewardPanel/RewardText").Value(), "恭喜你解锁新卡包");
    // The chest stays open and the bar stays full for two more seconds, and the reward must not
    // run a second time.
    game.RunFor(2);
    EXPECT_EQ(game.rewards, 1);

    game.Click(kPanel + "/TipRewardPanel/OkButton");
    EXPECT_FALSE(game.Find(kPanel + "/TipRewardPanel").IsShownSelf());
    EXPECT_FALSE(game.Find(kPanel).IsShownSelf());
}

TEST(ChestPanelTest, ThirtyNineTapsLeaveTheBarShortOfOpeningUntilTheFortieth) {
    ChestGame game;
    game.Manager().ShowChestPanel();
    game.Frame();
    game.Taps(39);
    // 39 × 0.025 = 0.975, one tap short of full.
    EXPECT_NEAR(game.Panel().fillAmountTarget, 0.975f, 1e-5);
    EXPECT_FALSE(game.StepUntilOpen(3));
    EXPECT_LT(game.Fill(), 0.99f);
    EXPECT_EQ(game.rewards, 0);
    // Left alone, the target sinks by a hundredth a second.
    EXPECT_NEAR(game.Panel().fillAmountTarget, 0.975f - 0.01f * (3 - 0.3f), 2e-3);

    // By now the target has sunk to about 0.975 - 0.027 = 0.948. One tap would bring it to 0.973
    // only, while two bring it to about 0.998, which is enough to open the chest.
    game.Taps(2);
    EXPECT_TRUE(game.StepUntilOpen(1));
    EXPECT_EQ(game.rewards, 1);
}

struct SpeedCase {
    float fill;
    float speed;
};

// The bounds belong to the upper quarter: 0.2499 still gives 1, while 0.25 gives 1.5. A full bar
// stays in the last quarter with 2.5.
class ChestSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ChestSpeedTest, TheChestShakesFasterInEachQuarter) {
    EXPECT_FLOAT_EQ(ChestPanel::AnimationSpeedFor(GetParam().fill), GetParam().speed);
}

INSTANTIATE_TEST_SUITE_P(Quarters, ChestSpeedTest,
                         ::testing::Values(SpeedCase{0, 1}, SpeedCase{0.2499f, 1},
                                           SpeedCase{0.25f, 1.5f}, SpeedCase{0.4999f, 1.5f},
                                           SpeedCase{0.5f, 2}, SpeedCase{0.7499f, 2},
                                           SpeedCase{0.75f, 2.5f}, SpeedCase{1, 2.5f}));

TEST(ChestPanelTest, TheAnimationFollowsTheBar) {
    ChestGame game;
    game.Manager().ShowChestPanel();
    game.Frame();
    AnimationPlayer& chest = game.Get<AnimationPlayer>(kPanel + "/Chest");
    EXPECT_FLOAT_EQ(chest.Speed(), 1);
    // 24 × 0.025 = 0.6, and the twenty further steps let the bar catch up. That lies in the third
    // quarter, so the speed should be 2, above the 1.5 checked below.
    game.Taps(24);
    game.Step(20);
    EXPECT_FLOAT_EQ(chest.Speed(), ChestPanel::AnimationSpeedFor(game.Fill()));
    EXPECT_GT(chest.Speed(), 1.5f);
}

// ---- the rewarded video ---------------------------------------------------------------------

// On Android with the host's ads on: the facade's AdTag set by the host, EnableAD true.
class ChestVideoTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ChestVideoTest, AtAQuarterTheChestAsksOnceAndAnyAnswerFillsTheBar) {
    ChestGame game({.platform = RuntimePlatform::Android});
    // Two switches must both be on before a video is asked for: EnableAD in the manager, which the
    // fixture started as false, and the ad tag in the facade. The frame after them lets the
    // messages take effect before the check.
    game.Host().Deliver(AdModuleManager::kHostObjectName, "SetEnableAD", "true");
    game.Host().Deliver("AdEmpty", "SetAdTagToTrue");
    game.Frame();
    ASSERT_TRUE(game.Manager().EnableAD);
    game.Manager().ShowChestPanel();
    game.Frame();
    game.ClearRecord();

    // Up to a quarter the host must hear nothing; the loop ends on the first step that brings the
    // drawn bar there.
    while (game.Fill() < 0.25f) {
        EXPECT_EQ(game.HostMethods(), Lines{});
        game.Taps(1);
    }
    // The flag is set with the request and does not wait for the host's answer.
    EXPECT_TRUE(game.Panel().rewardVideoPlayed);
    // Thirty steps with the bar past a quarter and no answer must neither repeat the request nor
    // open the chest.
    game.Step(30);
    ASSERT_EQ(game.Host().Calls().size(), 1u);
    EXPECT_EQ(game.Host().Calls()[0],
              (FakeJavaHost::MethodCall{"ADShowReward", std::string("宝箱激励")}));
    EXPECT_EQ(game.Facade().RewardVideoEndCallback.size(), 1u);
    EXPECT_FALSE(game.Panel().chestIsOpen);

    // Runs once with "Reward" and once with "fail": either answer ends the wait and fills the
    // target, so a failed video does not cost the child the chest.
    game.Host().Deliver("AdEmpty", "ReceiveRewardFromAndroid", GetParam());
    game.Step();
    EXPECT_NEAR(game.Panel().fillAmountTarget, 1.0f, 1e-3);
    EXPECT_TRUE(game.StepUntilOpen(1));
    EXPECT_EQ(game.rewards, 1);
    // Still the single call from before: the way from a quarter to full asks for no second video.
    EXPECT_EQ(game.Host().Calls().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ChestVideoTest, ::testing::Values("Reward", "fail"));

TEST(ChestPanelTest, EveryShowingAsksAgainWithOneEndCallbackForThePanel) {
    ChestGame game({.platform = RuntimePlatform::WindowsEditor});
    game.Manager().debugAdTag = true;
    for (int showing = 0; showing < 3; ++showing) {
        game.Manager().ShowChestPanel();
        game.Frame();
        // Each showing must start afresh, whatever the previous one left: empty bar, closed chest,
        // shaking picture.
        EXPECT_FLOAT_EQ(game.Fill(), 0);
        EXPECT_FALSE(game.Panel().chestIsOpen);
        EXPECT_TRUE(game.Shown(kPanel + "/Chest"));
        EXPECT_FALSE(game.Shown(kPanel + "/OpenedChest"));
        // In the editor the chest asks at once; the facade without ads answers in the call.
        game.Taps(16);
        game.Step(10);
        EXPECT_TRUE(game.Panel().rewardVideoPlayed);
        EXPECT_TRUE(game.StepUntilOpen(1));
        // Stays at one over all three showings; a callback added at each showing would make it
        // grow.
        EXPECT_EQ(game.Facade().RewardVideoEndCallback.size(), 1u);
        // Longer than the tip's delay, so the panel is closed with its tip already out.
        game.RunFor(0.6);
        game.Panel().ClosePanel();
    }
    // The reward survives being given: the one registered by the fixture runs again at each
    // showing.
    EXPECT_EQ(game.rewards, 3);
    EXPECT_EQ(game.CountLogged("ADShowReward:宝箱激励"), 3);
}

TEST(ChestPanelTest, WithAdsNotEnabledTheLineIsLoggedAtEveryStepFromAQuarterOn) {
    ChestGame game({.platform = RuntimePlatform::Android});
    game.Host().Deliver("AdEmpty", "SetAdTagToTrue");
    game.Frame();
    ASSERT_FALSE(game.Manager().EnableAD);
    game.Manager().ShowChestPanel();
    game.Frame();
    game.ClearRecord();

    // The count is checked before each tap, so a line logged below a quarter fails here.
    while (game.Fill() < 0.25f) {
        EXPECT_EQ(game.CountLogged("未启用广告 EnableAD:False"), 0);
        game.Taps(1);
    }
    EXPECT_EQ(game.CountLogged("未启用广告 EnableAD:False"), 1);
    game.Taps(10);
    game.Step(40);
    // One line from the step that reached a quarter, ten from the tapping steps and forty from the
    // idle ones: 1 + 10 + 40 = 51.
    EXPECT_EQ(game.CountLogged("未启用广告 EnableAD:False"), 51);
    EXPECT_FALSE(game.Panel().rewardVideoPlayed);
    EXPECT_EQ(game.HostMethods(), Lines{});
}

// ---- rewards --------------------------------------------------------------------------------

TEST(ChestPanelTest, TheButtonRewardUnlocksTheFirstShownButtonOnly) {
    ChestGame game;
    // A is first in the list but hidden, so the reward must pass over it and take B. C is shown
    // too and must stay locked, since one chest opens one lock.
    game.Find("Locks/A").Hide();
    game.Manager().AddChestPanelReward(
        std::vector<Ref<ADButton>>{&game.Get<ADButton>("Locks/A"), &game.Get<ADButton>("Locks/B"),
                                   &game.Get<ADButton>("Locks/C")},
        "恭喜你解锁新卡包");
    game.Manager().ShowChestPanel();
    game.Frame();
    game.Taps(40);
    ASSERT_TRUE(game.StepUntilOpen(1));

    EXPECT_EQ(game.Prefs().GetInt("pack_a"), 0);
    EXPECT_EQ(game.Prefs().GetInt("pack_b"), 1);
    EXPECT_EQ(game.Prefs().GetInt("pack_c"), 0);
    EXPECT_FALSE(game.Find("Locks/B").IsShownSelf());
    EXPECT_TRUE(game.Find("Locks/C").IsShownSelf());
}

TEST(ChestPanelTest, WithoutARewardTheChestStillOpensAndTheTipShows) {
    ChestGame game;
    // Takes away the reward and text that the fixture set. Opening must cope with a null action,
    // and an empty text must leave the label as it was.
    game.Panel().videoRewardAction = nullptr;
    game.Panel().rewardString.clear();
    game.Get<Text>(kPanel + "/TipRewardPanel/RewardText").SetValue("as authored");
    game.Manager().ShowChestPanel();
    game.Frame();
    game.Taps(40);
    ASSERT_TRUE(game.StepUntilOpen(1));
    game.RunFor(0.6);
    EXPECT_TRUE(game.Shown(kPanel + "/TipRewardPanel"));
    EXPECT_EQ(game.Get<Text>(kPanel + "/TipRewardPanel/RewardText").Value(), "as authored");
    EXPECT_EQ(game.Errors(), Lines{});
}

TEST(ChestPanelTest, APanelClosedBeforeItsTipComesStartsAfreshWhenShownAgain) {
    ChestGame game;
    game.Manager().ShowChestPanel();
    game.Frame();
    game.Taps(40);
    ASSERT_TRUE(game.StepUntilOpen(1));
    // Closes the panel in the half second between the opening and the tip. The wait that follows
    // is longer than that delay, so a tip still pending would show up.
    game.Panel().ClosePanel();
    game.RunFor(1);
    EXPECT_FALSE(game.Find(kPanel + "/TipRewardPanel").IsShownSelf());

    game.Manager().ShowChestPanel();
    // A full second again, this time with the panel shown, to catch a tip left over from the first
    // showing.
    game.RunFor(1);
    EXPECT_FALSE(game.Find(kPanel + "/TipRewardPanel").IsShownSelf());
    EXPECT_TRUE(game.Shown(kPanel + "/Chest"));
    EXPECT_FALSE(game.Panel().chestIsOpen);
    // The reward had already run at the opening, before the tip, so closing early loses nothing
    // and showing again gives nothing extra.
    EXPECT_EQ(game.rewards, 1);
}

}  // namespace
