#include "tests/scenes/RevealFixture.h"

using platform::SceneObject;
using platform::SpriteRef;
using platform::Vec3;

namespace {

struct FamilyCase {
    const char* folder;
    const char* other;    // a second family, for a change half-way
    const char* tapClip;  // each opening tap
};

class OpeningTest : public RevealTest, public ::testing::WithParamInterface<FamilyCase> {
protected:
    void SetUp() override {
        StartPlaying();
        ShowFamily(GetParam().folder);
    }

    std::string StagePicture(int stage) {
        return std::string("eggs/") + StaticValues::eggsFolder + "_" + std::to_string(stage);
    }
    std::string PictureOf(SceneObject& egg) {
        const SpriteRef& sprite = Drawer(egg).GetSprite();
        return sprite ? sprite->Name() : "none";
    }
};

// Three taps show the family's three stage pictures, each with the family's tap sound on the
// egg's own player; the fourth adds the opening sound and brings out the toy. The egg that
// comes to the front next needs its own four taps.
TEST_P(OpeningTest, ThreeStagesThenTheToy) {
    const FamilyCase& family = GetParam();
    SceneObject& egg = Role(1);
    SceneObject& next = Role(4);
    const std::string tap = family.tapClip + ("@" + egg.Path());
    for (int stage = 1; stage <= 3; ++stage) {
        const double at = TapFront(1);
        EXPECT_EQ(PictureOf(egg), StagePicture(stage));
        EXPECT_EQ(Flags(egg).clickCounter, stage);
        ExpectHeard(HeardSince(at), {{tap, 0}});
    }
    EXPECT_FALSE(Flags(egg).unwrapped);

    const double fourth = TapFront(1);
    EXPECT_GE(ShownToy(egg), 0) << PictureOf(egg);
    const auto heard = HeardSince(fourth);
    ASSERT_GE(heard.size(), 2u);
    ExpectHeard({heard[0], heard[1]}, {{tap, 0}, {"egg_crack@" + egg.Path(), 0}});

    RunTo(fourth + 5.4);
    ASSERT_EQ(&Role(1), &next);
    EXPECT_EQ(PictureOf(egg), StagePicture(0)) << "the opened egg comes back whole";
    EXPECT_EQ(Flags(egg).clickCounter, 0);
    TapFront(3);
    EXPECT_EQ(PictureOf(next), StagePicture(3));
    EXPECT_FALSE(Flags(next).unwrapped);
    TapFront(1);
    EXPECT_TRUE(Flags(next).unwrapped);
    EXPECT_GE(ShownToy(next), 0);
}

// The tap count belongs to the egg: turned to the side after two taps it keeps its picture,
// and back in front its next tap shows stage 3 and the one after it the toy.
TEST_P(OpeningTest, AnEggTurnedAwayAndBackGoesOnWhereItWas) {
    SceneObject& egg = Role(1);
    TapFront(2);
    const double away = TapEgg(Role(4));
    RunTo(away + 0.85);
    ASSERT_EQ(&Role(2), &egg);
    EXPECT_EQ(PictureOf(egg), StagePicture(2));
    EXPECT_FALSE(Flags(egg).enableClick);

    const double back = TapEgg(egg);
    RunTo(back + 0.85);
    ASSERT_EQ(&Role(1), &egg);
    EXPECT_EQ(PictureOf(egg), StagePicture(2));
    TapFront(1);
    EXPECT_EQ(PictureOf(egg), StagePicture(3));
    TapFront(1);
    EXPECT_GE(ShownToy(egg), 0);
    EXPECT_TRUE(Flags(egg).unwrapped);
}

// A toy that comes out while the carousel still turns (the arriving egg had three taps) keeps
// the carousel still: the turn's own routine must not hand the idle flag back under the toy.
TEST_P(OpeningTest, AToyRevealedDuringATurnKeepsTheCarouselStill) {
    SceneObject& egg = Role(1);
    TapFront(3);
    const double away = TapEgg(Role(4));
    RunTo(away + 0.85);
    ASSERT_EQ(&Role(2), &egg);
    const double back = TapEgg(egg);
    ASSERT_EQ(&Role(1), &egg);
    RunTo(back + 0.35);  // nearly in front, the turn not over yet
    ASSERT_FALSE(Ctl().enableRotation);
    TapFront(1);
    ASSERT_TRUE(Flags(egg).unwrapped);
    RunTo(back + 1.2);  // past the turn's 0.8 s
    EXPECT_FALSE(Ctl().enableRotation);
    SceneObject& side = Role(4);
    const Vec3 before = side.Position();
    TapEgg(side);
    RunTo(Now() + 0.6);
    EXPECT_EQ(side.Position(), before);
}

// A toy that comes out while a family change shrinks the eggs stays a toy: the change gives the
// other eggs the new family's picture, not the toy's egg.
TEST_P(OpeningTest, AToyRevealedAsTheFamilyChangesStaysAToy) {
    const FamilyCase& family = GetParam();
    SceneObject& egg = Role(1);
    TapFront(3);
    Ctl().ChangeEggs(family.other);
    TapFront(1);
    ASSERT_TRUE(Flags(egg).unwrapped);
    const int toy = ShownToy(egg);
    ASSERT_GE(toy, 0);
    RunTo(Now() + 0.6);  // past the change's picture swap and regrowth
    EXPECT_EQ(ShownToy(egg), toy);
    EXPECT_EQ(PictureOf(Role(3)), StagePicture(0));
    EXPECT_FALSE(Ctl().enableRotation);
    RunTo(Now() + 5.5);  // flown to the shelf and back as a whole egg of the new family
    EXPECT_FALSE(Flags(egg).unwrapped);
    EXPECT_EQ(PictureOf(egg), StagePicture(0));
    EXPECT_TRUE(Ctl().enableRotation);
}

// A family change refreshes an egg tapped twice with the new family's whole egg, and its next
// tap shows the new family's stage-3 picture: the count goes on.
TEST_P(OpeningTest, AFamilyChangeRefreshesThePictureButKeepsTheCount) {
    const FamilyCase& family = GetParam();
    SceneObject& egg = Role(1);
    TapFront(2);
    ShowFamily(family.other);
    EXPECT_EQ(PictureOf(egg), StagePicture(0));
    EXPECT_EQ(Flags(egg).clickCounter, 2);

    const double at = TapFront(1);
    EXPECT_EQ(PictureOf(egg), StagePicture(3));
    const std::string tapClip =
        StaticValues::eggsFolder == "wrappers" ? "wrapper_crush" : "egg_crack";
    ExpectHeard(HeardSince(at), {{tapClip + "@" + egg.Path(), 0}});
    TapFront(1);
    EXPECT_GE(ShownToy(egg), 0);
}

INSTANTIATE_TEST_SUITE_P(EachFamily, OpeningTest,
                         ::testing::Values(FamilyCase{"wrappers", "plain", "wrapper_crush"},
                                           FamilyCase{"plain", "characters", "egg_crack"},
                                           FamilyCase{"characters", "wrappers", "egg_crack"}),
                         [](const auto& test) { return std::string(test.param.folder); });

// Side eggs answer taps with a turn, never with an opening stage, and the back egg with
// nothing.
TEST_F(RevealTest, SideEggsTurnAndDoNotOpen) {
    StartPlaying();
    SceneObject& right = Role(4);
    const SpriteRef whole = Drawer(right).GetSprite();
    const double tap = TapEgg(right);
    EXPECT_EQ(Flags(right).clickCounter, 0);
    EXPECT_EQ(Drawer(right).GetSprite(), whole);
    EXPECT_EQ(&Role(1), &right);
    RunTo(tap + 0.85);
    Flags(Role(3)).OnTap();
    EXPECT_EQ(Flags(Role(3)).clickCounter, 0);
    EXPECT_TRUE(Ctl().enableRotation);
}

}  // namespace
