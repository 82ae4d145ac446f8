#pragma once

#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"

namespace platform {
class SoundPlayer;
}  // namespace platform

// The sound player on the object or the nearest one above it, or none.
platform::SoundPlayer* NearestSoundPlayer(platform::SceneObject& object);

// Plays a clip (the button click unless the scene names another) each time the button of its
// own object is clicked, through the nearest sound player on the object or above it.
class ClickSound : public platform::BehaviourOf<ClickSound> {
public:
    static constexpr const char* kTypeName = "ClickSound";

    platform::ClipRef clip;

    // Plays the clip now.
    void Play();

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    const platform::OperationTable& Operations() const override;
};
