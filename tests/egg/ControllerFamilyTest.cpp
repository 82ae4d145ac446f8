/*
 * Checks how ChangeEggs switches the egg family. An accepted change stores the folder and clears
 * enableRotation at once, shrinks the eggs for 0.2 s, swaps their pictures, and has them grown
 * back with a shake sound by 0.4 s, when enableRotation is set again. That flag is shared with
 * turns and reveals, and a change asked for while it is false is dropped. The tests step simulated
 * time to these moments, and the last one goes through the buttons on screen.
 */
#include "egg/ResourceBank.h"
#include "platform/storage/Preferences.h"
#include "tests/scenes/GameSceneFixture.h"

using platform::BoxCollider;
using platform::Camera;
using platform::InterfaceSystem;
using platform::Preferences;
using platform::SpriteRef;
using platform::Vec3;

namespace {

using Strings = std::vector<std::string>;

// Ends in a slash so that a button's name can be appended directly.
const char* const kButtons = "GameCanvas/FamilyButtons/";

// The folder is both the value kept in eggsFolder and the start of the picture names; the button
// is the object's name below kButtons.
struct FamilyCase {
    const char* folder;
    const char* button;
};

class FamilyChangeTest : public GameSceneTest, public ::testing::WithParamInterface<FamilyCase> {
protected:
    void SetUp() override { StartPlaying(); }
};

TEST_P(FamilyChangeTest, RefreshesTheEggsAndMarksTheFamilysButton) {
    const FamilyCase& family = GetParam();
    Controller& c = Ctl();
    const double start = Now();
    c.ChangeEggs(family.folder);
    EXPECT_EQ(StaticValues::eggsFolder, family.folder);
    EXPECT_FALSE(c.enableRotation);

    // Just past the turning point: the new pictures are in place while the eggs are still almost
    // invisible, so the swap is not seen.
    RunTo(start + 0.2 + kFrame / 2);
    const SpriteRef whole = c.resourcesObj->LoadNextEggSprite(0, 0);
    EXPECT_EQ(whole->Name(), std::string("eggs/") + family.folder + "_0");
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Drawer(Egg(n)).GetSprite(), whole) << n;
        EXPECT_LT(Egg(n).LocalScale().x, 0.1f) << n;
    }
    // Silence here ties the shake to the regrowth, since it has been heard by 0.4 s.
    EXPECT_TRUE(Sounds().empty());

    RunTo(start + 0.4 + kFrame / 2);
    EXPECT_TRUE(c.enableRotation);
    EXPECT_EQ(Sounds(), Strings{"egg_shake@GameController"});
    for (int n = 1; n <= 4; ++n) {
        // Egg 1 is in front when play starts, so it alone returns to the big size.
        ExpectNear(Egg(n).LocalScale(), n == 1 ? Controller::bigEggSize : Controller::smallEggSize,
                   Egg(n).Name());
    }

    RunTo(start + 1 + kFrame / 2);
    for (const char* button : {"PlainButton", "WrappersButton", "CharactersButton"}) {
        const bool chosen = std::string(button) == family.button;
        ExpectNear(game.Find(std::string(kButtons) + button).LocalScale(),
                   chosen ? Vec3{1.3f, 1.3f, 1} : Vec3{0.9f, 0.9f, 1}, button);
    }
    // The button belongs to the interface while currentButtonPos is a world position, so its
    // screen centre goes through the main camera before the two are compared.
    const auto centre = game->System<InterfaceSystem>()->ScreenPointOfElement(
        game.Find(std::string(kButtons) + family.button));
    ASSERT_TRUE(centre.has_value());
    ExpectNear(c.currentButtonPos, Camera::Main(*game)->ScreenToWorld({centre->x, centre->y, 0}),
               "currentButtonPos");
}

INSTANTIATE_TEST_SUITE_P(EachFamily, FamilyChangeTest,
                         ::testing::Values(FamilyCase{"plain", "PlainButton"},
                                           FamilyCase{"wrappers", "WrappersButton"},
                                           FamilyCase{"characters", "CharactersButton"}),
                         [](const auto& test) { return std::string(test.param.folder); });

TEST_F(GameSceneTest, AChangeWhileBusyIsIgnored) {
    StartPlaying();
    Controller& c = Ctl();
    const std::string folder = StaticValues::eggsFolder;
    // Has to differ from the current folder, or a dropped change would look the same as an
    // accepted one.
    const std::string other = folder == "plain" ? "characters" : "plain";

    // During a turn.
    const double tap = TapEgg(Egg(4));
    c.ChangeEggs(other);
    EXPECT_EQ(StaticValues::eggsFolder, folder);
    // Just short of the turn's 0.8 s, so the controller still has to refuse.
    RunTo(tap + 0.79);
    c.ChangeEggs(other);
    EXPECT_EQ(StaticValues::eggsFolder, folder);
    RunTo(tap + 1.4);
    ExpectNear(Role(1).LocalScale(), Controller::bigEggSize, "front egg not refreshed");

    // While a toy is shown, the reveal holds the controller busy.
    c.enableRotation = false;
    // Clearing the flag by hand takes the place of a real reveal, so no egg has to be opened.
    c.ChangeEggs(other);
    RunTo(Now() + 0.5);
    EXPECT_EQ(StaticValues::eggsFolder, folder);
    EXPECT_EQ(TimesOf("egg_shake").size(), 1u) << "only the turn's shake";

    // The same call now goes through, which shows that the flag and not the folder caused the
    // refusals.
    c.enableRotation = true;
    c.ChangeEggs(other);
    EXPECT_EQ(StaticValues::eggsFolder, other);
}

