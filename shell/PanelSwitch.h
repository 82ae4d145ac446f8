#pragma once

#include "platform/core/Behaviour.h"

// Shows, hides or toggles its own object, so that interface buttons can open and close a
// panel by binding to the operations "Show", "Hide" and "Toggle".
class PanelSwitch : public platform::BehaviourOf<PanelSwitch> {
public:
    static constexpr const char* kTypeName = "PanelSwitch";

    const platform::OperationTable& Operations() const override;

    // Shows the object.
    void Show();
    // Hides the object.
    void Hide();
    // Hides the object when it is shown, shows it otherwise.
    void Toggle();
};
