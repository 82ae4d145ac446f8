#pragma once

#include <string>
#include <string_view>

#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"

namespace Brek::AdModule {

// References of the chest module are written relative to the behaviour's own object
// ("ChestCanvas/ChestPanel_H", "TipRewardPanel/OkButton"), so the module reads the same as a
// template of its own and wherever a scene places it; a path that names nothing there is
// looked up from the top of the scene.
inline SceneObject* ObjectNear(FieldReader& fields, std::string_view key, bool required) {
    if (!required && !fields.Has(key)) {
        return nullptr;
    }
    std::string path;
    fields.Read(key, path);
    SceneObject* object = fields.Owner().Find(path);
    if (!object) {
        object = fields.ResolvePath(path);
    }
    if (!object) {
        fields.Fail(key, "no object at path '" + path + "' under '" + fields.Owner().Name() +
                             "' or from the top of the scene");
    }
    return object;
}

// The component of the kind on the object at a relative path (see ObjectNear).
template <class T>
Ref<T> ComponentNear(FieldReader& fields, std::string_view key, const char* kind) {
    SceneObject* object = ObjectNear(fields, key, true);
    T* component = object->Get<T>();
    if (!component) {
        fields.Fail(key, "object '" + object->Path() + "' carries no " + kind);
    }
    return Ref<T>(component);
}

}  // namespace Brek::AdModule
