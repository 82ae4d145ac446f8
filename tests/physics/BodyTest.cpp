/*
 * Checks how bodies move in the engine's fixed physics steps, and what becomes of them when their
 * type changes or they are removed. Each test starts from a freshly loaded "bodies" scene, changes
 * a body, runs the engine for some game time and compares the result with values worked out by
 * hand. Faller falls under gravity from the origin, while Floater, at (5, 11) with mass 2, keeps
 * its height until given a velocity.
 */
#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"

using platform::Body;
using platform::BodyType;
using platform::BoxCollider;
using platform::SceneFileError;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

using Strings = std::vector<std::string>;

class BodyTest : public PhysicsScene {
protected:
    void SetUp() override { Load("bodies"); }
    // The object must have a Body, as the result of Get is dereferenced unchecked.
    Body& BodyOf(const std::string& path) { return *Object(path).Get<Body>(); }
};

TEST_F(BodyTest, FallsUnderTheProjectGravity) {
    SceneObject& faller = Object("Faller");
    EXPECT_EQ(World().Gravity(), (Vec2{0, -10}));  // the test package's setting, not the default
    engine->RunFor(1.0);
    // 50 fixed steps of 0.02 s: v = -10 m/s; semi-implicit Euler puts it at -0.0004·10·1275.
    EXPECT_NEAR(BodyOf("Faller").Velocity().y, -10.0f, 1e-3f);
    // 1275 is 1 + 2 + ... + 50: each step updates the velocity first and then moves by it, so the
    // fall is slightly longer than the exact 5.
    EXPECT_NEAR(faller.Position().y, -5.1f, 1e-3f);
    EXPECT_FLOAT_EQ(faller.Position().x, 0);
    EXPECT_FLOAT_EQ(faller.Rotation(), 0);
}

TEST_F(BodyTest, KeepsAVelocitySetBeforeItsFirstStep) {
    // As a spawned falling egg does before its first frame: no gravity, 4 units a second down.
    Body& floater = BodyOf("Floater");
    floater.SetVelocity({0, -4});
    engine->RunFor(5.0);
    // From height 11, 5 s at 4 units a second lead down to -9.
    EXPECT_NEAR(Object("Floater").Position().y, 11 - 20, 1e-3f);
    EXPECT_NEAR(floater.Velocity().y, -4, 1e-5f);

    floater.SetDrag(1);  // Box2D's damping: v / (1 + h·drag) each step
    engine->RunFor(1.0);
    // With h = 0.02 and drag 1 each step divides by 1.02; after 50 steps about -1.49 is left.
    EXPECT_NEAR(floater.Velocity().y, -4 / std::pow(1.02f, 50.0f), 1e-3f);
}

TEST_F(BodyTest, SwitchingToStaticStopsTheBodyWhereItIs) {
    engine->RunFor(0.5);
    Body& faller = BodyOf("Faller");
    // Makes sure there is a speed to lose; after 0.5 s it is about -5.
    ASSERT_LT(faller.Velocity().y, -4);
    faller.SetType(BodyType::Kinematic);
    faller.SetType(BodyType::Static);
    EXPECT_EQ(faller.Velocity(), (Vec2{0, 0}));
    const Vec3 stopped = Object("Faller").Position();
    engine->RunFor(1.0);
    EXPECT_EQ(Object("Faller").Position(), stopped);
    EXPECT_EQ(faller.Type(), BodyType::Static);
    // Its collider stays where the body stopped.
    auto hit = World().ColliderAt(stopped.XY());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Faller");
}

struct TypeCase {
    BodyType type;
    bool fallsByGravity;
    bool movesByVelocity;
};

class BodyTypeTest : public BodyTest, public ::testing::WithParamInterface<TypeCase> {};

// The velocity is set after the type, so the static case shows that such a body ignores it, not
// merely that the switch cleared it. In 1 s a speed of 2 covers 2 units and gravity about 5, so
// the limits 1.9 and -1 clearly part moving from resting.
TEST_P(BodyTypeTest, MovesAsItsTypeSays) {
    const TypeCase& c = GetParam();
    Body& faller = BodyOf("Faller");
    faller.SetType(c.type);
    faller.SetVelocity({2, 0});
    engine->RunFor(1.0);
    const Vec3 at = Object("Faller").Position();
    EXPECT_EQ(at.y < -1, c.fallsByGravity) << at.y;
    EXPECT_EQ(at.x > 1.9f, c.movesByVelocity) << at.x;
}

