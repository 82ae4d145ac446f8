#include <array>

#include "egg/ResourceBank.h"
#include "tests/scenes/GameSceneFixture.h"

using platform::SceneObject;
using platform::SpriteRef;
using platform::Vec3;

namespace {

using Strings = std::vector<std::string>;

struct TurnCase {
    const char* name;
    int tappedRole;  // 4: the right egg (turns leftwards), 2: the left egg (rightwards)
    // The role of Egg1 to Egg4 after one turn from the start.
    std::array<int, 4> roleAfter;
};

class CarouselTurnTest : public GameSceneTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    void SetUp() override { StartPlaying(); }

    // Every egg stands in the slot of its role, at the size of its role; while the front egg
    // still shakes, it may be off its slot by the shake's reach.
    void ExpectEggsInTheirRoles(bool frontShakes = false) {
        for (int role = 1; role <= 4; ++role) {
            SCOPED_TRACE("role " + std::to_string(role));
            if (role == 1 && frontShakes) {
                EXPECT_NEAR(Role(1).Position().x, Controller::pos_1.x, 0.2) << Role(1).Name();
                EXPECT_NEAR(Role(1).Position().y, Controller::pos_1.y, 0.1) << Role(1).Name();
            } else {
                ExpectNear(Role(role).Position(), kSlots[role - 1], Role(role).Name());
            }
            ExpectNear(Role(role).LocalScale(),
                       role == 1 ? Controller::bigEggSize : Controller::smallEggSize, "scale");
        }
    }
};

TEST_P(CarouselTurnTest, TheTappedEggComesToTheFrontAndTheOthersMoveOn) {
    const TurnCase& turn = GetParam();
    Controller& c = Ctl();
    SceneObject& oldBack = Role(3);
    SceneObject& arriving = Role(turn.tappedRole);
    // The tap count and picture belong to the egg, not to its slot.
    const SpriteRef stage2 = c.resourcesObj->LoadNextEggSprite(0, 2);
    Drawer(Role(1)).SetSprite(stage2);
    SceneObject& oldFront = Role(1);

    const double tap = TapEgg(arriving);

    // At once: the roles are reassigned, the new front egg takes opening taps, no side egg
    // answers, and the passing eggs are drawn over the others.
    EXPECT_FALSE(c.enableRotation);
    EXPECT_EQ(&Role(1), &arriving);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(&Role(turn.roleAfter[n - 1]), &Egg(n));
        EXPECT_EQ(Flags(Egg(n)).enableClick, &Egg(n) == &arriving);
        EXPECT_FALSE(Flags(Egg(n)).leftEgg);
        EXPECT_FALSE(Flags(Egg(n)).rightEgg);
    }
    EXPECT_EQ(Drawer(oldBack).Order(), 2);
    EXPECT_EQ(ChildDrawer(oldBack).Order(), 1);
    EXPECT_EQ(Drawer(arriving).Layer(), "default");
    EXPECT_EQ(ChildDrawer(arriving).Layer(), "default");

    RunTo(tap + 0.3 - kFrame / 2);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Drawer(oldBack).Order(), 2);
    RunTo(tap + 0.3 + kFrame / 2);
    EXPECT_EQ(Sounds(), Strings{"egg_shake@GameController"});
    ExpectSortingByRole();
    EXPECT_TRUE(Flags(Role(2)).leftEgg);
    EXPECT_TRUE(Flags(Role(4)).rightEgg);

    RunTo(tap + 0.8 - kFrame / 2);
    EXPECT_FALSE(c.enableRotation);
    RunTo(tap + 0.8 + kFrame / 2);
    EXPECT_TRUE(c.enableRotation);

    // The shake is over a second after it began; every egg rests in its new slot.
    RunTo(tap + 1.35);
    ExpectEggsInTheirRoles();
    EXPECT_EQ(Drawer(oldFront).GetSprite(), stage2);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_P(CarouselTurnTest, QuickTapsDuringATurnAreIgnored) {
    const TurnCase& turn = GetParam();
    Controller& c = Ctl();
    const Vec3 tappedSlot = kSlots[turn.tappedRole - 1];
    SceneObject& arriving = Role(turn.tappedRole);

    const double tap = TapWorld(tappedSlot);
    // The same place again (another egg is on its way there), the egg that was tapped, and
    // the side eggs once they are marked again but before the turn is over.
    TapWorld(tappedSlot);
    TapEgg(arriving);
    RunTo(tap + 0.5);
    TapWorld(kSlots[1]);
    TapWorld(kSlots[3]);

    RunTo(tap + 1.4);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(&Role(turn.roleAfter[n - 1]), &Egg(n)) << n;
    }
    ExpectEggsInTheirRoles();
    EXPECT_TRUE(c.enableRotation);
    EXPECT_EQ(TimesOf("egg_shake").size(), 1u);
}

