/*
 * Implements the scene tree: lookups by name, transforms worked out on demand by following
 * parent_, and visibility inherited from the parents. Each object owns its children and
 * components, while parent_ is a plain back pointer. No world values are cached, so a change to a
 * parent shows in the next query on a descendant. Structural changes are reported to the engine,
 * and reparenting, component removal and keeping alive are handed over to it.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

SceneObject& SceneObject::Root() {
    SceneObject* node = this;
    while (node->parent_) {
        node = node->parent_;
    }
    return *node;
}

SceneObject* SceneObject::FirstChild() const {
    return children_.empty() ? nullptr : children_.front().get();
}

// Destroyed children stay in the list until they are freed; skipping them lets a new object of the
// same name be found at once.
SceneObject* SceneObject::Child(std::string_view name) const {
    for (const auto& child : children_) {
        if (!child->destroyed_ && child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Takes one name per turn: "Panel/Button" looks up "Panel", then "Button" below it. A missing step
// ends the loop with null. An empty path returns this object itself, and a trailing slash is
// ignored.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty() && node) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        node = node->Child(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node);
}

// Each child's subtree is searched before the next sibling: with children A and X, an X below A is
// found before the direct child X. A destroyed child hides its whole subtree.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->destroyed_) {
            continue;
        }
        if (child->name_ == name) {
            return child.get();
        }
        if (SceneObject* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

// Hands ownership to the caller, who must keep the result or the subtree is deleted. Gives null,
// and changes nothing, when the object is not a direct child.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    engine_->TreeChanged();
    return owned;
}

void SceneObject::SetParent(SceneObject* parent) {
    engine_->Reparent(*this, parent);
}

// Applies scale, rotation and translation at each level up to the root; the order matters. With
// scale 2, rotation 90 and position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2,
// 0), then (5, 2, 0).
Vec3 SceneObject::LocalToWorld(Vec3 local) const {
    Vec3 point = local;
    for (const SceneObject* node = this; node; node = node->parent_) {
        const Vec3 scaled = Scaled(point, node->localScale_);
        const Vec2 turned = RotateDegrees(scaled.XY(), node->localRotation_);
        point = Vec3{turned.x, turned.y, scaled.z} + node->localPosition_;
    }
    return point;
}

// The local position is a point in the parent's space, so this object's own scale and rotation
// play no part.
Vec3 SceneObject::Position() const {
    return parent_ ? parent_->LocalToWorld(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    // Undo the parent's transform: translate, rotate back, unscale.
    const Vec3 origin = parent_->Position();
    const Vec3 scale = parent_->WorldScale();
    const Vec2 turned = RotateDegrees((world - origin).XY(), -parent_->Rotation());
    const Vec3 offset{turned.x, turned.y, world.z - origin.z};
    // An axis scaled to zero has no inverse, so its local value becomes 0 instead of infinity or
    // NaN.
    auto safeDivide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    localPosition_ = {safeDivide(offset.x, scale.x), safeDivide(offset.y, scale.y),
                      safeDivide(offset.z, scale.z)};
}

// Angles are summed without wrapping: 350 under a parent at 20 gives 370.
float SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

void SceneObject::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vec3 SceneObject::WorldScale() const {
    return parent_ ? Scaled(parent_->WorldScale(), localScale_) : localScale_;
}

bool SceneObject::IsShown() const {
    for (const SceneObject* node = this; node; node = node->parent_) {
        if (!node->shown_ || node->destroyed_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetShown(bool shown) {
    if (shown_ == shown) {
        return;
    }
    // Taken before the flag changes, so the engine is notified only when the object really becomes
    // visible. Under a hidden parent just the flag changes, and hiding sends no notice.
    const bool wasShown = IsShown();
    shown_ = shown;
    if (!wasShown && IsShown()) {
        engine_->NotifyShown(*this);
    }
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    // Refers to the component itself, not its slot in the vector, so it stays valid if creating it
    // adds further components.
    Component& added = *components_.back();
    engine_->TreeChanged();
    if (live_) {
        engine_->CreateAdded(added);
    }
    return added;
}

void SceneObject::RemoveComponent(Component& component) {
    engine_->RemoveComponent(component);
}

void SceneObject::KeepAlive() {
    engine_->KeepAlive(*this);
}

SceneObject* ObjectRef::operator->() const {
    SceneObject* object = Get();
    if (!object) {
        throw MissingObjectError("the referenced scene object is missing or destroyed");
    }
    return object;
}

}  // namespace platform