INSTANTIATE_TEST_SUITE_P(Types, BodyTypeTest,
                         ::testing::Values(TypeCase{BodyType::Dynamic, true, true},
                                           TypeCase{BodyType::Kinematic, false, true},
                                           TypeCase{BodyType::Static, false, false}),
                         [](const auto& test) { return Body::NameOf(test.param.type); });

TEST_F(BodyTest, AForceActsForOnePhysicsStepOnly) {
    // Mass 2 from the scene: F·h/m = 40 · 0.02 / 2 = 0.4, once; an impulse would give 20.
    Body& floater = BodyOf("Floater");
    floater.AddForce({40, 0});
    engine->RunFrames(1);  // the first physics step falls in the second frame
    // No step has run yet, so the force is still waiting and the velocity unchanged.
    EXPECT_EQ(floater.Velocity().x, 0);
    engine->RunFor(0.5);
    EXPECT_NEAR(floater.Velocity().x, 0.4f, 1e-5f);
    EXPECT_EQ(floater.PendingForce(), (Vec2{0, 0}));
    // A second stretch without a new force: the speed stays at 0.4, so the force was not applied
    // again.
    engine->RunFor(0.5);
    EXPECT_NEAR(floater.Velocity().x, 0.4f, 1e-5f);
}

TEST_F(BodyTest, NoPhysicsStepsWhileGameTimeStands) {
    Body& floater = BodyOf("Floater");
    floater.SetVelocity({0, -4});
    floater.AddForce({40, 0});
    engine->Time().gameTimeScale = 0;
    // Frames go on while game time stands, but none of them may run a step or use up the force.
    engine->RunFrames(120);
    EXPECT_EQ(Object("Faller").Position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(Object("Floater").Position(), (Vec3{5, 11, 0}));
    EXPECT_EQ(floater.PendingForce(), (Vec2{40, 0}));  // still waiting for its step

    engine->Time().gameTimeScale = 1;
    engine->RunFor(0.5);
    EXPECT_LT(Object("Faller").Position().y, -1);
    // The same 0.4 as after an undisturbed start: the 120 stopped frames neither lost the force
    // nor piled it up.
    EXPECT_NEAR(floater.Velocity().x, 0.4f, 1e-5f);
}

TEST_F(BodyTest, RemovingTheBodyLeavesAColliderThatFollowsItsObject) {
    engine->RunFor(0.5);
    SceneObject& faller = Object("Faller");
    faller.RemoveComponent(*faller.Get<Body>());
    const Vec3 stopped = faller.Position();
    engine->RunFor(0.5);
    EXPECT_EQ(faller.Position(), stopped);
    // With no body left, setting the position is enough to move the collider, and no engine run is
    // needed before the query.
    faller.SetPosition({-2, 3, 0});
    auto hit = World().ColliderAt({-2, 3});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &faller);
    // The place it left must be empty, or a stale shape would still be found there.
    EXPECT_FALSE(World().ColliderAt(stopped.XY()));
}

TEST_F(BodyTest, DestroyingFallingObjectsMidFlightIsSafe) {
    engine->RunFor(0.3);
    engine->Destroy(Object("Faller"));
    SceneObject& floater = Object("Floater");
    // Leaves a body without a collider, the state in which Floater is then copied.
    floater.RemoveComponent(*floater.Get<BoxCollider>());
    engine->RunFor(0.3);
    // A spawned copy gets its own body in the world.
    SceneObject& copy = engine->Spawn(floater, {0, 0, 0}, 0);
    copy.Get<Body>()->SetVelocity({1, 0});
    engine->RunFor(1.0);
    // 1 unit a second for 1 s from the origin.
    EXPECT_NEAR(copy.Position().x, 1, 1e-3f);
    EXPECT_EQ(engine->GetRecorder().Texts("log", "text"), Strings{});
}

TEST_F(BodyTest, RejectsAnUnknownBodyTypeAndAMassOfZero) {
    try {
        engine->LoadSceneNow("broken_body");
        // Reached only if nothing was thrown; FAIL returns from the test, so the catch below does
        // not swallow it.
        FAIL() << "the scene loaded";
    } catch (const SceneFileError& error) {
        EXPECT_NE(std::string(error.what()).find("bodyType"), std::string::npos) << error.what();
    }
    // The engine must still be usable after the failed load. The rejected values must leave the
    // body unchanged, with its default mass of 1.
    Body& body = engine->CreateObject("Thing").Add<Body>();
    EXPECT_THROW(body.SetMass(0), std::invalid_argument);
    EXPECT_THROW(body.SetDrag(-1), std::invalid_argument);
    EXPECT_EQ(body.Mass(), 1);
}

}  // namespace
