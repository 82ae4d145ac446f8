#pragma once

#include "platform/core/Behaviour.h"

// Keeps a decoration of the bonus scene turning about the view axis.
class BonusBgScript : public platform::BehaviourOf<BonusBgScript> {
public:
    static constexpr const char* kTypeName = "BonusBgScript";

    // Degrees per second.
    float speed = 50;

    void ReadFields(platform::FieldReader& fields) override;
    void OnFrame() override;
};
