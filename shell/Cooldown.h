#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

class Image;

// Drains a filled bar: while `coolingDown`, a full `cooldown` bar empties in `waitTime`
// seconds and then stays empty. The scene starts the cool-down and refills the bar.
class Cooldown : public BehaviourOf<Cooldown> {
public:
    static constexpr const char* kTypeName = "Cooldown";

    Ref<Image> cooldown;
    bool coolingDown = false;
    float waitTime = 5;

    void ReadFields(FieldReader& fields) override;
    void OnFrame() override;
};
