#pragma once

#include <memory>
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

namespace platform {

class Body;
class BoxCollider;
class Engine;

// What a ray cast or a hit test found: the collider, its object and the point where the ray
// met it (the start point when the ray starts inside the collider).
struct RaycastHit {
    BoxCollider* collider = nullptr;
    SceneObject* object = nullptr;
    Vec2 point;
    float distance = 0;
};

// The 2D physics of the loaded scenes, on Box2D. It builds the world's bodies for the scene's
// `Body` and `BoxCollider` components as it meets them, runs the fixed physics steps, moves the
// objects of dynamic bodies, delivers pointer presses and taps to the objects under the
// pointer, and answers ray casts. A collider without a body of its own follows its object
// wherever tweens or code move it.
class PhysicsWorld : public EngineSystem {
public:
    // The project's gravity when assets/settings/physics.json does not give one.
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    // A world with the gravity of the engine's project settings.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's physics world; throws when the engine has none.
    static PhysicsWorld& Of(const Engine& engine);

    // The gravity in world units per second squared.
    Vec2 Gravity() const;
    // Changes the gravity for every later step.
    void SetGravity(Vec2 gravity);

    // The first collider along a ray from a point, within a distance. A ray that starts inside
    // colliders hits the front one of them at its start; a zero direction (a ray along the view
    // axis seen in 2D) hits only a collider that holds the start point.
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance = 1e4f);
    // The front collider at a world point, by drawing order; none when no collider is there.
    std::optional<RaycastHit> ColliderAt(Vec2 point);

    // Takes the scene's changes, applies the pending one-step forces, steps the world and moves
    // the objects of the bodies that moved.
    void PhysicsStep(float seconds) override;
    // Gives OnPress on pointer down, and OnTap on the following release over the same
    // collider, to the behaviours of the front collider's object, unless the interface took
    // the pointer.
    void DeliverPointer() override;
    // Drops the object's body and colliders from the world.
    void ObjectDestroyed(SceneObject& object) override;
    // Drops a removed collider, or a removed body (its colliders then follow their object).
    void ComponentRemoved(Component& component) override;

private:
    friend class Body;
    struct State;

    // Brings the world up to date with the scene: new and changed colliders and bodies, and
    // the transforms of objects that tweens or code moved.
    void SyncFromScene();
    // Hands a body's type and velocity to the world at once, when the world has the body.
    void ApplyType(const Body& body);
    void ApplyVelocity(const Body& body);
    // The world's velocity of the body, when the world has it.
    std::optional<Vec2> VelocityOf(const Body& body) const;

    Engine& engine_;
    std::unique_ptr<State> state_;
};

}  // namespace platform
