#pragma once

#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"

namespace platform {

// The soft music of a scene: it starts looping when the scene starts and goes on into the next
// scene until that one asks for other music.
class BackgroundMusic : public BehaviourOf<BackgroundMusic> {
public:
    static constexpr const char* kTypeName = "BackgroundMusic";

    ClipRef clip;

    void ReadFields(FieldReader& fields) override;
    void OnFirstFrame() override;
};

}  // namespace platform
