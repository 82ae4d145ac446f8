/*
 * Drives the launch scene and the menu, store and game-over scripts through a hosted game. Tests
 * act by click, key press or direct call, then read the result from the active scene, the shown
 * state of dialogs, the engine's recorder or the calls that reached the host. A scene change asked
 * for by a button or menu method is checked after one more frame. Where start-up would leave
 * events of its own, the record is cleared before the action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdEmpty.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/GameOver.h"
#include "shell/MenuButtons.h"
#include "shell/PreInitializingSceneScript.h"
#include "tests/ads/HostedGame.h"

using platform::Canvas;
using platform::Image;
using platform::Input;
using platform::Key;
using platform::ObjectRef;
using platform::SceneObject;

namespace {

using Methods = std::vector<std::string>;

const char* const kQuitDialog = "MenuCanvas/QuitDialog";

// The key is only queued, and the frame that follows delivers it, so one call is one press
// together with the response to it.
void PressEscape(HostedGame& game) {
    game->System<Input>()->QueueKey(Key::Escape);
    game.Frame();
}

// Dereferences without a check, so it may be used only while a scene with the Launcher object and
// its menu is loaded, as it is right after a HostedGame is built.
MenuButtons& Menu(HostedGame& game) {
    return *game.Find("Launcher").Get<MenuButtons>();
}

TEST(LaunchSceneTest, IsTheFirstSceneAndCarriesTheMenuAndTheFacadeLayout) {
    HostedGame game;
    ASSERT_FALSE(game->SceneList().empty());
    EXPECT_EQ(game->SceneList().front(), "PreInitializingScene");
    EXPECT_NE(game.Find("Launcher").Get<PreInitializingSceneScript>(), nullptr);
    EXPECT_EQ(Menu(game).quitCanvas.Get(), &game.Find(kQuitDialog));
    EXPECT_FALSE(game.Find(kQuitDialog).IsShown());

    AdEmpty& facade = game.Facade();
    // Being kept alive is what lets the facade survive the scene change tested below.
    EXPECT_TRUE(facade.Object().IsKeptAlive());
    EXPECT_FALSE(facade.AdTag);
    for (const ObjectRef& panel : {facade.Loading1, facade.Loading2}) {
        ASSERT_TRUE(panel);
        EXPECT_NE(panel->Get<Image>(), nullptr);
        EXPECT_FALSE(panel->IsShown());
    }
    EXPECT_FALSE(facade.RewardDialog().IsShown());
    EXPECT_FALSE(facade.LoopDialog().IsShown());
    EXPECT_NE(&facade.DialogText(), nullptr);
    // The facade's canvas has to sort above the menu's, or its panels and dialogs would be drawn
    // behind the menu.
    EXPECT_GT(game.Find("AdEmpty/CustomCanvas").Get<Canvas>()->SortOrder(),
              game.Find("MenuCanvas").Get<Canvas>()->SortOrder());
}

TEST(LaunchSceneTest, PlayButtonLeadsToTheLoadingSceneAndAsksForANativeAd) {
    HostedGame game;
    game.Frame();
    // Drops the host calls made during start-up, so the list compared below holds only what the
    // click caused.
    game.ClearRecord();
    game.Click("MenuCanvas/PlayButton");
    // The native ad is asked for in the same frame, on every channel.
    EXPECT_EQ(game.HostMethods(), Methods{"ADShowNative"});
    // The click only requests the change: the old scene is still active here, and the new one is
    // there after the next frame.
    EXPECT_EQ(game->ActiveSceneName(), "PreInitializingScene");
    game.Frame();
    EXPECT_EQ(game->ActiveSceneName(), "InitializingScene");
    // The facade lives on in the next scene.
    ASSERT_TRUE(AdEmpty::Instance());
    // The lookup by name must give the very object that the facade had before, not a second one
    // made by the new scene.
    EXPECT_EQ(game->FindObject("AdEmpty"), &game.Facade().Object());
}

TEST(LaunchSceneTest, EscapeAndTheQuitButtonOpenTheQuitDialogAndYesQuits) {
    HostedGame game;
    game.Frame();
    SceneObject& dialog = game.Find(kQuitDialog);
    PressEscape(game);
    EXPECT_TRUE(dialog.IsShown());
    // The same key closes the dialog again, so Escape toggles and does not merely open.
    PressEscape(game);
    EXPECT_FALSE(dialog.IsShown());

    game.Click("MenuCanvas/QuitButton");
    EXPECT_TRUE(dialog.IsShown());
    game.Click(std::string(kQuitDialog) + "/Button_No");
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_FALSE(game->QuitRequested());

    game.Click("MenuCanvas/QuitButton");
    game.Click(std::string(kQuitDialog) + "/Button_Yes");
    EXPECT_TRUE(game->QuitRequested());
    // The request must also be recorded exactly once, which the flag alone would not show.
    EXPECT_EQ(game->GetRecorder().OfKind("quit").size(), 1u);
}

TEST(LaunchSceneTest, QuitGameEndsTheApp) {
    HostedGame game;
    game.Find("Launcher").Get<PreInitializingSceneScript>()->quitGame();
    EXPECT_TRUE(game->QuitRequested());
}

// Escape in other scenes, with a menu of its own there.
class EscapeTest : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

// Where Escape toggles, the hidden dialog is shown by the first press and hidden by the second. In
// the bonus game both presses leave it hidden.
TEST_P(EscapeTest, TogglesTheQuitDialogOutsideTheBonusGameOnly) {
    const auto& [scene, toggles] = GetParam();
    HostedGame game;
    game->LoadSceneNow(scene);
    SceneObject& dialog = game->CreateObject("QuitPanel");
    dialog.Hide();
    // The menu gets its dialog before the engine adopts the object, so the reference is already
    // there when the engine first runs the component.
    auto menu = std::make_unique<SceneObject>(*game, "Menu");
    menu->Add<MenuButtons>().quitCanvas = dialog;
    game->Adopt(std::move(menu));
    game.Frame();

    PressEscape(game);
    EXPECT_EQ(dialog.IsShown(), toggles);
    PressEscape(game);
    EXPECT_FALSE(dialog.IsShown());
    // Starting from a shown dialog tells "ignored" from "hides": a toggling scene closes it, while
    // the bonus game leaves it open, hence the negated expectation.
    dialog.Show();
    PressEscape(game);
    EXPECT_EQ(dialog.IsShown(), !toggles);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EscapeTest,
                         ::testing::Values(std::pair{"bonusscene", false},
                                           std::pair{"gamescene", true},
                                           // The shelf's back key is the shelf's own.
                                           std::pair{"PresentationDemo", true}),
                         [](const auto& test) { return std::string(test.param.first); });

class PlaySceneTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PlaySceneTest, OpensTheGameSceneWhateverTheCategory) {
    HostedGame game;
    Menu(game).LoadPlayScene(GetParam());
    game.Frame();
    EXPECT_EQ(game->ActiveSceneName(), "gamescene");
}

// These cases keep their default numbered names, because an empty or non-ASCII value could not
// serve as a test name.
INSTANTIATE_TEST_SUITE_P(Categories, PlaySceneTest, ::testing::Values("", "wrappers", "任何类别"));

TEST(MenuButtonsTest, LoadSceneOpensTheNamedScene) {
    HostedGame game;
    Menu(game).LoadScene("shelfscene");
    game.Frame();
    EXPECT_EQ(game->ActiveSceneName(), "shelfscene");
}

// ---- store pages ----------------------------------------------------------------------------

TEST(StoreTest, MoreGamesOpensThePublishersPage) {
    HostedGame game;
    Menu(game).LoadMoreGames();
    EXPECT_EQ(game->GetRecorder().Texts("url", "url"),
              Methods{"https://apps.example.com/store/apps/dev?id=SurpriseEggsStudio"});
}

class StorePageTest : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

// The id must stay one query value: letters, digits and the marks - _ . ~ pass unchanged, and the
// other characters tried here are percent-encoded byte by byte.
TEST_P(StorePageTest, OpensTheAppPageWithThePackageIdAsOneQueryValue) {
    const auto& [packageId, query] = GetParam();
    HostedGame game;
    Menu(game).OpenPlaystore(packageId);
    EXPECT_EQ(game->GetRecorder().Texts("url", "url"),
              Methods{"https://apps.example.com/store/apps/details?id=" + query});
}

// In x&id=evil#top the & becomes %26, the = %3D and the # %23, so the id can neither add a second
// parameter nor cut the address short. The last id is one character of three UTF-8 bytes, E8 9B
// 8B, and so gives three escapes.
INSTANTIATE_TEST_SUITE_P(
    PackageIds, StorePageTest,
    ::testing::Values(std::pair{std::string("com.example.eggs"), std::string("com.example.eggs")},
                      std::pair{std::string(""), std::string("")},
                      std::pair{std::string("A-Z_a.z~09"), std::string("A-Z_a.z~09")},
                      std::pair{std::string("x&id=evil#top"), std::string("x%26id%3Devil%23top")},
                      std::pair{std::string("a b/c?d"), std::string("a%20b%2Fc%3Fd")},
                      std::pair{std::string("蛋"), std::string("%E8%9B%8B")}));

// ---- game over ------------------------------------------------------------------------------

class GameOverTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(GameOverTest, EveryShowingLogsAndAsksForAnInterstitial) {
    const auto& [channel, method] = GetParam();
    HostedGame game(channel);
    auto panel = std::make_unique<SceneObject>(*game, "GameOverPanel");
    panel->Add<GameOver>();
    // Hidden before it is adopted, so that the two Show calls below are the only showings counted.
    panel->Hide();
    SceneObject& shown = game->Adopt(std::move(panel));
    game.ClearRecord();

    shown.Show();
    shown.Hide();
    shown.Show();
    const auto lines = game.LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "游戏结束"), 2);
    // One host call for each showing, in order; hiding the panel in between adds none.
    EXPECT_EQ(game.HostMethods(), (Methods{method, method}));
}

// The channel decides which host method answers the same event: VIVO gets ADShowChaPing and OPPO
// gets ADShowNative.
INSTANTIATE_TEST_SUITE_P(Channels, GameOverTest,
                         ::testing::Values(std::pair{"VIVO", "ADShowChaPing"},
                                           std::pair{"OPPO", "ADShowNative"}),
                         [](const auto& test) { return std::string(test.param.first); });

}  // namespace
