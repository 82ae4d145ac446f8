/*
 * Hands the scene's clip to AudioMix on the first frame, and does nothing when the engine has no
 * such system.
 */
#include "platform/audio/BackgroundMusic.h"

#include "platform/audio/AudioMix.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

namespace platform {

void BackgroundMusic::ReadFields(FieldReader& fields) {
    clip = fields.Asset<Clip>("clip");
}

void BackgroundMusic::OnFirstFrame() {
    if (auto* mix = GetEngine().System<AudioMix>()) {
        mix->PlayMusic(clip);
    }
}

}  // namespace platform
