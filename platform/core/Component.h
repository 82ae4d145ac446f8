#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/ComponentKind.h"

namespace platform {

class Engine;
class FieldReader;
class SceneObject;

// Something attached to a scene object: a picture, a collider, a sound player, a behaviour.
// A component is owned by its object and never outlives it.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    // A copy is a new component: it gets its own life and no object until added.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    // The engine of the component's object, or the running one for a component on no object.
    Engine& GetEngine() const;

    // Switched off components are kept but not drawn, hit or run.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // The name the scene files use for this kind of component.
    virtual std::string TypeName() const = 0;
    // Reads the authored values of a scene file; unknown or mistyped values are errors.
    virtual void ReadFields(FieldReader& /*fields*/) {}
    // A copy of this component for a spawned copy of its object.
    virtual std::unique_ptr<Component> Clone() const = 0;

protected:
    // Called when the component is switched on or off.
    virtual void OnEnabledChanged() {}

public:
    // Expires when the component is removed or its object destroyed.
    std::weak_ptr<void> LifeToken() const { return life_; }
    bool IsRemoved() const { return life_ == nullptr; }

    // This component as a T, or none when it is no T: what a dynamic_cast answers, worked
    // out once per concrete type.
    template <class T>
    T* As() {
        if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
            return this;
        } else if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>) {
            if (!kind_) {
                kind_ = &ComponentKind::Of(typeid(*this));
            }
            std::atomic<signed char>* answer =
                kind_->Answer(ComponentKind::QueryOf<std::remove_cv_t<T>>());
            if (!answer) {
                return dynamic_cast<T*>(this);
            }
            signed char known = answer->load(std::memory_order_relaxed);
            if (known < 0) {
                known = dynamic_cast<T*>(this) != nullptr ? 1 : 0;
                answer->store(known, std::memory_order_relaxed);
            }
            return known ? static_cast<T*>(this) : nullptr;
        } else {
            return dynamic_cast<T*>(this);
        }
    }

private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneBuilder;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    ComponentKind* kind_ = nullptr;  // found at the first lookup, when the type is complete
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// Gives a component type its scene-file name (`Derived::kTypeName`) and its copy for
// spawning, made by its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::string TypeName() const override { return Derived::kTypeName; }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform
