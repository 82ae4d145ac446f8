#include <string>
#include <vector>

#include "ads/AdEmpty.h"
#include "tests/scenes/RevealFixture.h"

using platform::Input;
using platform::Key;
using platform::SceneObject;
using platform::Vec3;

namespace {

using Strings = std::vector<std::string>;

class PauseTest : public RevealTest {
protected:
    void SetUp() override { StartPlaying(); }
    SceneObject& Panel() { return game.Find("GameCanvas/PausePanel"); }
    void PressBack() {
        game->System<Input>()->QueueKey(Key::Escape);
        game.Frame();
    }
};

// A reveal paused half way stands still: the toy stays where it was, no sound comes, and the
// bonus game does not load under the panel however long it stays. Resuming plays the rest.
TEST_F(PauseTest, AToyRevealedUnderThePausePanelWaitsWhereItIs) {
    Ctl().bonusQualified = true;
    SceneObject& egg = Role(1);
    const double tap = OpenFrontEgg();
    RunTo(tap + 2);
    TapElement("GameCanvas/PauseButton");
    ASSERT_TRUE(Panel().IsShown());
    const Vec3 place = egg.Position();
    const Vec3 scale = egg.LocalScale();
    game.ClearRecord();

    game->RunFrames(60 * 20);
    ExpectNear(egg.Position(), place, "the paused toy's place");
    ExpectNear(egg.LocalScale(), scale, "the paused toy's scale");
    EXPECT_EQ(game->ActiveSceneName(), "gamescene");
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(SavesAndScenes().empty());

    TapElement("GameCanvas/PausePanel/ResumeButton");
    EXPECT_FALSE(Panel().IsShown());
    game->RunFor(3);
    EXPECT_EQ(SavesAndScenes(), (Strings{"save", "scene bonusscene"}));
}

// The play-time timer counts game time only: a pause adds nothing to it.
TEST_F(PauseTest, ThePlayTimeDoesNotRunUnderThePanel) {
    const std::int32_t before = Ctl().timeNo;
    Ctl().gamePause();
    game->RunFrames(60 * 30);
    EXPECT_EQ(Ctl().timeNo, before);
    EXPECT_FALSE(Ctl().bonusQualified);
}

// The rewarded-video flow sets the time scale back to 1 when the host answers; a game paused
// meanwhile stays paused until the child resumes it.
TEST_F(PauseTest, ARewardAnswerDoesNotResumeAPausedGame) {
    game->Time().gameTimeScale = 0;  // a rewarded video is playing
    Ctl().gamePause();
    game.Facade().ReceiveRewardFromAndroid("0");
    ASSERT_EQ(game->Time().gameTimeScale, 1.0f);
    const double before = game->Time().time;
    game->RunFrames(30);
    EXPECT_EQ(game->Time().time, before) << "game time stands still while paused";

    Ctl().gameResume();
    game->RunFrames(30);
    EXPECT_GT(game->Time().time, before);
}

TEST_F(PauseTest, TheBackKeyOpensAndClosesThePausePanel) {
    PressBack();
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_EQ(game.HostMethods(), Strings{"ADShowNative"});
    const double paused = game->Time().time;
    game->RunFrames(10);
    EXPECT_EQ(game->Time().time, paused);

    PressBack();
    EXPECT_FALSE(Panel().IsShown());
    game->RunFrames(10);
    EXPECT_GT(game->Time().time, paused);
}

// Leaving through the pause panel's buttons takes the pause away with the scene.
TEST_F(PauseTest, TheNextSceneRunsAfterLeavingFromThePausePanel) {
    TapElement("GameCanvas/PauseButton");
    TapElement("GameCanvas/PausePanel/ShelfButton");
    ASSERT_EQ(game->ActiveSceneName(), "shelfscene");
    const double left = game->Time().time;
    game->RunFrames(10);
    EXPECT_GT(game->Time().time, left);
}

}  // namespace
