/*
 * Checks what the game scene settles at its creation, at its first frame and in the seconds after.
 * When a test body starts, the fixture has created the scene but the scene has not yet run a frame
 * of its own: values read at once show the work of creation, those read after game.Frame() that of
 * the first frame. Later moments are reached with RunTo, counted from the creation time. The
 * family differs between visits, so expected sprites and buttons are derived from
 * StaticValues::eggsFolder.
 */
#include <algorithm>

#include "egg/ResourceBank.h"
#include "platform/storage/Preferences.h"
#include "tests/scenes/GameSceneFixture.h"

using platform::BoxCollider;
using platform::Camera;
using platform::InterfaceSystem;
using platform::Preferences;
using platform::SceneObject;
using platform::SpriteRef;
using platform::Vec3;

namespace {

using Strings = std::vector<std::string>;

TEST_F(GameSceneTest, CreationDrawsTheBackgroundTheFamilyAndThePlayTime) {
    Controller& c = Ctl();
    const Strings families{"wrappers", "characters", "plain"};
    EXPECT_NE(std::find(families.begin(), families.end(), StaticValues::eggsFolder), families.end())
        << StaticValues::eggsFolder;
    EXPECT_GE(c.playTime, 10);
    EXPECT_LE(c.playTime, 19);
    EXPECT_EQ(StaticValues::playTime, c.playTime);
    EXPECT_EQ(c.timeNo, 0);
    EXPECT_FALSE(c.bonusQualified);

    const auto& backgrounds = c.resourcesObj->backGrounds;
    const SpriteRef shown = Drawer(game.Find("Background")).GetSprite();
    EXPECT_NE(std::find(backgrounds.begin(), backgrounds.end(), shown), backgrounds.end());
}

// Every family, background and play time turns up over a few visits, and each visit draws anew.
TEST_F(GameSceneTest, EveryVisitDrawsAnew) {
    std::vector<std::string> folders;
    std::vector<std::string> backgrounds;
    std::vector<int> playTimes;
    // LoadSceneNow creates the scene at once and no frame runs in the loop, so the three values
    // are read as creation left them.
    for (int visit = 0; visit < 40; ++visit) {
        game->LoadSceneNow("gamescene");
        folders.push_back(StaticValues::eggsFolder);
        backgrounds.push_back(Drawer(game.Find("Background")).GetSprite()->Name());
        playTimes.push_back(Ctl().playTime);
    }
    for (const char* family : {"wrappers", "characters", "plain"}) {
        EXPECT_NE(std::find(folders.begin(), folders.end(), family), folders.end()) << family;
    }
    for (const char* picture :
         {"backgrounds/bg_meadow", "backgrounds/bg_sky", "backgrounds/bg_candy"}) {
        EXPECT_NE(std::find(backgrounds.begin(), backgrounds.end(), picture), backgrounds.end())
            << picture;
    }
    // Equality, not a bound: both ends of the range 10 to 19 have to turn up among the 40 visits.
    EXPECT_EQ(*std::min_element(playTimes.begin(), playTimes.end()), 10);
    EXPECT_EQ(*std::max_element(playTimes.begin(), playTimes.end()), 19);
}

TEST_F(GameSceneTest, TheEggsComeInWithTheFamilysWholeEggAndTheFrontOneShakes) {
    Controller& c = Ctl();
    const std::string folder = StaticValues::eggsFolder;
    EXPECT_FALSE(c.enableRotation);
    // Asks for a family other than the drawn one, since a wrongly accepted change to the same
    // family would not show.
    c.ChangeEggs(folder == "plain" ? "wrappers" : "plain");
    EXPECT_EQ(StaticValues::eggsFolder, folder) << "a change in the first 0.4 s is ignored";

    // The two stops bracket 0.4 s. With frames of 1/60 s, 0.39 stops after frame 23 (0.383 s) and
    // 0.41 after frame 24 (0.4 s), so rotation and the shake must both come with that one frame.
    RunTo(0.39);
    EXPECT_FALSE(c.enableRotation);
    EXPECT_TRUE(Sounds().empty());
    RunTo(0.41);
    EXPECT_TRUE(c.enableRotation);
    EXPECT_EQ(Sounds(), Strings{"egg_shake@GameController"});

    const SpriteRef whole = c.resourcesObj->LoadNextEggSprite(0, 0);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Name(), "eggs/" + folder + "_0");
    // No turn has happened yet, so egg n still has role n: 1 is big and in front, 2 is left, 4 is
    // right, and 3 at the back carries neither side flag.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Drawer(Egg(n)).GetSprite(), whole);
        ExpectNear(Egg(n).LocalScale(), n == 1 ? Controller::bigEggSize : Controller::smallEggSize,
                   "scale");
        ExpectNear(Egg(n).Position(), kSlots[n - 1], "place");
        EXPECT_EQ(Flags(Egg(n)).leftEgg, n == 2);
        EXPECT_EQ(Flags(Egg(n)).rightEgg, n == 4);
        EXPECT_EQ(Flags(Egg(n)).enableClick, n == 1);
        ASSERT_NE(Egg(n).Get<BoxCollider>(), nullptr);
        EXPECT_TRUE(Egg(n).Get<BoxCollider>()->Enabled());
    }
    ExpectSortingByRole();
    // Runs on past the chest panel's arrival, so that errors logged by it count too.
    RunTo(1.5);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Opening taps do not wait for the eggs to come in: enableClick is set at the first frame, while
// enableRotation stays false until 0.4 s.
TEST_F(GameSceneTest, TheFrontEggTakesOpeningTapsFromTheFirstFrame) {
    game.Frame();
    EXPECT_TRUE(Flags(Egg(1)).enableClick);
    for (int n = 2; n <= 4; ++n) {
        EXPECT_FALSE(Flags(Egg(n)).enableClick) << n;
    }
}

