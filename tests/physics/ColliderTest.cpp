/*
 * Checks the size and place of box colliders, mostly by asking the physics world what lies at
 * points just inside and just outside a computed edge. A collider added without a size takes that
 * of the object's current picture and keeps it; position, rotation and scale, a parent's included,
 * are followed afterwards. Most objects are built at run time, so queries often come straight
 * after a change, without running the engine.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteDrawer.h"
#include "platform/tween/Tweener.h"
#include "tests/physics/PhysicsFixture.h"

using platform::Body;
using platform::BoxCollider;
using platform::SceneObject;
using platform::Sprite;
using platform::SpriteDrawer;
using platform::SpriteRef;
using platform::Tweens;
using platform::Vec2;
using platform::Vec3;
using platform::WorldBounds;

namespace {

class ColliderTest : public PhysicsScene {
protected:
    SpriteRef Picture(const std::string& name) { return engine->GetAssets().Get<Sprite>(name); }
    // An object with a picture and a collider added at run time, as the game adds them.
    SceneObject& Pictured(const std::string& picture, Vec3 scale, Vec3 position = {}) {
        SceneObject& object = engine->CreateObject("Pictured");
        object.SetPosition(position);
        object.SetLocalScale(scale);
        // Must come before the collider, which fits itself to the picture present when it is
        // added.
        object.Add<SpriteDrawer>().SetSprite(Picture(picture));
        object.Add<BoxCollider>();
        return object;
    }
    // False both for an empty point and for one where another object's collider is found; tests
    // that need the point empty ask the world directly.
    bool Hits(Vec2 point, const SceneObject& object) {
        auto hit = World().ColliderAt(point);
        return hit && hit->object == &object;
    }
};

struct FitCase {
    const char* name;
    const char* picture;
    Vec3 scale;
    // The size after scaling, positive even for a mirrored picture: a scale of -2 on a width of 1
    // gives 2.
    Vec2 worldSize;
};

class FitTest : public ColliderTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitTest, FitsThePictureTimesTheScale) {
    const FitCase& c = GetParam();
    SceneObject& object = Pictured(c.picture, c.scale, {1, 2, 0});
    const BoxCollider& collider = *object.Get<BoxCollider>();
    EXPECT_TRUE(collider.IsFitted());
    // Size is the picture's own, before scaling; WorldSize below includes the scale.
    EXPECT_EQ(collider.Size(), Picture(c.picture)->Size());
    EXPECT_NEAR(collider.WorldSize().x, c.worldSize.x, 1e-5f);
    EXPECT_NEAR(collider.WorldSize().y, c.worldSize.y, 1e-5f);
    // For "wide_scaled" the half size is (1.5, 0.75), so around the centre (1, 2) the point (2.49,
    // 2.74) must hit and (2.51, 2) must miss.
    const Vec2 half = c.worldSize * 0.5f;
    const Vec2 centre{1, 2};
    EXPECT_TRUE(Hits(centre + Vec2{half.x - 0.01f, half.y - 0.01f}, object));
    EXPECT_TRUE(Hits(centre - Vec2{half.x - 0.01f, half.y - 0.01f}, object));
    EXPECT_FALSE(Hits(centre + Vec2{half.x + 0.01f, 0}, object));
    EXPECT_FALSE(Hits(centre - Vec2{0, half.y + 0.01f}, object));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FitTest,
    ::testing::Values(FitCase{"square", "square", {1, 1, 1}, {1, 1}},
                      FitCase{"wide_scaled", "wide", {1.5f, 1.5f, 1.5f}, {3, 1.5f}},
                      FitCase{"uneven_scale", "wide", {0.6f, 2, 1}, {1.2f, 2}},
                      FitCase{"mirrored", "square", {-2, 1, 1}, {2, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ColliderTest, ANewColliderFitsTheCurrentPictureAndAnOldOneKeepsItsSize) {
    SceneObject& egg = Pictured("square", Vec3::One());
    ASSERT_TRUE(Hits({0.4f, 0}, egg));
    egg.Get<SpriteDrawer>()->SetSprite(Picture("wide"));
    // The old box reaches 0.5 to each side, the wide picture 1, so 0.8 tells them apart: it misses
    // until a new collider is added.
    EXPECT_FALSE(Hits({0.8f, 0}, egg));
    // Remove the collider and add a new one, as the egg carousel does after a family change.
    egg.RemoveComponent(*egg.Get<BoxCollider>());
    // Removal shows in the very next query, without a step in between.
    EXPECT_FALSE(World().ColliderAt({0, 0}));
    egg.Add<BoxCollider>();
    EXPECT_TRUE(Hits({0.8f, 0}, egg));
    EXPECT_EQ(egg.Get<BoxCollider>()->Size(), (Vec2{2, 1}));
}

TEST_F(ColliderTest, FollowsTweensAndCodeWithoutABodyOfItsOwn) {
    Load("taps");
    SceneObject& mover = Object("Mover");  // a 2 x 1 picture at (-3, 3)
    Tweens(mover).MoveTo(mover, {2, -3, 0}, 0.5f);
    Tweens(mover).ScaleTo(mover, {2, 2, 2}, 0.5f);
    // Twice as long as the tweens, so both have ended. The box is then 4 x 2 around (2, -3).
    engine->RunFor(1.0);
    EXPECT_FALSE(Hits({-3, 3}, mover));
    EXPECT_TRUE(Hits({2 + 1.9f, -3 + 0.9f}, mover));
    mover.SetPosition({-2, -4, 0});
    mover.SetRotation(90);  // now 2 wide and 4 tall
    EXPECT_TRUE(Hits({-2 + 0.9f, -4 + 1.9f}, mover));
    EXPECT_FALSE(Hits({-2 + 1.9f, -4}, mover));
    // Bounds are measured along the world's axes, so the quarter turn swaps width and height.
    const WorldBounds bounds = mover.Get<BoxCollider>()->Bounds();
    EXPECT_NEAR(bounds.size.x, 2, 1e-5f);
    EXPECT_NEAR(bounds.size.y, 4, 1e-5f);
}

TEST_F(ColliderTest, AnAuthoredBoxFollowsItsOffsetAndAParentsScale) {
    SceneObject& parent = engine->CreateObject("Parent");
    parent.SetLocalScale({2, 2, 1});
    parent.SetPosition({1, 0, 0});
    SceneObject& child = engine->CreateObject("Child", &parent);
    BoxCollider& collider = child.Add<BoxCollider>();
    // Setting a size by hand ends the fitting, so IsFitted is false below.
    collider.SetSize({1, 0.5f});
    collider.SetOffset({1, 0});
    EXPECT_FALSE(collider.IsFitted());
    // Centre at 1 + 2·1 = 3, size 2 x 1.
    EXPECT_EQ(collider.WorldCentre(), (Vec2{3, 0}));
    // The box spans 2 to 4 across and -0.5 to 0.5 up, so this point lies inside, while the next
    // two miss its left and its top edge.
    EXPECT_TRUE(Hits({3.9f, 0.4f}, child));
    EXPECT_FALSE(Hits({1.9f, 0}, child));
    EXPECT_FALSE(Hits({3, 0.6f}, child));
}

TEST_F(ColliderTest, AColliderShrunkToNothingIsNotHitAndGrowsBack) {
    SceneObject& egg = Pictured("square", Vec3::One());
    // Without gravity the body stays at the origin, where the probes are made.
    egg.Add<Body>().SetGravityScale(0);
    engine->RunFor(0.1);
    // A scale of zero leaves no area to hit, yet collider and body remain, so a later scale can
    // bring the box back.
    egg.SetLocalScale(Vec3::Zero());
    engine->RunFor(0.1);
    EXPECT_FALSE(World().ColliderAt({0, 0}));
    egg.SetLocalScale(Vec3::All(0.6f));
    engine->RunFor(0.1);
    // Scaled by 0.6 the box reaches 0.3 to each side.
    EXPECT_TRUE(Hits({0.29f, 0}, egg));
    EXPECT_FALSE(Hits({0.31f, 0}, egg));
    // The rebuilt box still weighs the body's mass (1), not Box2D's 0.36 for its area.
    egg.Get<Body>()->AddForce({50, 0});
    engine->RunFor(0.1);
    // One step gives 50 · 0.02 / 1 = 1; with a mass of 0.36 it would be about 2.8.
    EXPECT_NEAR(egg.Get<Body>()->Velocity().x, 1, 1e-4f);
}

}  // namespace
