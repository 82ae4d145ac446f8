#pragma once

#include <string>

#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Image;
}  // namespace platform

// Runs a named operation of another object once the button of its own object has been held
// down for a while: a quick tap, the way young children tap, does nothing. A filled picture,
// when given, shows how far the hold has come; a clip, when given, sounds when it completes.
class PressAndHold : public platform::BehaviourOf<PressAndHold> {
public:
    static constexpr const char* kTypeName = "PressAndHold";

    platform::ObjectRef target;
    std::string operation;
    // Real seconds the button must stay down.
    float holdSeconds = 2;
    platform::Ref<platform::Image> progress;
    platform::ClipRef clip;

    void ReadFields(platform::FieldReader& fields) override;
    void OnFrame() override;

private:
    void Complete();
    void ShowProgress(float share);

    float held_ = 0;
    bool done_ = false;
};
