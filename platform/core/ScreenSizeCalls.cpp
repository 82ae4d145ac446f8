#include "platform/core/ScreenSizeCalls.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

namespace {
Behaviour* HandlerOn(SceneObject& object, const std::string& operation) {
    for (Behaviour* behaviour : object.GetAll<Behaviour>()) {
        if (behaviour->Operations().Has(operation)) {
            return behaviour;
        }
    }
    return nullptr;
}
}  // namespace

void ScreenSizeCalls::ReadFields(FieldReader& fields) {
    fields.Read("operations", operations);
    for (const std::string& operation : operations) {
        if (!HandlerOn(fields.Owner(), operation)) {
            fields.Fail("operations", "no behaviour on '" + fields.Owner().Path() +
                                          "' has an operation '" + operation + "'");
        }
    }
}

void ScreenSizeCalls::CallAll() {
    for (const std::string& operation : operations) {
        GetEngine().Guard("screen size call " + operation + " on '" + Object().Path() + "'", [&] {
            if (Behaviour* behaviour = HandlerOn(Object(), operation)) {
                behaviour->Call(operation);
            }
        });
    }
}
