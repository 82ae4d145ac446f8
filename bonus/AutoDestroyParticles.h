#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace platform {
class ParticleEffect;
}  // namespace platform

// Removes its object once the particle effect on it has run its course: the effect's
// duration and a second for its last particles. A looping effect is left alone.
class AutoDestroyParticles : public platform::BehaviourOf<AutoDestroyParticles> {
public:
    static constexpr const char* kTypeName = "AutoDestroyParticles";

    // The seconds after the effect's duration before the object goes.
    static constexpr double kLinger = 1;

    // The effect on this object, looked up before the first frame.
    platform::Ref<platform::ParticleEffect> thisParticleSystem;

    void OnFirstFrame() override;
};
