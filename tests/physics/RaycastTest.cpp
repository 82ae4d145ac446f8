/*
 * Checks 2D raycasts against box colliders: the nearest hit with its point and distance, the
 * length limit, starts inside a box, and picking through the camera. Disabled colliders and those
 * under a hidden parent must not be hit, so several tests switch them and cast again.
 */
#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"

using platform::BoxCollider;
using platform::Camera;
using platform::Ray;
using platform::RaycastHit;
using platform::Vec2;

namespace {

// Two toys on a shelf at x = -2 and x = 2 (1 x 1 each) and a locked one at (0, 2).
class RaycastTest : public PhysicsScene {
protected:
    void SetUp() override { Load("shelf"); }
    // The shelf's hit test: the camera ray through a screen point, reduced to 2D.
    std::optional<RaycastHit> CastThroughScreen(Vec2 world) {
        // A camera looking along z gives direction (0, 0, 1), which becomes (0, 0) in 2D. The cast
        // then has no length and can only hit a collider that contains its start point.
        const Ray ray = Camera::Main(*engine)->ScreenPointToRay(ScreenOf(world));
        return World().Raycast(ray.origin.XY(), ray.direction.XY());
    }
    std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->object->Name() : std::string("none");
    }
};

TEST_F(RaycastTest, HitsTheFirstColliderAlongTheRay) {
    // The direction is deliberately not of unit length: distance must still come out in world
    // units, from x = -10 to Toy1's left edge at -2 - 0.5 = -2.5, which is 7.5.
    auto hit = World().Raycast({-10, 0}, {3, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Toy1");
    EXPECT_EQ(hit->collider, hit->object->Get<BoxCollider>());
    EXPECT_NEAR(hit->point.x, -2.5f, 1e-4f);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);

    EXPECT_EQ(NameOf(World().Raycast({10, 0}, {-1, 0})), "Toy2");
    // Toy1's edge is 7.5 away, so a limit of 7 stops half a unit short.
    EXPECT_EQ(NameOf(World().Raycast({-10, 0}, {1, 0}, 7)), "none");  // too short
    EXPECT_EQ(NameOf(World().Raycast({0, 10}, {0, -1})), "none");     // the locked toy is off
    Object("Shelf/Toy1").Get<BoxCollider>()->SetEnabled(false);
    hit = World().Raycast({-10, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Toy2");
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
}

TEST_F(RaycastTest, ARayStartingInsideAColliderHitsItAtTheStart) {
    auto hit = World().Raycast({2.2f, 0.1f}, {-1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Toy2");
    // Compared exactly, since the hit point is the start itself and no box edge is computed.
    EXPECT_EQ(hit->point, (Vec2{2.2f, 0.1f}));
    EXPECT_EQ(hit->distance, 0);
}

TEST_F(RaycastTest, TheCameraRayFindsTheToyUnderThePointer) {
    EXPECT_EQ(NameOf(CastThroughScreen({2.3f, -0.4f})), "Toy2");
    EXPECT_EQ(NameOf(CastThroughScreen({-1.6f, 0.4f})), "Toy1");
    EXPECT_EQ(NameOf(CastThroughScreen({0, 0})), "none");
    EXPECT_EQ(NameOf(CastThroughScreen({0, 2})), "none");  // locked: collider off
    Object("Shelf/Locked").Get<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(NameOf(CastThroughScreen({0, 2})), "Locked");
    // Hiding the parent is enough to take its toys out of the cast, though their colliders stay
    // enabled.
    Object("Shelf").Hide();
    EXPECT_EQ(NameOf(CastThroughScreen({2.3f, -0.4f})), "none");
}

}  // namespace
