#include <numeric>

#include "platform/render/ParticleEffect.h"
#include "tests/scenes/RevealFixture.h"

using platform::BoxCollider;
using platform::ParticleEffect;
using platform::SceneObject;
using platform::Vec3;

namespace {

const char* const kButtons[] = {"GameCanvas/FamilyButtons/PlainButton",
                                "GameCanvas/FamilyButtons/WrappersButton",
                                "GameCanvas/FamilyButtons/CharactersButton"};

class RevealTimelineTest : public RevealTest {
protected:
    void SetUp() override { StartPlaying(); }

    ParticleEffect& Fireworks() { return *game.Find("Fireworks").Get<ParticleEffect>(); }
    void ExpectButtonsShown(bool shown) {
        for (const char* button : kButtons) {
            EXPECT_EQ(game.Find(button).IsShown(), shown) << button;
        }
    }
};

// What the child sees and hears at each moment of a reveal, from the fourth tap until the
// carousel is idle again with the opened egg back whole in the left slot.
TEST_F(RevealTimelineTest, FromTheFourthTapToTheFreshEgg) {
    Controller& c = Ctl();
    SceneObject& egg = Role(1);
    SceneObject& right = Role(4);
    const std::string tapSound = TapSound(egg);
    const double tap = OpenFrontEgg();

    // 0 s: the toy's picture, four sounds together, everything else gone, the toy growing.
    const int toy = ShownToy(egg);
    ASSERT_GE(toy, 0) << "the egg shows a toy of the bag";
    EXPECT_TRUE(Flags(egg).unwrapped);
    EXPECT_EQ(Flags(egg).clickCounter, 0);
    EXPECT_FALSE(c.enableRotation);
    EXPECT_TRUE(egg.IsShown());
    for (int role = 2; role <= 4; ++role) {
        EXPECT_FALSE(Role(role).IsShown()) << role;
        EXPECT_FALSE(Flags(Role(role)).leftEgg || Flags(Role(role)).rightEgg) << role;
    }
    ExpectButtonsShown(false);
    EXPECT_FALSE(Fireworks().IsEmitting());

    // One frame later: the fireworks.
    game.Frame();
    EXPECT_TRUE(Fireworks().IsEmitting());
    RunTo(tap + 0.5 + kFrame / 2);
    ExpectNear(egg.LocalScale(), ClickMe::kToyScale, "the toy's scale");
    ExpectNear(egg.Position(), ClickMe::kToyPosition, "the toy's place");
    RunTo(tap + kFrame + 2.5 + kFrame / 2);
    EXPECT_FALSE(Fireworks().IsEmitting());

    // 3 s: the toy takes no more taps.
    RunTo(tap + 3 - kFrame / 2);
    EXPECT_TRUE(egg.Get<BoxCollider>()->Enabled());
    RunTo(tap + 3 + kFrame / 2);
    EXPECT_FALSE(egg.Get<BoxCollider>()->Enabled());

    // 4 s: the flight to the shelf: smaller, turning and further up right on every frame,
    // undisturbed when the others pop back.
    RunTo(tap + 4 - kFrame / 2);
    ExpectNear(egg.LocalScale(), ClickMe::kToyScale, "still shown");
    RunTo(tap + 4 + kFrame / 2);
    Vec3 last = egg.Position();
    float lastScale = egg.LocalScale().x;
    float lastRotation = egg.LocalRotation();
    auto flyUntil = [&](double until) {
        while (Now() + kFrame < tap + until + kFrame / 2) {
            game.Frame();
            EXPECT_GT(egg.Position().x, last.x) << Now() - tap;
            EXPECT_GT(egg.Position().y, last.y) << Now() - tap;
            EXPECT_LT(egg.LocalScale().x, lastScale) << Now() - tap;
            EXPECT_LT(egg.LocalRotation(), lastRotation) << Now() - tap;
            last = egg.Position();
            lastScale = egg.LocalScale().x;
            lastRotation = egg.LocalRotation();
        }
    };
    flyUntil(4.3 - kFrame);

    // 4.3 s: the others pop back and the carousel turns on without the opened egg.
    EXPECT_FALSE(right.IsShown());
    flyUntil(4.3);
    for (int role = 1; role <= 4; ++role) {
        EXPECT_TRUE(Role(role).IsShown()) << role;
    }
    ExpectButtonsShown(true);
    EXPECT_EQ(&Role(1), &right);
    EXPECT_EQ(&Role(2), &egg);
    EXPECT_FALSE(c.enableRotation) << "turning";
    EXPECT_TRUE(Flags(egg).unwrapped);
    flyUntil(4.8 - kFrame);
    EXPECT_GT(egg.Position().x, 6.5f) << "nearly at the shelf";

    // 4.8 s: the egg comes back whole from the family button.
    RunTo(tap + 4.8 + kFrame / 2);
    ExpectNear(egg.Position(), c.currentButtonPos, "at the family button");
    EXPECT_LT(egg.LocalScale().x, 0.1f);
    EXPECT_FALSE(Flags(egg).unwrapped);
    EXPECT_FALSE(Flags(egg).unwrappingStarted);
    EXPECT_EQ(Drawer(egg).GetSprite(), c.resourcesObj->LoadNextEggSprite(0, 0));
    EXPECT_FLOAT_EQ(egg.LocalRotation(), Flags(egg).initialRotation);
    EXPECT_TRUE(egg.Get<BoxCollider>()->Enabled());

    // 5.1 s: the carousel is idle again.
    RunTo(tap + 5.1 - kFrame / 2);
    EXPECT_FALSE(c.enableRotation);
    RunTo(tap + 5.1 + kFrame / 2);
    EXPECT_TRUE(c.enableRotation);
    RunTo(tap + 5.3 + kFrame / 2);
    ExpectNear(egg.Position(), Controller::pos_2, "the fresh egg in the left slot");
    ExpectNear(egg.LocalScale(), Controller::smallEggSize, "the fresh egg's size");
    EXPECT_TRUE(Flags(egg).leftEgg);
    ExpectSortingByRole();

    const std::vector<std::string> newEgg = {"new_egg_1", "new_egg_2", "new_egg_3"};
    auto heard = HeardSince(tap);
    ASSERT_EQ(heard.size(), 7u) << Listed(heard);
    const std::string freshEggSound = heard.back().sound;
    EXPECT_TRUE(freshEggSound.rfind("new_egg_", 0) == 0) << freshEggSound;
    ExpectHeard(heard, {{tapSound, 0},
                        {"egg_crack@" + egg.Path(), 0},
                        {"trinkets@GameController", 0},
                        {"surprise_wow@GameController", 0},
                        {"drag_whoosh@GameController", 4},
                        {"egg_shake@GameController", 4.6},
                        {freshEggSound, 4.8}});
    EXPECT_EQ(freshEggSound.substr(freshEggSound.find('@')), "@GameController");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The toy that comes out is counted once in the bag under its index and once in the
// collection under its number, index + 1; nothing is counted under 0.
TEST_F(RevealTimelineTest, TheToyIsCountedOnceInTheBagAndOnceInTheCollection) {
    SceneObject& egg = Role(1);
    for (int index = 0; index < ToyBag::GetToyMaxCount(); ++index) {
        ASSERT_EQ(ToyBag::GetToygetCount(index), 0);
    }
    ArrangeNextDraw(0, ToyBag::GetToyMaxCount(), 5);
    Flags(egg).OnTap();
    Flags(egg).OnTap();
    Flags(egg).OnTap();
    Flags(egg).OnTap();

    EXPECT_EQ(ShownToy(egg), 5);
    EXPECT_EQ(Flags(egg).toyNumber, 6);
    std::vector<std::int32_t> expected(ToyBag::GetToyMaxCount(), 0);
    expected[5] = 1;
    EXPECT_EQ(BagCounts(), expected);
    EXPECT_EQ(InCollection(6), 1);
    EXPECT_FALSE(Gallery::Collection().Contains(0));
    EXPECT_EQ(Gallery::Collection().Size(), 1u);

    // Nothing counts it again while it is shown, danced with and stored.
    for (int i = 0; i < 5; ++i) {
        RunTo(Now() + 0.5);
        Flags(egg).OnTap();
    }
    RunTo(Now() + 4);
    EXPECT_EQ(BagCounts(), expected);
    EXPECT_EQ(InCollection(6), 1);
}

// A shake still running on the front egg when the toy comes out, and one that starts while
// the toy is shown (as a turn's scheduled shake may), leave the toy where it is shown.
TEST_F(RevealTimelineTest, AShakeDoesNotPullTheToyBackToTheFrontSlot) {
    SceneObject& egg = Role(1);
    TapFront(3);
    // The same family again: the eggs refresh and the front one shakes for a second.
    const double change = Now();
    Ctl().ChangeEggs(StaticValues::eggsFolder);
    RunTo(change + 0.5);
    ASSERT_GT(Tweening(egg), 0) << "shaking";
    const double tap = TapFront(1);
    ASSERT_TRUE(Flags(egg).unwrapped);
    RunTo(tap + 1.5);
    ExpectNear(egg.Position(), ClickMe::kToyPosition, "after the running shake");

    Ctl().EggShake();
    RunTo(tap + 2.6);
    ExpectNear(egg.Position(), ClickMe::kToyPosition, "after a shake while shown");
    ExpectNear(egg.LocalScale(), ClickMe::kToyScale, "scale");
}

struct DanceCase {
    const char* name;
    double after;  // seconds after the fourth tap
    bool dances;
};

class DanceWindowTest : public RevealTimelineTest,
                        public ::testing::WithParamInterface<DanceCase> {};

// A finger on the toy makes it dance while it is shown, and does nothing once it is stored.
TEST_P(DanceWindowTest, ATapOnTheToy) {
    const DanceCase& c = GetParam();
    SceneObject& egg = Role(1);
    const double tap = OpenFrontEgg();
    // The finger goes down a frame before it lifts at the given time.
    RunTo(tap + c.after - 2 * kFrame);
    const double dance = TapEgg(egg);
    ASSERT_NEAR(dance - tap, c.after, kFrame);

    EXPECT_EQ(Tweening(egg) > 0, c.dances);
    RunTo(dance + 0.75);
    const auto heard = HeardSince(dance);
    std::size_t showcase = 0;
    for (const Heard& h : heard) {
        if (h.sound.rfind("showcase_", 0) == 0) {
            ++showcase;
            EXPECT_EQ(h.sound.substr(h.sound.find('@') + 1), egg.Path());
        }
    }
    EXPECT_EQ(showcase > 0, c.dances) << Listed(heard);
}

INSTANTIATE_TEST_SUITE_P(ShownOrStored, DanceWindowTest,
                         ::testing::Values(DanceCase{"At2_9DancesWhenNothingElseRuns", 2.9, true},
                                           DanceCase{"At3_1DoesNothing", 3.1, false}),
                         [](const auto& test) { return std::string(test.param.name); });

struct BonusCase {
    const char* name;
    bool qualifiedBeforeTheReveal;
};

class BonusHandOverTest : public RevealTimelineTest,
                          public ::testing::WithParamInterface<BonusCase> {};

// Once the play time has run out, the next stored toy leads to the bonus game 4.3 s after the
// fourth tap, the collection saved first, and the opened egg does not come back.
TEST_P(BonusHandOverTest, TheBonusGameLoadsAtFourPointThreeSeconds) {
    Controller& c = Ctl();
    SceneObject& egg = Role(1);
    TapFront(3);
    // The timer ticks once a second from the first frame.
    const double due = c.playTime;
    RunTo(GetParam().qualifiedBeforeTheReveal ? due + 0.5 : due - 2);
    ASSERT_EQ(c.bonusQualified, GetParam().qualifiedBeforeTheReveal);
    game.ClearRecord();
    const double tap = TapFront(1);
    const int toy = ShownToy(egg);
    ASSERT_GE(toy, 0);

    RunTo(tap + 4.3 - kFrame / 2);
    EXPECT_TRUE(c.bonusQualified);
    EXPECT_EQ(game->ActiveSceneName(), "gamescene");
    EXPECT_TRUE(SavesAndScenes().empty());
    game.Frame();
    EXPECT_EQ(SavesAndScenes(), (std::vector<std::string>{"save", "scene bonusscene"}));
    EXPECT_NEAR(game->GetRecorder().OfKind("scene").back().t - created, tap + 4.3, kFrame / 2);
    EXPECT_EQ(game->ActiveSceneName(), "bonusscene");
    EXPECT_EQ(InCollection(toy + 1), 1);

    // The game scene is gone and with it the rest of the reveal: no fresh egg, no error.
    RunTo(tap + 5.5);
    for (const Heard& h : HeardSince(tap)) {
        EXPECT_EQ(h.sound.rfind("new_egg_", 0), std::string::npos) << h.sound;
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(WhenTheTimerQualified, BonusHandOverTest,
                         ::testing::Values(BonusCase{"BeforeTheFourthTap", true},
                                           BonusCase{"WhileTheToyIsShown", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The whole loop with a finger: egg after egg is opened, each toy counted in the bag and in
// the collection under its own number, until the play time has run out and the next toy
// leads to the bonus game.
TEST_F(RevealTimelineTest, EggAfterEggUntilTheBonusGame) {
    Controller& c = Ctl();
    int reveals = 0;
    while (game->ActiveSceneName() == "gamescene" && reveals < 10) {
        ASSERT_TRUE(c.enableRotation);
        SceneObject& egg = Role(1);
        std::vector<std::int32_t> bag = BagCounts();
        for (int stage = 1; stage <= 3; ++stage) {
            TapEgg(egg);
            EXPECT_EQ(Drawer(egg).GetSprite(), c.resourcesObj->LoadNextEggSprite(0, stage));
        }
        const bool bonusDue = c.bonusQualified;
        const double tap = TapEgg(egg);
        ++reveals;
        const int toy = ShownToy(egg);
        ASSERT_GE(toy, 0);
        ++bag[toy];
        EXPECT_EQ(BagCounts(), bag);
        RunTo(tap + 4.3 + kFrame / 2);
        if (game->ActiveSceneName() != "gamescene") {
            break;
        }
        EXPECT_FALSE(bonusDue) << "the bonus game was due and did not come";
        RunTo(tap + 5.4);
        EXPECT_EQ(Drawer(egg).GetSprite(), c.resourcesObj->LoadNextEggSprite(0, 0));
        EXPECT_EQ(&Role(2), &egg);
    }
    EXPECT_EQ(game->ActiveSceneName(), "bonusscene");
    EXPECT_GE(reveals, 2) << "a play time of 10 s holds at least two reveals";

    const std::vector<std::int32_t> bag = BagCounts();
    EXPECT_EQ(std::accumulate(bag.begin(), bag.end(), 0), reveals);
    for (int index = 0; index < ToyBag::GetToyMaxCount(); ++index) {
        EXPECT_EQ(InCollection(index + 1), bag[index]) << "toy " << index + 1;
    }
    EXPECT_EQ(InCollection(0), 0);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
