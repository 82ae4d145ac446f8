#pragma once

#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"

class SoundPlayer;

// The sound player on the object or the nearest one above it, or none.
SoundPlayer* NearestSoundPlayer(SceneObject& object);

// Plays a clip (the button click unless the scene names another) each time the button of its
// own object is clicked, through the nearest sound player on the object or above it.
class ClickSound : public BehaviourOf<ClickSound> {
public:
    static constexpr const char* kTypeName = "ClickSound";

    ClipRef clip;

    // Plays the clip now.
    void Play();

    void ReadFields(FieldReader& fields) override;
    void OnCreate() override;
    const OperationTable& Operations() const override;
};
