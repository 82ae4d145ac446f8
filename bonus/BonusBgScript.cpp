#include "bonus/BonusBgScript.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

using platform::FieldReader;
using platform::SceneObject;

void BonusBgScript::ReadFields(FieldReader& fields) {
    fields.Optional("speed", speed);
}

void BonusBgScript::OnFrame() {
    try {
        SceneObject& decoration = Object();
        decoration.SetLocalRotation(decoration.LocalRotation() +
                                    speed * GetEngine().Time().frameTime);
    } catch (...) {
        // A decoration that cannot turn this frame simply stays as it is.
    }
}
