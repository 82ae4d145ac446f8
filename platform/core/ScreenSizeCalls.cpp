/*
 * Checks the operation names as the fields are read, then calls the operations in list order.
 */
#include "platform/core/ScreenSizeCalls.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

namespace platform {

void ScreenSizeCalls::ReadFields(FieldReader& fields) {
    fields.Read("operations", operations);
    for (const std::string& operation : operations) {
        if (!BehaviourWithOperation(fields.Owner(), operation)) {
            fields.Fail("operations", "no behaviour on '" + fields.Owner().Path() +
                                          "' has an operation '" + operation + "'");
        }
    }
}

void ScreenSizeCalls::CallAll() {
    for (const std::string& operation : operations) {
        // The behaviour is looked up again at every call instead of being kept from ReadFields, so
        // an operation no longer found is skipped silently.
        GetEngine().Guard("screen size call " + operation + " on '" + Object().Path() + "'", [&] {
            if (Behaviour* behaviour = BehaviourWithOperation(Object(), operation)) {
                behaviour->Call(operation);
            }
        });
    }
}

}  // namespace platform
