#pragma once

#include "platform/core/Behaviour.h"

// Gives its object's physics body one random push as it starts: mostly sideways, a little up.
class Force : public platform::BehaviourOf<Force> {
public:
    static constexpr const char* kTypeName = "Force";

    // The sideways part of the push is drawn between -kMaxSideways and kMaxSideways, the
    // upward part between kMinUp and kMaxUp; the push is that times kStrength.
    static constexpr float kMaxSideways = 15;
    static constexpr float kMinUp = 3.8f;
    static constexpr float kMaxUp = 4.2f;
    static constexpr float kStrength = 40;

    // Kept for the scene's author; the push does not read it.
    float radius = 20;

    void ReadFields(platform::FieldReader& fields) override;
    void OnFirstFrame() override;
};
