#include "tests/scenes/GameSceneFixture.h"

namespace {

// The play-time timer ticks once a second of game time from the first frame.
class PlayTimeTest : public GameSceneTest {
protected:
    void SetUp() override {
        game.Frame();
        firstFrame = Now();
    }
    double firstFrame = 0;
};

TEST_F(PlayTimeTest, TheBonusGameBecomesDueAtThePlayTimeAndStaysDue) {
    Controller& c = Ctl();
    const int playTime = c.playTime;
    RunTo(firstFrame + playTime - 0.05);
    EXPECT_EQ(c.timeNo, playTime - 1);
    EXPECT_FALSE(c.bonusQualified);
    RunTo(firstFrame + playTime + 0.05);
    EXPECT_EQ(c.timeNo, playTime);
    EXPECT_TRUE(c.bonusQualified);
    RunTo(firstFrame + playTime + 5);
    EXPECT_EQ(c.timeNo, playTime) << "the timer stopped";
    EXPECT_TRUE(c.bonusQualified);
}

TEST_F(PlayTimeTest, TheTimerStandsStillWhileGameTimeIsStopped) {
    Controller& c = Ctl();
    RunTo(firstFrame + 2.5);
    EXPECT_EQ(c.timeNo, 2);
    game->Time().gameTimeScale = 0;
    game->RunFrames(60 * 30);
    EXPECT_EQ(c.timeNo, 2);
    EXPECT_FALSE(c.bonusQualified);
    game->Time().gameTimeScale = 1;
    // Game time went on from where it stood, so the tick is due at the same game time.
    RunTo(firstFrame + c.playTime + 0.05);
    EXPECT_EQ(c.timeNo, c.playTime);
    EXPECT_TRUE(c.bonusQualified);
}

}  // namespace
