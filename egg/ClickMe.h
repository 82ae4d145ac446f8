#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

class Controller;

// The behaviour on each of the game scene's four eggs. It carries the role flags that the
// controller sets as the carousel turns, and receives the taps on its egg: a tap on the left or
// right egg asks the controller to turn that egg to the front.
class ClickMe : public BehaviourOf<ClickMe> {
public:
    static constexpr const char* kTypeName = "ClickMe";

    // The game scene's controller, which turns the carousel.
    Ref<Controller> controller;

    // The egg accepts opening taps; only the front egg has it set.
    bool enableClick = false;
    // While the front egg has it set, the front egg's attention shake is left out.
    bool unwrappingStarted = false;
    // The egg stands in the right role: a tap turns the carousel leftwards.
    bool rightEgg = false;
    // The egg stands in the left role: a tap turns the carousel rightwards.
    bool leftEgg = false;
    // The egg shows its toy instead of an egg picture.
    bool unwrapped = false;

    void ReadFields(FieldReader& fields) override;
    void OnTap() override;

    // Asks the controller to bring this egg to the front, if it stands on a side.
    void TurnToFront();
};
