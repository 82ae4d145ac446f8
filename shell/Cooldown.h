#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Image;
}  // namespace platform

// Drains a filled bar: while `coolingDown`, a full `cooldown` bar empties in `waitTime`
// seconds and then stays empty. The scene starts the cool-down and refills the bar.
class Cooldown : public platform::BehaviourOf<Cooldown> {
public:
    static constexpr const char* kTypeName = "Cooldown";

    platform::Ref<platform::Image> cooldown;
    bool coolingDown = false;
    float waitTime = 5;

    void ReadFields(platform::FieldReader& fields) override;
    void OnFrame() override;
};
