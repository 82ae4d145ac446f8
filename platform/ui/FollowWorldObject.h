#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

namespace platform {

// Keeps an interface element over a world object: every frame it moves the element to where
// the main camera shows the object's position plus an offset in world units, so a label stays
// with its object on every screen shape and camera fit.
class FollowWorldObject : public BehaviourOf<FollowWorldObject> {
public:
    static constexpr const char* kTypeName = "FollowWorldObject";

    // The object followed.
    ObjectRef target;
    // World units from the object's position to the element's centre.
    Vec2 offset{0, 0};

    void ReadFields(FieldReader& fields) override;
    void OnFrame() override;

    // Moves the element over its object now; nothing when the object or the camera is gone.
    void Follow();
};

}  // namespace platform
