/*
 * Exposes the visibility of the object it sits on as three named operations, keeping no state of
 * its own.
 */
#include "shell/PanelSwitch.h"

#include "platform/core/SceneObject.h"

using platform::OperationTable;

const OperationTable& PanelSwitch::Operations() const {
    static const OperationTable table = OperationTable::For<PanelSwitch>()
                                            .Add("Show", &PanelSwitch::Show)
                                            .Add("Hide", &PanelSwitch::Hide)
                                            .Add("Toggle", &PanelSwitch::Toggle);
    return table;
}

void PanelSwitch::Show() {
    Object().Show();
}

void PanelSwitch::Hide() {
    Object().Hide();
}

void PanelSwitch::Toggle() {
    // Reads the object's own flag rather than a stored one, so a toggle stays right after other
    // code showed or hid it.
    Object().SetShown(!Object().IsShownSelf());
}