TEST_P(CarouselTurnTest, FourTurnsBringEveryEggBackToItsFirstSlot) {
    const TurnCase& turn = GetParam();
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE("turn " + std::to_string(step + 1));
        const double tap = TapEgg(Role(turn.tappedRole));
        RunTo(tap + 0.85);
        ASSERT_TRUE(Ctl().enableRotation);
        ExpectEggsInTheirRoles(/*frontShakes=*/true);
    }
    RunTo(Now() + 1);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(&Role(n), &Egg(n));
        ExpectNear(Egg(n).Position(), kSlots[n - 1], "home");
    }
    ExpectSortingByRole();
    EXPECT_EQ(TimesOf("egg_shake").size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(BothWays, CarouselTurnTest,
                         ::testing::Values(TurnCase{"TapOnTheRightEgg", 4, {2, 3, 4, 1}},
                                           TurnCase{"TapOnTheLeftEgg", 2, {4, 1, 2, 3}}),
                         [](const auto& test) { return std::string(test.param.name); });

// A tap on the right egg: it ends big in front, the old front egg small on the left, the old
// left egg at the back and the old back egg on the right.
TEST_F(GameSceneTest, TurningLeftwardsPutsEachEggInTheNextSlot) {
    StartPlaying();
    const double tap = TapEgg(Egg(4));
    RunTo(tap + 1.35);
    ExpectNear(Egg(4).Position(), {0, 0, -5}, "right egg");
    ExpectNear(Egg(4).LocalScale(), {2, 2, 2}, "right egg");
    ExpectNear(Egg(1).Position(), {-5, 0, -5}, "front egg");
    ExpectNear(Egg(1).LocalScale(), {0.6f, 0.6f, 0.6f}, "front egg");
    ExpectNear(Egg(2).Position(), {0, 0, 0}, "left egg");
    ExpectNear(Egg(3).Position(), {5, 0, -5}, "back egg");
}

TEST_F(GameSceneTest, TheBackEggCannotBePicked) {
    StartPlaying();
    Egg(3).Get<ClickMe>()->OnTap();
    // At its place on screen the front egg is in the way and takes the tap.
    TapWorld(Controller::pos_3);
    RunTo(Now() + 1);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(&Role(n), &Egg(n)) << n;
    }
    EXPECT_TRUE(Ctl().enableRotation);
}

// The opened egg is on its way to the shelf: the turn leaves it there and only gives it the
// left role, and the right egg comes to the front.
TEST_F(GameSceneTest, TurningWithoutTheToyLeavesTheFrontEggWhereItIs) {
    StartPlaying();
    Egg(1).SetPosition({7, 5, -5});
    Egg(1).SetLocalScale({0.01f, 0.01f, 0.01f});
    Ctl().LeftClicked_WithoutToy();
    RunTo(Now() + 1.35);
    ExpectNear(Egg(1).Position(), {7, 5, -5}, "opened egg");
    ExpectNear(Egg(1).LocalScale(), {0.01f, 0.01f, 0.01f}, "opened egg");
    EXPECT_EQ(&Role(2), &Egg(1));
    EXPECT_TRUE(Flags(Egg(1)).leftEgg);
    EXPECT_EQ(&Role(1), &Egg(4));
    ExpectNear(Egg(4).Position(), Controller::pos_1, "right egg");
    ExpectNear(Egg(2).Position(), Controller::pos_3, "left egg");
    ExpectNear(Egg(3).Position(), Controller::pos_4, "back egg");
}

// Right after the eggs have come in, the sorting routine of the first frame is still waiting to
// set the idle flag; a turn started before then must keep the controller busy to its own end.
TEST_F(GameSceneTest, ATurnRightAfterTheStartIsNotCutShortByTheStartsRoutine) {
    RunTo(0.42);
    ASSERT_TRUE(Ctl().enableRotation);
    const double tap = TapEgg(Egg(4));
    // The side eggs are marked again 0.3 s after the tap, and the first frame's routine has
    // run out by then.
    RunTo(tap + 0.35);
    ASSERT_TRUE(Flags(Egg(1)).leftEgg);
    EXPECT_FALSE(Ctl().enableRotation);
    TapEgg(Egg(1));
    RunTo(tap + 0.8 + kFrame / 2);
    EXPECT_TRUE(Ctl().enableRotation);
    RunTo(tap + 1.35);
    EXPECT_EQ(&Role(1), &Egg(4));
    EXPECT_EQ(&Role(4), &Egg(3));
    for (int role = 1; role <= 4; ++role) {
        ExpectNear(Role(role).Position(), kSlots[role - 1], Role(role).Name());
    }
}

// The front egg is still shaking when the controller is idle again after a family change; the
// turn that takes it away must not let the shake bring it back to the front slot.
TEST_F(GameSceneTest, ATurnRightAfterAFamilyChangeLeavesNoEggBehind) {
    StartPlaying();
    Ctl().ChangeEggs("plain");
    RunTo(Now() + 0.4 + kFrame);
    ASSERT_TRUE(Ctl().enableRotation);
    const double tap = TapEgg(Egg(4));
    RunTo(tap + 1.35);
    for (int role = 1; role <= 4; ++role) {
        ExpectNear(Role(role).Position(), kSlots[role - 1], Role(role).Name());
    }
}

}  // namespace
