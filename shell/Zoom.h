#pragma once

#include "platform/core/Behaviour.h"

// Grows its object by `scaleIncrease` a second on every axis until its x scale reaches 1.3.
class Zoom : public platform::BehaviourOf<Zoom> {
public:
    static constexpr const char* kTypeName = "Zoom";

    float scaleIncrease = 0.2f;
    float time = 4;  // not read

    void OnFrame() override;
};
