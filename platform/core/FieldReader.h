#pragma once

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Color.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

namespace platform {

class Engine;
class SceneBuilder;

// A fault in a scene, template or data file; the message names the file, object and field.
class SceneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The authored values of one component in a scene file, read by the component itself.
// Missing required values, values of the wrong kind, unknown objects and fields the component
// does not read are all errors that name the file, the object and the field.
class FieldReader {
public:
    // `templateRoot` is the root of the template the component was written in, if any.
    FieldReader(SceneBuilder& builder, SceneObject& object, std::string componentType,
                const nlohmann::json& fields, const SceneObject* templateRoot = nullptr);

    bool Has(std::string_view key) const;

    // Plain values: bool, int, float, double, std::string, Vec2, Vec3, Color. Enumerations are
    // read by name with OptionalChoice.
    template <class T>
    void Read(std::string_view key, T& out) {
        out = Convert<T>(key, Required(key));
    }
    // Like Read, but leaves `out` at its default when the file does not set it.
    template <class T>
    void Optional(std::string_view key, T& out) {
        if (const nlohmann::json* value = Find(key)) {
            Used(key);
            out = Convert<T>(key, *value);
        }
    }

    // An enumeration written as one of its names; leaves `out` as it is when the file does not
    // set it. Any other text or kind of value fails naming the accepted names.
    template <class T>
    void OptionalChoice(std::string_view key, T& out,
                        std::initializer_list<std::pair<std::string_view, T>> names) {
        static_assert(std::is_enum_v<T>);
        const nlohmann::json* value = Find(key);
        if (!value)
            return;
        Used(key);
        std::string accepted;
        for (const auto& [name, choice] : names) {
            if (value->is_string() && value->get_ref<const std::string&>() == name) {
                out = choice;
                return;
            }
            accepted += (accepted.empty() ? "" : ", ") + std::string(name);
        }
        Fail(key, "wrong value " + value->dump() + ": expected one of " + accepted);
    }

    // A reference to another object, written as its path from the top of the scene, or inside
    // a template as its path from the template's root.
    ObjectRef Object(std::string_view key);
    ObjectRef OptionalObject(std::string_view key);
    std::vector<ObjectRef> Objects(std::string_view key);
    // A component of a referenced object, e.g. the Controller on "Controller".
    template <class T>
    Ref<T> Component(std::string_view key) {
        return ComponentOn<T>(key, Object(key).Get());
    }
    template <class T>
    std::vector<Ref<T>> Components(std::string_view key) {
        std::vector<Ref<T>> result;
        for (ObjectRef& ref : Objects(key)) {
            result.push_back(ComponentOn<T>(key, ref.Get()));
        }
        return result;
    }
    // An asset of the package by name (a picture, a clip, the resource bank).
    template <class T>
    std::shared_ptr<const T> Asset(std::string_view key) {
        const std::string name = Convert<std::string>(key, Required(key));
        return LoadAsset<T>(key, name);
    }
    template <class T>
    std::shared_ptr<const T> OptionalAsset(std::string_view key) {
        if (!Has(key) || Find(key)->is_null()) {
            Used(key);
            return nullptr;
        }
        return Asset<T>(key);
    }
    template <class T>
    std::vector<std::shared_ptr<const T>> AssetList(std::string_view key) {
        std::vector<std::shared_ptr<const T>> result;
        for (const std::string& name : Convert<std::vector<std::string>>(key, Required(key))) {
            result.push_back(LoadAsset<T>(key, name));
        }
        return result;
    }
    // The object at a path, resolved as the file's references are; none when there is none.
    SceneObject* ResolvePath(std::string_view path) const;
    // A template object tree from assets/templates, by name.
    const SceneObject& Template(std::string_view key);

    // Fails with a message that names the file, object, component and field.
    [[noreturn]] void Fail(std::string_view key, const std::string& message) const;
    // Checks that every field of the file was read.
    void Finish() const;

    SceneObject& Owner() const { return object_; }
    Engine& GetEngine() const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    const nlohmann::json& Required(std::string_view key);
    void Used(std::string_view key) { used_.insert(std::string(key)); }

    template <class T>
    T Convert(std::string_view key, const nlohmann::json& value);

    template <class T>
    std::shared_ptr<const T> LoadAsset(std::string_view key, const std::string& name);

    template <class T>
    Ref<T> ComponentOn(std::string_view key, SceneObject* object) {
        T* component = object ? object->Get<T>() : nullptr;
        if (!component) {
            Fail(key, "object '" + (object ? object->Path() : std::string("?")) + "' carries no " +
                          typeid(T).name());
        }
        return Ref<T>(component);
    }

    SceneBuilder& builder_;
    Assets& assets_;
    SceneObject& object_;
    std::string componentType_;
    const nlohmann::json& fields_;
    const SceneObject* templateRoot_;
    std::set<std::string, std::less<>> used_;
};

namespace field_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
Vec2 ToVec2(const nlohmann::json& value);
Vec3 ToVec3(const nlohmann::json& value);
Color ToColor(const nlohmann::json& value);
}  // namespace field_detail

template <class T>
T FieldReader::Convert(std::string_view key, const nlohmann::json& value) {
    try {
        if constexpr (field_detail::IsVector<T>::value) {
            if (!value.is_array()) {
                throw std::invalid_argument("expected a list");
            }
            T list;
            for (const auto& element : value) {
                list.push_back(Convert<typename field_detail::IsVector<T>::Element>(key, element));
            }
            return list;
        } else if constexpr (std::is_same_v<T, Vec2>) {
            return field_detail::ToVec2(value);
        } else if constexpr (std::is_same_v<T, Vec3>) {
            return field_detail::ToVec3(value);
        } else if constexpr (std::is_same_v<T, Color>) {
            return field_detail::ToColor(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) {
                throw std::invalid_argument("expected true or false");
            }
            return value.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!value.is_number_integer()) {
                throw std::invalid_argument("expected a whole number");
            }
            return value.get<T>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) {
                throw std::invalid_argument("expected a number");
            }
            return value.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) {
                throw std::invalid_argument("expected a text");
            }
            return value.get<std::string>();
        } else {
            static_assert(!std::is_enum_v<T>, "read enumerations by name with OptionalChoice");
            return value.get<T>();
        }
    } catch (const SceneFileError&) {
        throw;
    } catch (const std::exception& error) {
        Fail(key, std::string("wrong value ") + value.dump() + ": " + error.what());
    }
}

template <class T>
std::shared_ptr<const T> FieldReader::LoadAsset(std::string_view key, const std::string& name) {
    try {
        return assets_.Get<T>(name);
    } catch (const AssetError& error) {
        Fail(key, error.what());
    }
}

}  // namespace platform
