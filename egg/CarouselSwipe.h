#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "shell/TouchGesture.h"

class Controller;

// Turns the carousel with a horizontal swipe, the way a tap on a side egg does: a swipe to
// the right brings the left egg to the front, a swipe to the left the right egg. A swipe
// begun on the interface (a panel, a button) or while the game stands still turns nothing,
// and the controller refuses a turn while another turn or a reveal is under way.
class CarouselSwipe : public platform::BehaviourOf<CarouselSwipe> {
public:
    static constexpr const char* kTypeName = "CarouselSwipe";

    platform::Ref<Controller> controller;
    TouchGesture::GestureSettings settings;

    void ReadFields(platform::FieldReader& fields) override;
    void OnFirstFrame() override;

private:
    bool TurnAllowed() const;

    std::shared_ptr<TouchGesture> gesture_;  // made anew before the first frame
};
