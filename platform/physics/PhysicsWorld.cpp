#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawingLayers.h"
#include "platform/render/SpriteDrawer.h"

namespace platform {

namespace {

constexpr float kDegreesPerRadian = 57.295779513082320876f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Boxes thinner than this (an egg tweened down to scale 0) take no part: Box2D cannot weigh
// or test a box without area.
constexpr float kSmallestSide = 1e-3f;
// Half the side of the box searched around a point before the exact test.
constexpr float kPointMargin = 1e-4f;
const char* const kSettingsFile = "settings/physics.json";

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

// The gravity of the project settings; a missing file means the default, a broken one is
// reported and the default used, so a typo in a setting does not stop the game.
Vec2 ReadGravity(Engine& engine) {
    if (!engine.GetAssets().Has(kSettingsFile)) {
        return PhysicsWorld::kDefaultGravity;
    }
    try {
        const nlohmann::json settings =
            nlohmann::json::parse(engine.GetAssets().ReadText(kSettingsFile));
        if (!settings.is_object() || !settings.contains("gravity")) {
            return PhysicsWorld::kDefaultGravity;
        }
        const nlohmann::json& gravity = settings.at("gravity");
        if (!gravity.is_array() || gravity.size() != 2 || !gravity[0].is_number() ||
            !gravity[1].is_number()) {
            throw std::invalid_argument("\"gravity\" must be a list of two numbers");
        }
        const Vec2 value{gravity[0].get<float>(), gravity[1].get<float>()};
        if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
            throw std::invalid_argument("\"gravity\" must be finite");
        }
        return value;
    } catch (const std::exception& error) {
        engine.GetLog().Error(std::string(kSettingsFile) + ": " + error.what() +
                              "; using the default gravity");
        return PhysicsWorld::kDefaultGravity;
    }
}

BoxCollider* ColliderOf(b2Fixture* fixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps user data as a number.
    return reinterpret_cast<BoxCollider*>(fixture->GetUserData().pointer);
}

// A collider that the pointer and ray casts can reach right now.
bool Reachable(const BoxCollider& collider) {
    return !collider.IsRemoved() && collider.Enabled() && !collider.Object().IsDestroyed() &&
           collider.Object().IsShown();
}

}  // namespace

struct PhysicsWorld::State {
    struct Fixture {
        const BoxCollider* collider = nullptr;
        b2Fixture* fixture = nullptr;
        b2Vec2 half;
        b2Vec2 centre;
    };
    // The world's side of one scene object: its Box2D body and one fixture per collider.
    struct Entry {
        SceneObject* object = nullptr;
        b2Body* body = nullptr;
        bool ownBody = false;  // the object carries a Body; else a static body follows it
        std::vector<Fixture> fixtures;
        // The object's transform as last handed to or taken from the world, and the body's
        // own values then, so a move by tweens or code is told from a move by the world.
        Vec2 objectPosition;
        float objectDegrees = 0;
        b2Vec2 bodyPosition;
        float bodyAngle = 0;
        float appliedMass = 0;
        bool massDirty = true;
        std::uint64_t seen = 0;
    };

    explicit State(Vec2 gravity) : world(ToB2(gravity)) {}

    // The objects with a Body or a BoxCollider in tree order, kept until the tree changes.
    const std::vector<SceneObject*>& PhysicalObjects(const Engine& engine);
    // Brings one object's body and fixtures up to date; marks its entry seen.
    void Sync(SceneObject& object, std::uint64_t seenIn);
    void PlaceBody(Entry& entry, const Body* body);
    static void ApplySettings(Entry& entry, const Body& body);
    static void SyncFixtures(Entry& entry, const std::vector<BoxCollider*>& colliders);
    void DropUnseen(std::uint64_t generationNow);

