#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

// Keeps its object only in OPPO builds: on every other channel the object is hidden before
// its first frame is drawn.
class plat : public platform::BehaviourOf<plat> {
public:
    static constexpr const char* kTypeName = "plat";

    platform::ObjectRef obj;

    void OnFirstFrame() override;
};
