#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace platform {

class PhysicsWorld;

// How the physics world moves a body: dynamic bodies fall and are pushed, kinematic bodies move
// only by their velocity and their object's transform, static bodies stay where they are.
enum class BodyType { Dynamic, Kinematic, Static };

// A 2D physics body on a scene object. The physics world moves a dynamic body's object every
// physics step; the object's colliders belong to the body. Values set before the world first
// sees the body (at the next physics step) are kept and handed over then.
class Body : public ComponentOf<Body> {
public:
    static constexpr const char* kTypeName = "Body";

    Body() = default;
    // A copy (for a spawned object) takes the settings and velocity, not the world's body.
    Body(const Body& other);

    // How the world moves this body.
    BodyType Type() const { return type_; }
    // Switches the body type now; a body made static stops where it is.
    void SetType(BodyType type);

    // The linear velocity in world units per second.
    Vec2 Velocity() const;
    // Sets the linear velocity in world units per second.
    void SetVelocity(Vec2 velocity);
    // Adds an ordinary force (not an impulse) that acts for the next physics step only.
    void AddForce(Vec2 force);
    // The forces added for the next physics step.
    Vec2 PendingForce() const { return pendingForce_; }

    // The mass in kilograms; colliders give the body its shape, not its mass.
    float Mass() const { return mass_; }
    // Sets the mass; throws unless it is above 0.
    void SetMass(float mass);
    // The linear drag: how fast the body loses speed by itself.
    float Drag() const { return drag_; }
    // Sets the linear drag; throws when it is below 0.
    void SetDrag(float drag);
    // How much of the project's gravity pulls this body (0 floats, 1 falls normally).
    float GravityScale() const { return gravityScale_; }
    // Sets the share of gravity that pulls this body.
    void SetGravityScale(float scale);

    // The body type's scene-file name, e.g. "dynamic".
    static std::string NameOf(BodyType type);

    // Reads "bodyType" ("dynamic", "kinematic" or "static"), "mass", "drag" and
    // "gravityScale"; each is optional.
    void ReadFields(FieldReader& fields) override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* World() const;

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1;
    float drag_ = 0;
    float gravityScale_ = 1;
    Vec2 velocity_;
    Vec2 pendingForce_;
};

}  // namespace platform
