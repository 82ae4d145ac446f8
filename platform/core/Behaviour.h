#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Operations.h"
#include "platform/core/Routine.h"

namespace platform {

class OverlayPainter;

// Game logic attached to a scene object. The engine calls the hooks in the order of the frame;
// a behaviour of a hidden object gets no frame hooks.
class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy (for a spawned object) is a new behaviour: created and started anew.
    Behaviour(const Behaviour& other) : Component(other) {}

    // Once, when the object is created, after every reference of its scene is resolved.
    virtual void OnCreate() {}
    // Once, before the behaviour's first frame.
    virtual void OnFirstFrame() {}
    // Every frame while shown.
    virtual void OnFrame() {}
    // Every fixed physics step of game time while shown.
    virtual void OnPhysicsStep() {}
    // The pointer went down and up on this object's collider.
    virtual void OnTap() {}
    // The pointer went down on this object's collider.
    virtual void OnPress() {}
    // Each time the object becomes shown, also at creation when it is shown then.
    virtual void OnShown() {}
    // When the object is destroyed, also when its scene is replaced.
    virtual void OnDestroyed() {}
    // The screen (window) changed its size in pixels; the new size is in the device info.
    virtual void OnScreenSizeChanged() {}
    // In each pass of immediate-mode overlay drawing.
    virtual void OnOverlay(OverlayPainter& /*painter*/) {}

    // The named operations of this behaviour's type.
    virtual const OperationTable& Operations() const;

    // Runs the routine's first step now and the rest after its waits.
    void StartRoutine(Routine routine);
    // Stops every routine of this behaviour.
    void StopAllRoutines();
    // Runs the named operation of this behaviour after the given seconds of game time.
    void Schedule(std::string operation, double delaySeconds);
    // Runs a named operation of this behaviour now.
    void Call(std::string_view operation, const OperationArg& arg = {});

    bool HasStarted() const { return started_; }

private:
    friend class Engine;
    bool created_ = false;
    bool started_ = false;
};

// The first behaviour of the object that has the named operation, or none.
Behaviour* BehaviourWithOperation(const SceneObject& object, std::string_view operation);

template <class Derived>
using BehaviourOf = ComponentOf<Derived, Behaviour>;

}  // namespace platform
