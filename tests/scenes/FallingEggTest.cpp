#include <numeric>
#include <string>
#include <vector>

#include "platform/tween/Tweener.h"
#include "tests/scenes/BonusSceneFixture.h"

using platform::Body;
using platform::BodyType;
using platform::BoxCollider;
using platform::SceneObject;
using platform::SpriteDrawer;
using platform::SpriteRef;
using platform::Vec3;

namespace {

using Strings = std::vector<std::string>;

}  // namespace

// A press stops the egg where it is and breaks it into a toy from the bag: the toy shown is
// the toy counted, in the bag by its index and in the collection by its number (index + 1).
// The toy grows, goes behind the falling eggs, fades and is gone 2.05 s after the press.
TEST_F(BonusSceneTest, APressBreaksTheEggIntoTheToyItCounts) {
    Enter();
    RunTo(4);
    FallingEgg& egg = WaitForReachableEgg();
    SceneObject& object = egg.Object();
    const std::weak_ptr<void> life = object.LifeToken();
    const std::vector<std::int32_t> bagBefore = BagCounts();
    game.ClearRecord();

    PressEgg(egg);
    const double pressed = Now() - kFrame;
    ASSERT_TRUE(egg.Opened());
    EXPECT_EQ(Sounds(), Strings{"falling_egg_break@WorldCamera"});
    EXPECT_FALSE(object.Get<BoxCollider>()->Enabled());
    EXPECT_EQ(object.Get<Body>()->Type(), BodyType::Static);
    const int toy = ShownToy(object);
    ASSERT_GE(toy, 0);
    std::vector<std::int32_t> bag = bagBefore;
    ++bag[static_cast<std::size_t>(toy)];
    EXPECT_EQ(BagCounts(), bag);
    EXPECT_EQ(egg.toyNo, toy + 1);
    EXPECT_EQ(egg.toy, "toy" + std::to_string(toy + 1));
    EXPECT_EQ(InCollection(toy + 1), 1);
    EXPECT_EQ(Gallery::Collection().Entries().size(), 1u);
    EXPECT_EQ(object.Get<SpriteDrawer>()->Layer(), "middle");

    const Vec3 stoppedAt = object.Position();
    RunTo(pressed + 0.5 + kFrame);
    EXPECT_EQ(object.Get<SpriteDrawer>()->Layer(), "bottom");
    RunTo(pressed + 1.0 + kFrame);
    EXPECT_NEAR(object.LocalScale().x, 2, 0.01);
    EXPECT_NEAR(object.Position().y, stoppedAt.y, 1e-4);
    EXPECT_NEAR(std::remainder(object.Rotation(), 360.0f), 0, 0.01);
    RunTo(pressed + 1.5);
    EXPECT_LT(object.Get<SpriteDrawer>()->GetColor().a, 0.6f);
    RunTo(pressed + 2.05 - kFrame);
    EXPECT_FALSE(life.expired());
    RunTo(pressed + 2.05 + kFrame);
    EXPECT_TRUE(life.expired());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A second press on an opened egg finds its collider off: no sound, no count.
TEST_F(BonusSceneTest, ASecondPressDoesNothing) {
    Enter();
    RunTo(4);
    FallingEgg& egg = WaitForReachableEgg();
    PressEgg(egg);
    const std::vector<std::int32_t> bag = BagCounts();
    const auto collection = Gallery::Collection().Entries();
    const SpriteRef shown = egg.Object().Get<SpriteDrawer>()->GetSprite();
    game.ClearRecord();
    PressEgg(egg);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(BagCounts(), bag);
    EXPECT_EQ(Gallery::Collection().Entries(), collection);
    EXPECT_EQ(egg.Object().Get<SpriteDrawer>()->GetSprite(), shown);
}

// An egg nobody catches falls at 4 units a second (on a body without gravity) and is gone at
// the first watch tick after it passes y = -9: from height 11 it passes at 5 s.
TEST_F(BonusSceneTest, AnUntouchedEggIsGoneWithinASecondOfLeavingTheScreen) {
    Enter();
    const SceneObject& eggTemplate = *Bonus().fallingEggTemplate;
    SceneObject& egg = game->Spawn(eggTemplate, {3, 11, -2}, 0);
    egg.Get<Body>()->SetGravityScale(0);
    const std::weak_ptr<void> life = egg.LifeToken();
    const double spawned = Now();
    // The last height seen, and when; the egg may pass -9 and go within one frame.
    float lastY = egg.Position().y;
    double lastSeen = spawned;
    while (!life.expired() && Now() < spawned + 8) {
        game.Frame();
        if (!life.expired()) {
            lastY = egg.Position().y;
            lastSeen = Now();
        }
    }
    ASSERT_TRUE(life.expired());
    const double passed = lastSeen + (lastY - FallingEgg::kLowestY) / FallingEgg::kStartSpeed;
    EXPECT_NEAR(passed - spawned, 5.0, 0.05);
    EXPECT_GE(Now(), passed);
    EXPECT_LE(Now() - passed, FallingEgg::kWatchSeconds + kFrame);
    EXPECT_EQ(BagCounts(), std::vector<std::int32_t>(BagCounts().size(), 0));
    EXPECT_TRUE(Gallery::Collection().Entries().empty());
}

// A toy caught just before the shelf opens is counted at the press and is in the save file
// the scene leaves, although its grow-and-fade is cut short by the scene change.
TEST_F(BonusSceneTest, AnEggPressedJustBeforeTheSceneChangeStillCounts) {
    Enter();
    RunTo(36.4 - 0.2);
    // Late eggs may all be out of reach by now; this one falls where a child taps it.
    SceneObject& late = game->Spawn(*Bonus().fallingEggTemplate, {-2, 1, -2}, 0);
    game.Frame();
    PressEgg(*late.Get<FallingEgg>());
    ASSERT_TRUE(late.Get<FallingEgg>()->Opened());
    const auto caught = Gallery::Collection().Entries();
    ASSERT_EQ(caught.size(), 1u);
    RunTo(36.4 - kFrame / 2);
    ASSERT_EQ(game->ActiveSceneName(), "bonusscene");
    RunTo(36.4 + kFrame / 2);
    ASSERT_EQ(game->ActiveSceneName(), "shelfscene");
    const auto saved = SavedPairs();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->size(), static_cast<std::size_t>(StaticValues::totalToys));
    EXPECT_EQ(CountIn(*saved, caught[0].first), 1);
    const std::vector<std::int32_t> bag = BagCounts();
    EXPECT_EQ(std::accumulate(bag.begin(), bag.end(), 0), 1);
}
