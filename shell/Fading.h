#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/render/Texture.h"

// A picture over the whole screen that fades: a scene carrying it opens covered and the
// cover fades away at `fadeSpeed` (alpha per second); fading out brings it back.
class Fading : public platform::BehaviourOf<Fading> {
public:
    static constexpr const char* kTypeName = "Fading";

    std::shared_ptr<const platform::Texture> fadeOutTexture;
    float fadeSpeed = 0.8f;
    int drawDepth = -1000;  // in front of the other overlays
    float alpha = 1.0f;
    int fadeDir = -1;  // -1 fades in (the cover goes), +1 fades out (the cover comes)

    // Sets the direction; returns how fast it fades.
    float BeginFade(int direction);
    void OnLevelLoaded();
    void OnLevelEnded();

    void ReadFields(platform::FieldReader& fields) override;
    void OnOverlay(platform::OverlayPainter& painter) override;
    const platform::OperationTable& Operations() const override;
};
