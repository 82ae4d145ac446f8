#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

class Scene;

namespace platform {

class Engine;

// A node of the scene tree: a name, a transform relative to its parent, a shown flag and the
// components it carries. Objects are created and destroyed through the engine.
class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& GetEngine() const { return *engine_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The scene-file path of this object from its root, e.g. "Canvas/Panel/Button".
    std::string Path() const;

    // Tree.
    SceneObject* Parent() const { return parent_; }
    SceneObject& Root();
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    // The first child, or none.
    SceneObject* FirstChild() const;
    // The direct child of that name, or none.
    SceneObject* Child(std::string_view name) const;
    // The descendant at a path of child names separated by "/", or none.
    SceneObject* Find(std::string_view path) const;
    // The first descendant (depth first) of that name, or none.
    SceneObject* FindDescendant(std::string_view name) const;
    // Moves this object under another parent (or to the top level), keeping its local values.
    void SetParent(SceneObject* parent);

    // Transform. Rotation is in degrees about the view axis, counter-clockwise.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // The product of the scales down the tree.
    Vec3 WorldScale() const;
    // Maps a point of this object's local space into the world.
    Vec3 LocalToWorld(Vec3 local) const;

    // Shown only when this object and all its parents are.
    bool IsShown() const;
    bool IsShownSelf() const { return shown_; }
    void SetShown(bool shown);
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

    // Components.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    // Removes and deletes a component of this object.
    void RemoveComponent(Component& component);
    template <class T>
    T* Get() const {
        for (const auto& c : components_) {
            if (auto* typed = c->template As<T>()) {
                return typed;
            }
        }
        return nullptr;
    }
    // The first component of the kind on this object or its descendants.
    template <class T>
    T* GetInChildren() const {
        if (auto* own = Get<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (auto* found = child->GetInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> result;
        for (const auto& c : components_) {
            if (auto* typed = c->template As<T>()) {
                result.push_back(typed);
            }
        }
        return result;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Life. A destroyed object is gone for the game at once; its memory goes at the end of
    // the frame, so no hook ever runs on a half-freed object.
    bool IsDestroyed() const { return destroyed_; }
    std::weak_ptr<void> LifeToken() const { return life_; }
    bool IsKeptAlive() const { return keptAlive_; }
    // Keeps this object's whole tree across scene changes.
    void KeepAlive();

    // Visits this object and its descendants, parents first.
    template <class F>
    void ForEach(F&& visit) {
        visit(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->ForEach(visit);
        }
    }

private:
    friend class Engine;
    friend class SceneBuilder;
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);

    Engine* engine_;
    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::One();
    bool shown_ = true;
    bool destroyed_ = false;
    bool keptAlive_ = false;
    bool live_ = false;  // part of a running scene: new behaviours are created at once
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// A handle to a scene object that knows when the object is gone.
class ObjectRef {
public:
    ObjectRef() = default;
    // Implicit: a handle is written wherever its object or a pointer to it would be.
    ObjectRef(SceneObject* object)  // NOLINT(google-explicit-constructor)
        : object_(object), life_(object ? object->LifeToken() : std::weak_ptr<void>()) {}
    ObjectRef(SceneObject& object) : ObjectRef(&object) {}  // NOLINT(google-explicit-constructor)

    // The object, or none when it was never set or is destroyed.
    SceneObject* Get() const { return life_.expired() ? nullptr : object_; }
    SceneObject* operator->() const;
    SceneObject& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }

private:
    SceneObject* object_ = nullptr;
    std::weak_ptr<void> life_;
};

// A handle to a component (a behaviour of another object, a picture) that knows when its
// object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    // Implicit, as ObjectRef: a handle is written wherever a pointer to its component would be.
    Ref(T* component)  // NOLINT(google-explicit-constructor)
        : component_(component),
          life_(component ? component->LifeToken() : std::weak_ptr<void>()) {}

    // The component, or none when it was never set, was removed or its object is gone.
    T* Get() const { return life_.expired() ? nullptr : component_; }
    T* operator->() const;
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    SceneObject* Object() const { return Get() ? &component_->Object() : nullptr; }

private:
    T* component_ = nullptr;
    std::weak_ptr<void> life_;
};

// Thrown by handle access to an object that is gone, so the error guard logs it.
class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
T* Ref<T>::operator->() const {
    T* component = Get();
    if (!component) {
        throw MissingObjectError("the referenced component is missing or destroyed");
    }
    return component;
}

}  // namespace platform
