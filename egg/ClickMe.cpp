#include "egg/ClickMe.h"

#include "egg/Controller.h"
#include "platform/core/FieldReader.h"

void ClickMe::ReadFields(FieldReader& fields) {
    controller = fields.Component<Controller>("controller");
    fields.Optional("enableClick", enableClick);
    fields.Optional("unwrappingStarted", unwrappingStarted);
    fields.Optional("rightEgg", rightEgg);
    fields.Optional("leftEgg", leftEgg);
}

void ClickMe::OnTap() {
    if (!enableClick) {
        TurnToFront();
        return;
    }
}

void ClickMe::TurnToFront() {
    if (leftEgg) {
        controller->RightClicked();
    } else if (rightEgg) {
        controller->LeftClicked();
    }
}