// The picture's name stays the same, so only the shrinking and the sound reveal that the change
// ran.
TEST_F(GameSceneTest, TheSameFamilyAgainStillShrinksRefreshesAndShakes) {
    StartPlaying();
    const std::string folder = StaticValues::eggsFolder;
    const double start = Now();
    Ctl().ChangeEggs(folder);
    RunTo(start + 0.2 + kFrame / 2);
    EXPECT_LT(Egg(1).LocalScale().x, 0.1f);
    RunTo(start + 0.4 + kFrame / 2);
    ExpectNear(Egg(1).LocalScale(), Controller::bigEggSize, "front egg");
    EXPECT_EQ(Drawer(Egg(1)).GetSprite()->Name(), "eggs/" + folder + "_0");
    EXPECT_EQ(TimesOf("egg_shake").size(), 1u);
}

// A folder that names no family is stored all the same; the eggs come back without a picture.
TEST_F(GameSceneTest, AnUnknownFolderLeavesTheButtonsAndTheirPlaceAlone) {
    StartPlaying();
    Controller& c = Ctl();
    const Vec3 buttonPos = c.currentButtonPos;
    const Vec3 plainScale = game.Find(std::string(kButtons) + "PlainButton").LocalScale();
    // Only the capital letter sets this apart from a real family, so matching is case-sensitive.
    c.ChangeEggs("Plain");
    EXPECT_EQ(StaticValues::eggsFolder, "Plain");
    RunTo(Now() + 0.4 + kFrame);
    // The routine has to finish without a picture too; otherwise the flag would stay false and
    // later changes would be refused.
    EXPECT_TRUE(c.enableRotation);
    EXPECT_EQ(Drawer(Egg(1)).GetSprite(), nullptr);
    ExpectNear(c.currentButtonPos, buttonPos, "currentButtonPos");
    RunTo(Now() + 1);
    ExpectNear(game.Find(std::string(kButtons) + "PlainButton").LocalScale(), plainScale,
               "plain button");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Each refresh fits a new collider to the picture, switched on, so a tap finds the egg.
TEST_F(GameSceneTest, ARefreshGivesEveryEggANewColliderThatTakesTaps) {
    StartPlaying();
    // Kept only to compare addresses; the refresh replaces these colliders, so they must not be
    // read through afterwards.
    std::vector<const BoxCollider*> before;
    for (int n = 1; n <= 4; ++n) {
        before.push_back(Egg(n).Get<BoxCollider>());
    }
    Ctl().ChangeEggs("plain");
    RunTo(Now() + 0.4 + kFrame);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Exactly one means that the old collider went away instead of staying beside the new one.
        ASSERT_EQ(Egg(n).GetAll<BoxCollider>().size(), 1u);
        const BoxCollider& collider = *Egg(n).Get<BoxCollider>();
        EXPECT_NE(&collider, before[n - 1]);
        EXPECT_TRUE(collider.Enabled());
    }
    const double tap = TapEgg(Egg(2));
    RunTo(tap + 1.4);
    // Egg goes by fixed number and Role by place in the carousel, so this says that the tapped
    // side egg has come to the front.
    EXPECT_EQ(&Role(1), &Egg(2));
}

// The family buttons on screen: the free family changes on a tap, a locked one offers its
// unlock instead, and once unlocked it changes too.
TEST_F(GameSceneTest, FamilyButtonsChangeTheFamilyUnlessTheyAreLocked) {
    StartPlaying();
    Controller& c = Ctl();
    TapElement(std::string(kButtons) + "PlainButton");
    EXPECT_EQ(StaticValues::eggsFolder, "plain");
    EXPECT_EQ(Sounds(), Strings{"button_click@GameController"});
    // Lets the change finish, so that the next tap is held back by the lock and not by a busy
    // controller.
    RunTo(Now() + 1);
    ASSERT_TRUE(c.enableRotation);

    TapElement(std::string(kButtons) + "WrappersButton");
    EXPECT_EQ(StaticValues::eggsFolder, "plain");
    EXPECT_TRUE(c.enableRotation);
    // The click was recorded on the Lock child, so the button itself did not receive it.
    EXPECT_EQ(game->GetRecorder().OfKind("click").back().Text("button"),
              std::string(kButtons) + "WrappersButton/Lock");
    // Puts the unlock offer away before the button is tapped again.
    game.Find("AdEmpty/CustomCanvas/Panel/RewardDialog").Hide();

    Preferences::Current().SetInt("FamilyLock_wrappers", 1);
    // The lock's display follows the preference with the next frame, so one has to run before the
    // button can be tapped.
    game.Frame();
    EXPECT_FALSE(game.Find(std::string(kButtons) + "WrappersButton/Lock").IsShownSelf());
    TapElement(std::string(kButtons) + "WrappersButton");
    EXPECT_EQ(StaticValues::eggsFolder, "wrappers");
}

}  // namespace
