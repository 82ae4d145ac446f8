#include <algorithm>

#include "tests/scenes/GameSceneFixture.h"

using platform::Engine;
using platform::RecordedEvent;

namespace {

constexpr const char* kRewardYes = "AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes";
constexpr int kFramesPerSecond = 60;

bool Warned(Engine& engine, const std::string& part) {
    for (const RecordedEvent& event : engine.GetRecorder().OfKind("log")) {
        if (event.Text("level") == "warning" &&
            event.Text("text").find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A host that shows ads but never answers a rewarded request.
class SilentHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Host().Deliver("AdEmpty", "SetAdTagToTrue");
        game.Frame();
        game.Facade().RewardVideoEndCallback.push_back([this] { ++ends; });
    }
    void RunRealSeconds(double seconds) {
        game->RunFrames(static_cast<int>(seconds * kFramesPerSecond));
    }

    HostedGame game;
    int granted = 0;
    int ends = 0;
};

TEST_F(SilentHostTest, AnUnansweredRequestGivesGameTimeBackAfterTheWaitAndCountsAsFailed) {
    game.Facade().ShowRewardPanel("", [this] { ++granted; });
    EXPECT_EQ(game.TimeScale(), 0);
    EXPECT_TRUE(game.Facade().AwaitsRewardAnswer());

    RunRealSeconds(AdEmpty::kRewardAnswerSeconds - 1);
    EXPECT_EQ(game.TimeScale(), 0) << "a video may take its time";
    EXPECT_EQ(ends, 0);

    RunRealSeconds(2);
    EXPECT_EQ(game.TimeScale(), 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(game.Facade().AwaitsRewardAnswer());
    EXPECT_TRUE(Warned(*game, "no answer to the rewarded request"));

    // The action is still pending: an answer that comes late grants it.
    game.Host().Deliver("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
    game.Frame();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(ends, 2);
}

TEST_F(SilentHostTest, AnAnswerInTimeEndsTheWaitForGood) {
    game.Facade().ShowRewardPanel("", [this] { ++granted; });
    RunRealSeconds(10);
    game.Host().Deliver("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
    game.Frame();
    // A second request, answered too: neither wait may fire afterwards.
    game.Facade().ShowRewardPanel("", [this] { ++granted; });
    RunRealSeconds(AdEmpty::kRewardAnswerSeconds - 20);
    game.Host().Deliver("AdEmpty", "ReceiveRewardFromAndroid", "fail");
    game.Frame();
    RunRealSeconds(AdEmpty::kRewardAnswerSeconds + 5);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(Warned(*game, "no answer to the rewarded request"));
}

// The child confirms a video, the host stays silent, the child leaves through the pause panel
// and the menu and plays again: the next visit must not stand still on the loading scene.
TEST_F(GameSceneTest, LeavingWhileAVideoGetsNoAnswerDoesNotStopTheNextVisit) {
    game.Host().Deliver("AdEmpty", "SetAdTagToTrue");
    StartPlaying();
    game.Facade().ShowRewardPanel("观看视频解锁", [] {});
    game.Click(kRewardYes);
    ASSERT_EQ(game->Time().gameTimeScale, 0);

    TapElement("GameCanvas/PauseButton");
    TapElement("GameCanvas/PausePanel/MenuButton");
    ASSERT_EQ(game->ActiveSceneName(), "PreInitializingScene");
    EXPECT_EQ(game->Time().gameTimeScale, 1) << "the menu starts with game time running";
    EXPECT_TRUE(Warned(*game, "game time was stopped as scene 'PreInitializingScene' started"));

    game->RunFrames(4 * kFramesPerSecond);  // the loading panel covers the menu for 3 s
    TapElement("MenuCanvas/PlayButton");
    for (int frame = 0; frame < 3 * kFramesPerSecond && game->ActiveSceneName() != "gamescene";
         ++frame) {
        game.Frame();
    }
    EXPECT_EQ(game->ActiveSceneName(), "gamescene");
}

}  // namespace
