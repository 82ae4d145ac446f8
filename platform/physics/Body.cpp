/*
 * Holds a body's settings and passes them to the physics world in two ways. Type and velocity
 * changes are applied to the world at once, while mass, drag and gravity scale are only stored and
 * picked up at the world's next sync. Without a world, or before it has made its own body, the
 * stored values stand alone.
 */
#include "platform/physics/Body.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// The pending force is left out, so a copy does not get a push that was meant for the original.
Body::Body(const Body& other)
    : ComponentOf<Body>(other),
      type_(other.type_),
      mass_(other.mass_),
      drag_(other.drag_),
      gravityScale_(other.gravityScale_),
      velocity_(other.velocity_) {}

PhysicsWorld* Body::World() const {
    return GetEngine().System<PhysicsWorld>();
}

void Body::SetType(BodyType type) {
    // Stored before the world is told, because ApplyType reads the new type from this body.
    type_ = type;
    if (type == BodyType::Static) {
        velocity_ = {};
    }
    if (PhysicsWorld* world = World()) {
        world->ApplyType(*this);
    }
}

Vec2 Body::Velocity() const {
    if (type_ == BodyType::Static) {
        return {};
    }
    if (const PhysicsWorld* world = World()) {
        // Empty until the world has a body for this object; the stored velocity answers until
        // then.
        if (auto velocity = world->VelocityOf(*this)) {
            return *velocity;
        }
    }
    return velocity_;
}

void Body::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (PhysicsWorld* world = World()) {
        world->ApplyVelocity(*this);
    }
}

void Body::AddForce(Vec2 force) {
    // Forces add up until the next step takes the sum and clears it: (1, 0) and (0, 2) act as (1,
    // 2).
    pendingForce_ = pendingForce_ + force;
}

void Body::SetMass(float mass) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(mass > 0)) {
        throw std::invalid_argument("a body's mass must be above 0");
    }
    mass_ = mass;
}

void Body::SetDrag(float drag) {
    if (!(drag >= 0)) {
        throw std::invalid_argument("a body's drag must not be below 0");
    }
    drag_ = drag;
}

void Body::SetGravityScale(float scale) {
    gravityScale_ = scale;
}

std::string Body::NameOf(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return "dynamic";
        case BodyType::Kinematic:
            return "kinematic";
        case BodyType::Static:
            return "static";
    }
    return "dynamic";
}

void Body::ReadFields(FieldReader& fields) {
    // "type" names the component in a scene file, so the body's type has a field of its own.
    fields.OptionalChoice("bodyType", type_,
                          {{"dynamic", BodyType::Dynamic},
                           {"kinematic", BodyType::Kinematic},
                           {"static", BodyType::Static}});
    fields.Optional("mass", mass_);
    if (!(mass_ > 0)) {
        fields.Fail("mass", "the mass must be above 0");
    }
    fields.Optional("drag", drag_);
    if (!(drag_ >= 0)) {
        fields.Fail("drag", "the drag must not be below 0");
    }
    fields.Optional("gravityScale", gravityScale_);
}

}  // namespace platform
