#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

// Tints its object's interface picture by the channel store the build is for: `hideColor` on
// MI, `showColor` on every other channel.
class HideLoadingImage : public platform::BehaviourOf<HideLoadingImage> {
public:
    static constexpr const char* kTypeName = "HideLoadingImage";

    platform::Color hideColor = platform::Color::Black();
    platform::Color showColor = platform::Color::White();

    void ReadFields(platform::FieldReader& fields) override;
    void OnFirstFrame() override;
};