// The first sorting comes 0.1 s after the first frame; the routine's idle flag half a second
// after that finds the controller idle already.
TEST_F(GameSceneTest, FirstFrameSortsTheEggsAndOffersTheChestPanelASecondLater) {
    game.Frame();
    const double firstFrame = Now();
    // Spoils the sorting so that the routine's work can be seen: 7 is no role's child order, and
    // "default" is wrong for the three eggs behind the front one.
    for (int n = 1; n <= 4; ++n) {
        Drawer(Egg(n)).SetLayer("default");
        ChildDrawer(Egg(n)).SetOrder(7);
    }
    // Half a frame either side of the due time keeps rounding from deciding which frame is the
    // last. With frames of 1/60 s, 0.1 s is 6 frames: the stop at 5.5 runs 5 of them, the one at
    // 6.5 runs the sixth.
    RunTo(firstFrame + 0.1 - kFrame / 2);
    EXPECT_EQ(ChildDrawer(Egg(3)).Order(), 7);
    RunTo(firstFrame + 0.1 + kFrame / 2);
    ExpectSortingByRole();

    SceneObject& panel = game.Find("ChestModule/ChestCanvas/ChestPanel_H");
    RunTo(firstFrame + 1 - kFrame / 2);
    EXPECT_FALSE(panel.IsShown());
    RunTo(firstFrame + 1 + kFrame / 2);
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(panel.Get<Brek::AdModule::ChestPanel>()->rewardString, "恭喜你解锁新卡包");
}

// The chest's reward opens the first family that is still locked, for good.
TEST_F(GameSceneTest, TheChestRewardUnlocksTheFirstLockedFamily) {
    // StartPlaying lets the panel come up and hides it again. The reward action is then called
    // directly, so no video or answer from the host is involved.
    StartPlaying();
    auto& panel =
        *game.Find("ChestModule/ChestCanvas/ChestPanel_H").Get<Brek::AdModule::ChestPanel>();
    SceneObject& wrappersLock = game.Find("GameCanvas/FamilyButtons/WrappersButton/Lock");
    SceneObject& charactersLock = game.Find("GameCanvas/FamilyButtons/CharactersButton/Lock");
    ASSERT_TRUE(panel.videoRewardAction);
    panel.videoRewardAction();
    EXPECT_FALSE(wrappersLock.IsShownSelf());
    EXPECT_TRUE(charactersLock.IsShownSelf());

    // The next visit finds the family open.
    game->LoadSceneNow("gamescene");
    game.Frame();
    // The locks are looked up again because the references above belong to the scene that was
    // left.
    EXPECT_FALSE(game.Find("GameCanvas/FamilyButtons/WrappersButton/Lock").IsShownSelf());
    EXPECT_TRUE(game.Find("GameCanvas/FamilyButtons/CharactersButton/Lock").IsShownSelf());
}

// The collection is read from its file at the first frame of every visit.
TEST_F(GameSceneTest, FirstFrameReadsTheCollectionFromItsFile) {
    Gallery::AddtoGallery(5);
    Gallery::SaveGallery();
    // Empties the collection in memory but leaves the saved file, so toy 5 can come back only
    // through the first frame's read.
    Gallery::ResetForTests();
    EXPECT_EQ(Gallery::Collection().Entries().size(), 0u);
    game.Frame();
    const auto entries = Gallery::Collection().Entries();
    EXPECT_NE(std::find(entries.begin(), entries.end(), std::make_pair(5, 1)), entries.end());
}

// The interface is laid out only with the first frame, yet the fresh eggs must come from the
// button that is on screen from the start.
TEST_F(GameSceneTest, TheCurrentButtonPositionIsTheFamilyButtonsPlaceFromCreationOn) {
    const std::string button = StaticValues::eggsFolder == "plain"      ? "PlainButton"
                               : StaticValues::eggsFolder == "wrappers" ? "WrappersButton"
                                                                        : "CharactersButton";
    // Taken before the first frame. The interface can give the button's centre only after that
    // frame, so the expected place is worked out later and compared with this earlier value.
    const Vec3 atCreation = Ctl().currentButtonPos;
    game.Frame();
    const auto centre = game->System<InterfaceSystem>()->ScreenPointOfElement(
        game.Find("GameCanvas/FamilyButtons/" + button));
    ASSERT_TRUE(centre.has_value());
    const Vec3 expected = Camera::Main(*game)->ScreenToWorld({centre->x, centre->y, 0});
    ExpectNear(atCreation, expected, "at creation");
    EXPECT_LT(atCreation.y, -3) << "the buttons sit at the bottom of the screen";
}

}  // namespace

// The chest is offered on the first visit only, so a child coming back from the shelf or the
// menu is not met by it again (and not after a restart either).
TEST_F(GameSceneTest, TheChestIsOfferedOnTheFirstVisitOnly) {
    RunTo(1.5);
    EXPECT_TRUE(game.Find("ChestModule/ChestCanvas/ChestPanel_H").IsShown());
    EXPECT_EQ(Preferences::Current().GetInt("HasBeenShowChestPanel"), 1);
    game->LoadScene("PreInitializingScene");
    game.Frame();
    game->LoadScene("gamescene");
    game.Frame();
    // Restarts the fixture's clock for the second visit. Otherwise RunTo(3) would count from the
    // first creation and cover only about half of the three seconds meant here.
    created = game->Time().time;
    RunTo(3);
    EXPECT_FALSE(game.Find("ChestModule/ChestCanvas/ChestPanel_H").IsShown());
}
