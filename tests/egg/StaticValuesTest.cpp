/*
 * Pins the start values of the StaticValues globals, their reset, and the Controller constants for
 * egg types, slots and drawing layers. The globals outlive a test, so the fixture resets them on
 * both sides of each one.
 */
#include "egg/StaticValues.h"

#include <gtest/gtest.h>

#include "egg/Controller.h"
#include "platform/render/DrawingLayers.h"

using platform::DrawingLayers;
using platform::Vec3;

namespace {

class StaticValuesTest : public ::testing::Test {
protected:
    void SetUp() override { StaticValues::ResetForTests(); }
    void TearDown() override { StaticValues::ResetForTests(); }
};

TEST_F(StaticValuesTest, StartValuesNameNoFamilyAndResetRestoresThem) {
    EXPECT_EQ(StaticValues::totalToys, 8);
    EXPECT_EQ(StaticValues::playTime, 180);
    EXPECT_EQ(StaticValues::bonusTime, 30);
    EXPECT_EQ(StaticValues::eggsFolder, "eggsfolder");
    EXPECT_EQ(StaticValues::WRAPPERS, "wrappers");
    EXPECT_EQ(StaticValues::CHARACTERS, "characters");
    EXPECT_EQ(StaticValues::PLAIN, "plain");

    StaticValues::playTime = 12;
    StaticValues::eggsFolder = StaticValues::PLAIN;
    StaticValues::ResetForTests();
    EXPECT_EQ(StaticValues::playTime, 180);
    EXPECT_EQ(StaticValues::eggsFolder, "eggsfolder");
}

TEST(ControllerConstantsTest, EggTypesSlotsAndLayers) {
    // PLAIN comes before CHARACTERS here, so these numbers cannot index a list ordered wrappers,
    // characters, plain.
    EXPECT_EQ(static_cast<std::int32_t>(Controller::WRAPPERS), 0);
    EXPECT_EQ(static_cast<std::int32_t>(Controller::PLAIN), 1);
    EXPECT_EQ(static_cast<std::int32_t>(Controller::CHARACTERS), 2);
    static_assert(sizeof(Controller::EggType) == 4);

    // The side slots mirror each other, 5 to either side of the front slot and at its depth; the
    // back slot shares the front's x and y and differs in z alone.
    EXPECT_EQ(Controller::pos_1, (Vec3{0, 0, -5}));
    EXPECT_EQ(Controller::pos_2, (Vec3{-5, 0, -5}));
    EXPECT_EQ(Controller::pos_3, (Vec3{0, 0, 0}));
    EXPECT_EQ(Controller::pos_4, (Vec3{5, 0, -5}));

    // The back egg must be drawn behind the side eggs and they behind the front egg.
    EXPECT_EQ(DrawingLayers::IndexOf(Controller::bottomLayer), 0);
    EXPECT_EQ(DrawingLayers::IndexOf(Controller::middleLayer), 1);
    EXPECT_EQ(DrawingLayers::IndexOf(Controller::defaultLayer), 2);
}

}  // namespace
