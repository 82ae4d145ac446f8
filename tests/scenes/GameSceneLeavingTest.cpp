#include <algorithm>

#include "platform/ui/Button.h"
#include "tests/scenes/GameSceneFixture.h"

using platform::SceneObject;

namespace {

using Strings = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

bool HasEntry(const Pairs& entries, std::int32_t toy, std::int32_t count) {
    return std::find(entries.begin(), entries.end(), std::make_pair(toy, count)) != entries.end();
}

struct LeaveCase {
    const char* operation;
    const char* scene;
};

class LeavingTest : public GameSceneTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void SetUp() override { StartPlaying(); }
};

// Every way out of the game scene writes the toys found so far before the next scene loads,
// so the game scene's next visit, which reads the file at its first frame, still has them.
TEST_P(LeavingTest, SavesTheCollectionBeforeTheNextSceneLoads) {
    Gallery::AddtoGallery(3);
    Ctl().Call(GetParam().operation);
    game.Frame();
    EXPECT_EQ(SavesAndScenes(), (Strings{"save", std::string("scene ") + GetParam().scene}));
    EXPECT_EQ(game->ActiveSceneName(), GetParam().scene);

    Gallery::ResetForTests();
    game->LoadSceneNow("gamescene");
    game.Frame();
    EXPECT_TRUE(HasEntry(Gallery::Collection().Entries(), 3, 1));
}

INSTANTIATE_TEST_SUITE_P(EachWayOut, LeavingTest,
                         ::testing::Values(LeaveCase{"DisplayBonus", "bonusscene"},
                                           LeaveCase{"backToMenu", "PreInitializingScene"},
                                           LeaveCase{"LoadShelfScene", "shelfscene"}),
                         [](const auto& test) { return std::string(test.param.operation); });

TEST_F(GameSceneTest, TheBonusGameStartsWithTheEggsHidden) {
    StartPlaying();
    Ctl().DisplayBonus();
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FALSE(Egg(n).IsShown()) << n;
    }
    EXPECT_EQ(game->ActiveSceneName(), "gamescene") << "the load comes at the end of the frame";
}

// The menu is reached through the pause panel, behind the facade's loading panel, with a
// native ad asked for on the way.
TEST_F(GameSceneTest, PauseThenMenuGoesBackToTheLaunchSceneBehindTheLoadingPanel) {
    StartPlaying();
    SceneObject& panel = game.Find("GameCanvas/PausePanel");
    TapElement("GameCanvas/PauseButton");
    EXPECT_TRUE(panel.IsShown());
    EXPECT_TRUE(game->Time().IsHeld(kPauseHold)) << "the pause panel stops game time";
    EXPECT_EQ(game.HostMethods(), Strings{"ADShowNative"});

    TapElement("GameCanvas/PausePanel/MenuButton");
    EXPECT_EQ(game->ActiveSceneName(), "PreInitializingScene");
    SceneObject& loading = game.Find("AdEmpty/CustomCanvas/Loading1");
    EXPECT_TRUE(loading.IsShown());
    EXPECT_EQ(game.HostMethods(), (Strings{"ADShowNative", "ADShowNative"}));
    EXPECT_EQ(Sounds(), (Strings{"button_click@GameController", "button_click@GameController"}));
    game->RunFor(3.1);
    EXPECT_FALSE(loading.IsShown());
}

TEST_F(GameSceneTest, ThePausePanelCatchesTapsUntilItIsResumed) {
    StartPlaying();
    Ctl().gamePause();
    TapEgg(Egg(4));
    game->RunFrames(60);  // game time stands still under the panel
    EXPECT_EQ(&Role(1), &Egg(1)) << "the egg behind the panel got the tap";

    TapElement("GameCanvas/PausePanel/ResumeButton");
    EXPECT_FALSE(game.Find("GameCanvas/PausePanel").IsShown());
    const double tap = TapEgg(Egg(4));
    RunTo(tap + 1.4);
    EXPECT_EQ(&Role(1), &Egg(4));
}

TEST_F(GameSceneTest, TheShelfButtonOfThePausePanelOpensTheShelf) {
    StartPlaying();
    Ctl().gamePause();
    TapElement("GameCanvas/PausePanel/ShelfButton");
    EXPECT_EQ(game->ActiveSceneName(), "shelfscene");
    EXPECT_EQ(SavesAndScenes(), (Strings{"save", "scene shelfscene"}));
}

// The scene can be left in the middle of a turn or a family change: its routines and scheduled
// shake go with it.
TEST_F(GameSceneTest, LeavingDuringATurnOrAChangeLeavesNothingBehind) {
    StartPlaying();
    TapEgg(Egg(4));
    Ctl().LoadShelfScene();
    game.Frame();
    game->LoadSceneNow("gamescene");
    game.Frame();
    game->RunFor(0.45);
    Ctl().ChangeEggs("plain");
    ASSERT_FALSE(Ctl().enableRotation);
    Ctl().LoadScene("bonusscene");
    game->RunFor(2);
    EXPECT_EQ(game->ActiveSceneName(), "bonusscene");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The shelf's back button leads back to the game.
class PlaceholderSceneTest : public GameSceneTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(PlaceholderSceneTest, ItsBackButtonReturnsToTheGame) {
    game->LoadSceneNow(GetParam());
    game.Frame();
    TapElement("Canvas/BackButton");
    EXPECT_EQ(game->ActiveSceneName(), "gamescene");
    EXPECT_NE(game->Find<Controller>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shelf, PlaceholderSceneTest, ::testing::Values("shelfscene"));

}  // namespace
