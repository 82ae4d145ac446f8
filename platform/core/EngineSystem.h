#pragma once

namespace platform {

class Component;
class SceneObject;

// A facility that takes part in the frame (input, physics, tweens, drawing, sound). The engine
// calls every system's hooks at fixed points of the frame, in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // First thing in a frame: read input.
    virtual void BeginFrame() {}
    // One fixed step of game time, after the behaviours' OnPhysicsStep.
    virtual void PhysicsStep(float /*seconds*/) {}
    // Deliver pointer presses and taps (interface first, then world colliders).
    virtual void DeliverPointer() {}
    // Moves the frame's input on to its next press or release; false when there is none, which
    // ends this frame's pointer delivery.
    virtual bool NextPointerEvent() { return false; }
    // After routines and scheduled calls: advance tweens.
    virtual void AfterRoutines() {}
    // Draw the world, the interface and the overlays.
    virtual void Draw() {}
    // The object is being destroyed; drop everything that points at it.
    virtual void ObjectDestroyed(SceneObject& /*object*/) {}
    // The component is being removed from its object.
    virtual void ComponentRemoved(Component& /*component*/) {}
    // A scene was loaded and its behaviours were created.
    virtual void SceneLoaded() {}
};

}  // namespace platform
