/*
 * Checks what controller operations make the player hear and see in the game scene: sound clips,
 * the fireworks and confetti effects, and the hiding and return of eggs and family buttons. Play
 * is started first; then an operation is called by name, called directly or set off by a tap, game
 * time is stepped on, and the recorded sounds, effect states and scales are read back. Sounds are
 * compared as "clip@player" strings, so a sound check also pins the object that plays it.
 */
#include <set>

#include "platform/render/ParticleEffect.h"
#include "tests/scenes/GameSceneFixture.h"

using platform::OperationArg;
using platform::ParticleEffect;
using platform::Vec3;

namespace {

using Strings = std::vector<std::string>;

struct ClipCase {
    const char* operation;
    const char* arg;  // "" for none
    const char* clip;
};

class ClipPlayerTest : public GameSceneTest, public ::testing::WithParamInterface<ClipCase> {
protected:
    void SetUp() override { StartPlaying(); }
};

TEST_P(ClipPlayerTest, PlaysItsClipOnceOnTheControllersPlayer) {
    const ClipCase& c = GetParam();
    const std::string arg = c.arg;
    // An empty arg becomes a default OperationArg, not an empty string, so the operation is called
    // without an argument; only the "PlaySound" case passes one.
    Ctl().Call(c.operation, arg.empty() ? OperationArg{} : OperationArg{arg});
    // The whole list is compared, so a second play or any other sound fails the test too.
    EXPECT_EQ(Sounds(), Strings{std::string(c.clip) + "@GameController"});
}

INSTANTIATE_TEST_SUITE_P(EachMoment, ClipPlayerTest,
                         ::testing::Values(ClipCase{"PlayTriklesClip", "", "trinkets"},
                                           ClipCase{"PlaySurpriseVoiceClip", "", "surprise_wow"},
                                           ClipCase{"PlayDragClip", "", "drag_whoosh"},
                                           ClipCase{"PlaySound", "claps", "claps"}),
                         [](const auto& test) { return std::string(test.param.operation); });

TEST_F(GameSceneTest, ANewEggPlaysOneOfTheBanksNewEggClips) {
    StartPlaying();
    std::set<std::string> played;
    // The set drops repeats, so 40 plays must cover all three clips. If the clips are equally
    // likely, the chance of missing one is about 3 in 10 million.
    for (int i = 0; i < 40; ++i) {
        Ctl().PlayInstaClip();
    }
    for (const std::string& sound : Sounds()) {
        played.insert(sound);
    }
    EXPECT_EQ(played, (std::set<std::string>{"new_egg_1@GameController", "new_egg_2@GameController",
                                             "new_egg_3@GameController"}));
}

TEST_F(GameSceneTest, TheFireworksStartAFrameLaterAndStopEmittingAfterTwoAndAHalfSeconds) {
    StartPlaying();
    ParticleEffect& fireworks = *game.Find("Fireworks").Get<ParticleEffect>();
    EXPECT_FALSE(fireworks.IsPlaying());
    TapElement("GameCanvas/SparklesButton");
    const double start = Now();
    EXPECT_FALSE(fireworks.IsEmitting());
    game.Frame();
    EXPECT_TRUE(fireworks.IsEmitting());
    // The two checks bracket the stop: half a frame before 2.5 s the effect must still emit, and
    // one and a half frames after it must not.
    RunTo(start + 2.5 - kFrame / 2);
    EXPECT_TRUE(fireworks.IsEmitting());
    RunTo(start + 2.5 + 1.5 * kFrame);
    EXPECT_FALSE(fireworks.IsEmitting());
    EXPECT_TRUE(fireworks.IsPlaying()) << "the sparks out already run their course";
    EXPECT_EQ(Sounds().front(), "button_click@GameController");
}

TEST_F(GameSceneTest, TheParticleEffectStartsOverWhenAskedAgain) {
    StartPlaying();
    ParticleEffect& confetti = *game.Find("Confetti").Get<ParticleEffect>();
    RunTo(Now() + 4);
    // Without this precondition, the emission seen below could be left over from the first run and
    // would not prove a restart.
    ASSERT_FALSE(confetti.IsPlaying());
    Ctl().EnableParticleSystem();
    EXPECT_TRUE(confetti.IsEmitting());
    EXPECT_TRUE(game.Find("Confetti").IsShown());
}

TEST_F(GameSceneTest, HideAllKeepsOnlyTheOpenedEggAndShowAllPopsEverythingBack) {
    StartPlaying();
    Controller& c = Ctl();
    const std::vector<std::string> buttons{"GameCanvas/FamilyButtons/PlainButton",
                                           "GameCanvas/FamilyButtons/WrappersButton",
                                           "GameCanvas/FamilyButtons/CharactersButton"};
    std::vector<Vec3> buttonScales;
    for (const std::string& path : buttons) {
        buttonScales.push_back(game.Find(path).LocalScale());
    }

    c.HideAll(Egg(1));
    EXPECT_TRUE(Egg(1).IsShown());
    for (int n = 2; n <= 4; ++n) {
        EXPECT_FALSE(Egg(n).IsShown()) << n;
    }
    for (const std::string& path : buttons) {
        EXPECT_FALSE(game.Find(path).IsShown()) << path;
    }

    c.ShowAll();
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(Egg(n).IsShown()) << n;
        // ShowAll shows the eggs at once but at zero scale, so the growth checked below starts
        // from nothing.
        ExpectNear(Egg(n).LocalScale(), Vec3::Zero(), Egg(n).Name());
    }
    RunTo(Now() + 0.2 + kFrame / 2);
    for (int n = 1; n <= 4; ++n) {
        ExpectNear(Egg(n).LocalScale(), n == 1 ? Controller::bigEggSize : Controller::smallEggSize,
                   Egg(n).Name());
    }
    // This is 0.3 s after ShowAll: the eggs had their full size at 0.2 s, the buttons are back at
    // their recorded scales by now.
    RunTo(Now() + 0.1 + kFrame / 2);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(game.Find(buttons[i]).IsShown()) << buttons[i];
        ExpectNear(game.Find(buttons[i]).LocalScale(), buttonScales[i], buttons[i]);
    }
}

// A missing button ends the operation quietly: what came before it is done, what comes after
// it is not.
TEST_F(GameSceneTest, HideAllSwallowsAMissingButtonAndStopsThere) {
    StartPlaying();
    game->Destroy(game.Find("GameCanvas/FamilyButtons/PlainButton"));
    Ctl().HideAll(Egg(2));
    EXPECT_FALSE(Egg(1).IsShown());
    EXPECT_TRUE(Egg(2).IsShown());
    EXPECT_TRUE(game.Find("GameCanvas/FamilyButtons/CharactersButton").IsShown());
    Ctl().ShowAll();
    EXPECT_TRUE(Egg(1).IsShown());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
