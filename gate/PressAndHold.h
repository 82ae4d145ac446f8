#pragma once

#include <string>

#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

class Image;

// Runs a named operation of another object once the button of its own object has been held
// down for a while: a quick tap, the way young children tap, does nothing. A filled picture,
// when given, shows how far the hold has come; a clip, when given, sounds when it completes.
class PressAndHold : public BehaviourOf<PressAndHold> {
public:
    static constexpr const char* kTypeName = "PressAndHold";

    ObjectRef target;
    std::string operation;
    // Real seconds the button must stay down.
    float holdSeconds = 2;
    Ref<Image> progress;
    ClipRef clip;

    void ReadFields(FieldReader& fields) override;
    void OnFrame() override;

private:
    void Complete();
    void ShowProgress(float share);

    float held_ = 0;
    bool done_ = false;
};