    Entry* Find(const SceneObject& object) {
        auto it = entries.find(&object);
        return it == entries.end() ? nullptr : &it->second;
    }
    void DestroyBody(Entry& entry) {
        if (entry.body) {
            world.DestroyBody(entry.body);
        }
        entry.body = nullptr;
        entry.fixtures.clear();
    }
    // Box2D weighs a body by its shapes; the authored mass wins, with the shapes' inertia
    // scaled to it so the body still turns like its shape.
    static void ApplyMass(Entry& entry, const Body& body) {
        entry.massDirty = false;
        entry.appliedMass = body.Mass();
        if (entry.body->GetType() != b2_dynamicBody) {
            return;
        }
        entry.body->ResetMassData();
        b2MassData data;
        entry.body->GetMassData(&data);
        const float factor = data.mass > 0 ? body.Mass() / data.mass : 1;
        data.mass = body.Mass();
        data.I *= factor;
        entry.body->SetMassData(&data);
    }

    b2World world;
    std::unordered_map<const SceneObject*, Entry> entries;
    std::uint64_t generation = 0;
    Ref<BoxCollider> pressed;
    std::vector<SceneObject*> physical;
    std::vector<BoxCollider*> colliders;  // one object's, the buffer kept from object to object
    std::uint64_t physicalVersion = ~std::uint64_t{0};
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), state_(std::make_unique<State>(ReadGravity(engine))) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(const Engine& engine) {
    if (PhysicsWorld* world = engine.System<PhysicsWorld>()) {
        return *world;
    }
    throw std::logic_error("the engine has no physics world");
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(state_->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    state_->world.SetGravity(ToB2(gravity));
}

// ---- keeping the world in step with the scene ---------------------------------------------

void PhysicsWorld::SyncFromScene() {
    State& s = *state_;
    const std::uint64_t generation = ++s.generation;
    for (SceneObject* object : s.PhysicalObjects(engine_)) {
        s.Sync(*object, generation);
    }
    s.DropUnseen(generation);
}

const std::vector<SceneObject*>& PhysicsWorld::State::PhysicalObjects(const Engine& engine) {
    if (physicalVersion != engine.TreeVersion()) {
        physical.clear();
        for (SceneObject* root : engine.Roots()) {
            root->ForEach([&](SceneObject& object) {
                if (object.Get<Body>() || object.Get<BoxCollider>()) {
                    physical.push_back(&object);
                }
            });
        }
        physicalVersion = engine.TreeVersion();
    }
    return physical;
}

void PhysicsWorld::State::Sync(SceneObject& object, std::uint64_t seenIn) {
    Body* body = object.Get<Body>();
    Entry& entry = entries[&object];
    entry.object = &object;
    entry.seen = seenIn;
    if (entry.body && entry.ownBody != (body != nullptr)) {
        DestroyBody(entry);  // a Body came or went: the object needs another kind
    }
    PlaceBody(entry, body);
    if (body) {
        ApplySettings(entry, *body);
    }
    // Hidden objects leave the simulation, as switched-off bodies do.
    const bool simulated = object.IsShown() && (!body || body->Enabled());
    if (entry.body->IsEnabled() != simulated) {
        entry.body->SetEnabled(simulated);
    }
    colliders.clear();
    for (const auto& component : object.Components()) {
        if (auto* collider = component->As<BoxCollider>()) {
            colliders.push_back(collider);
        }
    }
    SyncFixtures(entry, colliders);
    if (body && (entry.massDirty || entry.appliedMass != body->Mass())) {
        ApplyMass(entry, *body);
    }
}

// Makes the object's Box2D body where it has none, else moves the body to where tweens or
// code put the object.
void PhysicsWorld::State::PlaceBody(Entry& entry, const Body* body) {
    const SceneObject& object = *entry.object;
    const Vec2 position = object.Position().XY();
    const float degrees = object.Rotation();
    if (!entry.body) {
        b2BodyDef def;
        def.type = body ? ToB2(body->Type()) : b2_staticBody;
        def.position = ToB2(position);
        def.angle = degrees / kDegreesPerRadian;
        if (body) {
            if (body->Type() != BodyType::Static) {
                def.linearVelocity = ToB2(body->velocity_);
            }
            def.linearDamping = body->Drag();
            def.gravityScale = body->GravityScale();
        }
        entry.body = world.CreateBody(&def);
        entry.ownBody = body != nullptr;
        entry.massDirty = true;
    } else if (position != entry.objectPosition || degrees != entry.objectDegrees) {
        entry.body->SetTransform(ToB2(position), degrees / kDegreesPerRadian);
    } else {
        return;
    }
    entry.objectPosition = position;
    entry.objectDegrees = degrees;
    entry.bodyPosition = entry.body->GetPosition();
    entry.bodyAngle = entry.body->GetAngle();
}

void PhysicsWorld::State::ApplySettings(Entry& entry, const Body& body) {
    if (entry.body->GetType() != ToB2(body.Type())) {
        entry.body->SetType(ToB2(body.Type()));
        entry.massDirty = true;
    }
    entry.body->SetLinearDamping(body.Drag());
    entry.body->SetGravityScale(body.GravityScale());
}

// One fixture per switched-on collider, made anew when its scaled box changes.
void PhysicsWorld::State::SyncFixtures(Entry& entry, const std::vector<BoxCollider*>& colliders) {
    std::erase_if(entry.fixtures, [&](const Fixture& f) {
        if (std::find(colliders.begin(), colliders.end(), f.collider) != colliders.end()) {
            return false;
        }
        entry.body->DestroyFixture(f.fixture);
        entry.massDirty = true;
        return true;
    });
    const Vec3 scale = entry.object->WorldScale();
    for (BoxCollider* collider : colliders) {
        const Vec2 size = collider->Size();
        const Vec2 offset = collider->Offset();
        const b2Vec2 half{std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2};
        const b2Vec2 centre{offset.x * scale.x, offset.y * scale.y};
        const bool wanted =
            collider->Enabled() && 2 * half.x >= kSmallestSide && 2 * half.y >= kSmallestSide;
        auto it = std::find_if(entry.fixtures.begin(), entry.fixtures.end(),
                               [&](const Fixture& f) { return f.collider == collider; });
        if (it != entry.fixtures.end() && (!wanted || it->half != half || it->centre != centre)) {
            entry.body->DestroyFixture(it->fixture);
            entry.fixtures.erase(it);
            entry.massDirty = true;
            it = entry.fixtures.end();
        }
        if (wanted && it == entry.fixtures.end()) {
            b2PolygonShape shape;
            shape.SetAsBox(half.x, half.y, centre, 0);
            b2FixtureDef def;
            def.shape = &shape;
            def.density = 1;
            def.isSensor = collider->IsSensor();
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(collider);
            entry.fixtures.push_back({collider, entry.body->CreateFixture(&def), half, centre});
            entry.massDirty = true;
        }
    }
}

// Objects that left the loaded scenes without being destroyed (none in normal play).
void PhysicsWorld::State::DropUnseen(std::uint64_t generationNow) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.seen != generationNow) {
            DestroyBody(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::ApplyType(const Body& body) {
    State::Entry* entry = state_->Find(body.Object());
    if (!entry || !entry->ownBody || !entry->body) {
        return;
    }
    const b2BodyType type = ToB2(body.Type());
    if (entry->body->GetType() != type) {
        // Box2D stops a body made static at once, where it is.
        entry->body->SetType(type);
        State::ApplyMass(*entry, body);
    }
}

void PhysicsWorld::ApplyVelocity(const Body& body) {
    State::Entry* entry = state_->Find(body.Object());
    if (entry && entry->ownBody && entry->body) {
        entry->body->SetLinearVelocity(ToB2(body.velocity_));
    }
}

std::optional<Vec2> PhysicsWorld::VelocityOf(const Body& body) const {
    const State::Entry* entry = state_->Find(body.Object());
    if (!entry || !entry->ownBody || !entry->body) {
        return std::nullopt;
    }
    return FromB2(entry->body->GetLinearVelocity());
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float seconds) {
    State& s = *state_;
    SyncFromScene();
    for (auto& [object, entry] : s.entries) {
        if (!entry.ownBody) {
            continue;
        }
        Body* body = entry.object->Get<Body>();
        if (!body) {
            continue;
        }
        // A force acts for this one step only; Box2D clears it after the step.
        const Vec2 force = std::exchange(body->pendingForce_, Vec2{});
        if (force != Vec2{} && entry.body->IsEnabled() && entry.body->GetType() == b2_dynamicBody) {
            entry.body->ApplyForceToCenter(ToB2(force), true);
        }
    }
    s.world.Step(seconds, kVelocityIterations, kPositionIterations);

    // The world moved dynamic bodies and kinematic bodies with a velocity: their objects
    // follow.
    for (auto& [object, entry] : s.entries) {
        if (!entry.ownBody || !entry.body->IsEnabled() || entry.body->GetType() == b2_staticBody) {
            continue;
        }
        if (Body* body = entry.object->Get<Body>()) {
            body->velocity_ = FromB2(entry.body->GetLinearVelocity());
        }
        const b2Vec2 position = entry.body->GetPosition();
        const float angle = entry.body->GetAngle();
        if (position == entry.bodyPosition && angle == entry.bodyAngle) {
            continue;
        }
        SceneObject& target = *entry.object;
        target.SetPosition({position.x, position.y, target.Position().z});
        if (angle != entry.bodyAngle) {
            target.SetRotation(angle * kDegreesPerRadian);
        }
        entry.objectPosition = target.Position().XY();
        entry.objectDegrees = target.Rotation();
        entry.bodyPosition = position;
        entry.bodyAngle = angle;
    }
}

// ---- hit tests and ray casts --------------------------------------------------------------

namespace {

// Where an object is drawn, back to front: objects without a picture behind those with one,
// then the drawing layer, the order within it, and the scene order (later in front).
using DrawKey = std::tuple<int, int, int, int>;

DrawKey DrawKeyOf(const SceneObject& object, int sceneIndex) {
    const SpriteDrawer* drawer = object.Get<SpriteDrawer>();
    if (!drawer) {
        return {0, 0, 0, sceneIndex};
    }
    return {1, DrawingLayers::IndexOf(drawer->Layer()), drawer->Order(), sceneIndex};
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::ColliderAt(Vec2 point) {
    SyncFromScene();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<BoxCollider*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            BoxCollider* collider = ColliderOf(fixture);
            if (fixture->TestPoint(point) && Reachable(*collider) &&
                std::find(found.begin(), found.end(), collider) == found.end()) {
                found.push_back(collider);
            }
            return true;
        }
    } query;
    query.point = ToB2(point);
    b2AABB box;
    box.lowerBound = {point.x - kPointMargin, point.y - kPointMargin};
    box.upperBound = {point.x + kPointMargin, point.y + kPointMargin};
    state_->world.QueryAABB(&query, box);
    if (query.found.empty()) {
        return std::nullopt;
    }

    BoxCollider* front = query.found.front();
    if (query.found.size() > 1) {
        std::unordered_map<const SceneObject*, int> sceneIndex;
        int next = 0;
        for (SceneObject* root : engine_.Roots()) {
            root->ForEach([&](SceneObject& object) { sceneIndex[&object] = next++; });
        }
        auto keyOf = [&](const BoxCollider* collider) {
            return DrawKeyOf(collider->Object(), sceneIndex[&collider->Object()]);
        };
        for (BoxCollider* candidate : query.found) {
            if (keyOf(candidate) > keyOf(front)) {
                front = candidate;
            }
        }
    }
    return RaycastHit{front, &front->Object(), point, 0};
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance) {
    // A ray that starts inside colliders hits there (this also answers a zero direction).
    if (auto inside = ColliderAt(origin)) {
        return inside;
    }
    const float length = direction.Length();
    if (!(length > 1e-6f) || !(distance > 0) || !std::isfinite(distance)) {
        return std::nullopt;
    }
    struct Closest : b2RayCastCallback {
        BoxCollider* collider = nullptr;
        b2Vec2 point;
        float fraction = 1;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& at, const b2Vec2& /*normal*/,
                            float atFraction) override {
            BoxCollider* candidate = ColliderOf(fixture);
            if (!Reachable(*candidate)) {
                return -1;
            }
            collider = candidate;
            point = at;
            fraction = atFraction;
            return atFraction;  // look on only for nearer hits
        }
    } closest;
    const Vec2 end = origin + direction * (distance / length);
    state_->world.RayCast(&closest, ToB2(origin), ToB2(end));
    if (!closest.collider) {
        return std::nullopt;
    }
    return RaycastHit{closest.collider, &closest.collider->Object(), FromB2(closest.point),
                      closest.fraction * distance};
}

// ---- pointer ------------------------------------------------------------------------------

namespace {

// Calls a pointer hook on every running behaviour of the object, each inside the error guard;
// a behaviour that an earlier one removed or destroyed is skipped.
void DeliverTo(Engine& engine, SceneObject& object, void (Behaviour::*hook)(),
               const char* hookName) {
    std::vector<std::pair<Behaviour*, std::weak_ptr<void>>> behaviours;
    for (Behaviour* behaviour : object.GetAll<Behaviour>()) {
        behaviours.emplace_back(behaviour, behaviour->LifeToken());
    }
    for (auto& [behaviour, life] : behaviours) {
        if (life.expired() || !behaviour->Enabled() || !behaviour->HasStarted()) {
            continue;
        }
        engine.RunHook(*behaviour, hookName, [&, target = behaviour] { (target->*hook)(); });
    }
}

}  // namespace

void PhysicsWorld::DeliverPointer() {
    const Input* input = engine_.System<Input>();
    if (!input || (!input->PointerWentDown() && !input->PointerWentUp())) {
        return;
    }
    State& s = *state_;
    if (input->PointerConsumed()) {
        s.pressed = {};  // the interface took it; no tap may end on the world
        return;
    }
    const Camera* camera = Camera::Main(engine_);
    if (!camera) {
        return;
    }
    const Vec2 screen = input->PointerPosition();
    const std::optional<RaycastHit> hit =
        ColliderAt(camera->ScreenToWorld({screen.x, screen.y, 0}).XY());
    if (input->PointerWentDown()) {
        s.pressed = hit ? Ref<BoxCollider>(hit->collider) : Ref<BoxCollider>();
        if (hit) {
            DeliverTo(engine_, *hit->object, &Behaviour::OnPress, "OnPress");
        }
        return;
    }
    BoxCollider* pressed = s.pressed.Get();
    s.pressed = {};
    if (hit && pressed == hit->collider) {
        DeliverTo(engine_, *hit->object, &Behaviour::OnTap, "OnTap");
    }
}

// ---- leaving ------------------------------------------------------------------------------

void PhysicsWorld::ObjectDestroyed(SceneObject& object) {
    auto it = state_->entries.find(&object);
    if (it != state_->entries.end()) {
        state_->DestroyBody(it->second);
        state_->entries.erase(it);
    }
}

void PhysicsWorld::ComponentRemoved(Component& component) {
    State::Entry* entry = state_->Find(component.Object());
    if (!entry || !entry->body) {
        return;
    }
    if (component.As<Body>()) {
        // Its colliders stay and get a body that follows the object at the next sync.
        state_->DestroyBody(*entry);
        return;
    }
    if (auto* collider = component.As<BoxCollider>()) {
        std::erase_if(entry->fixtures, [&](const State::Fixture& f) {
            if (f.collider != collider) {
                return false;
            }
            entry->body->DestroyFixture(f.fixture);
            entry->massDirty = true;
            return true;
        });
    }
}

}  // namespace platform
