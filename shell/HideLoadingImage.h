#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

// Tints its object's interface picture by the channel store the build is for: `hideColor` on
// MI, `showColor` on every other channel.
class HideLoadingImage : public BehaviourOf<HideLoadingImage> {
public:
    static constexpr const char* kTypeName = "HideLoadingImage";

    Color hideColor = Color::Black();
    Color showColor = Color::White();

    void ReadFields(FieldReader& fields) override;
    void OnFirstFrame() override;
};
