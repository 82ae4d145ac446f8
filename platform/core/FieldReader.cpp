/*
 * Reads one component's settings from its JSON object and turns them into values and object
 * references, failing loudly on bad data. The reading methods go through Required, which notes the
 * key as used; Finish then compares the document's keys with that set, so it belongs after the
 * last read. Paths and templates are looked up through the scene builder and its engine. Errors
 * found here end in Fail, which adds file, object and field to the message, while the field_detail
 * converters know only the value and throw a plain std::invalid_argument.
 */
#include "platform/core/FieldReader.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneBuilder.h"

namespace platform {

FieldReader::FieldReader(SceneBuilder& builder, SceneObject& object, std::string componentType,
                         const nlohmann::json& fields, const SceneObject* templateRoot)
    : builder_(builder),
      assets_(builder.GetEngine().GetAssets()),
      object_(object),
      componentType_(std::move(componentType)),
      fields_(fields),
      templateRoot_(templateRoot) {
    // Seeded so that Finish accepts these two keys even though no read asks for them.
    used_.insert("type");
    used_.insert("enabled");
}

Engine& FieldReader::GetEngine() const {
    return builder_.GetEngine();
}

bool FieldReader::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

// Looking a key up does not mark it as used: a key that is only probed with Has still makes Finish
// fail.
const nlohmann::json* FieldReader::Find(std::string_view key) const {
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
}

const nlohmann::json& FieldReader::Required(std::string_view key) {
    const nlohmann::json* value = Find(key);
    if (!value) {
        Fail(key, "missing value");
    }
    Used(key);
    return *value;
}

ObjectRef FieldReader::Object(std::string_view key) {
    const std::string path = Convert<std::string>(key, Required(key));
    SceneObject* object = builder_.Resolve(path, templateRoot_);
    if (!object) {
        Fail(key, "no object at path '" + path + "'");
    }
    return ObjectRef(object);
}

// A missing key and an explicit null both give an empty reference. Required is not reached on that
// path, so the key is marked here, or Finish would reject the null entry.
ObjectRef FieldReader::OptionalObject(std::string_view key) {
    if (!Has(key) || Find(key)->is_null()) {
        Used(key);
        return {};
    }
    return Object(key);
}

// Keeps the order and duplicates of the list; a single unresolved path fails the whole read.
std::vector<ObjectRef> FieldReader::Objects(std::string_view key) {
    std::vector<ObjectRef> result;
    for (const std::string& path : Convert<std::vector<std::string>>(key, Required(key))) {
        SceneObject* object = builder_.Resolve(path, templateRoot_);
        if (!object) {
            Fail(key, "no object at path '" + path + "'");
        }
        result.emplace_back(object);
    }
    return result;
}

SceneObject* FieldReader::ResolvePath(std::string_view path) const {
    return builder_.Resolve(path, templateRoot_);
}

const SceneObject& FieldReader::Template(std::string_view key) {
    const std::string name = Convert<std::string>(key, Required(key));
    try {
        return GetEngine().Template(name);
    } catch (const SceneFileError& error) {
        // Rethrown through Fail so that the message also names the field that asked for the
        // template.
        Fail(key, error.what());
    }
}

void FieldReader::Fail(std::string_view key, const std::string& message) const {
    throw SceneFileError(builder_.FileLabel() + ": object '" + object_.Path() + "', " +
                         componentType_ + "." + std::string(key) + ": " + message);
}

// Catches misspelt or unsupported keys; throws at the first one found.
void FieldReader::Finish() const {
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (!used_.contains(it.key())) {
            Fail(it.key(), "unknown field");
        }
    }
}

namespace field_detail {

namespace {
// The check is needed because get<float>() would also accept true and false, as 1 and 0.
float Number(const nlohmann::json& value) {
    if (!value.is_number()) {
        throw std::invalid_argument("expected numbers");
    }
    return value.get<float>();
}
}  // namespace

Vec2 ToVec2(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2) {
        throw std::invalid_argument("expected [x, y]");
    }
    return {Number(value[0]), Number(value[1])};
}

// A lone number fills all three axes, and a pair leaves z at 0: [3, 4] becomes (3, 4, 0).
Vec3 ToVec3(const nlohmann::json& value) {
    if (value.is_number()) {
        return Vec3::All(Number(value));
    }
    if (!value.is_array() || (value.size() != 2 && value.size() != 3)) {
        throw std::invalid_argument("expected [x, y, z]");
    }
    return {Number(value[0]), Number(value[1]), value.size() == 3 ? Number(value[2]) : 0.0f};
}

Color ToColor(const nlohmann::json& value) {
    if (value.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            throw std::invalid_argument("expected #rrggbb or #rrggbbaa");
        }
        // Reads two hex digits from the given position, past the '#': "#ff8000" gives 255/255 = 1,
        // 128/255 = about 0.502 and 0, with alpha 1 as no fourth pair follows.
        auto channel = [&](std::size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }
    // Array channels are taken as they are, without dividing by 255 or clamping.
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        throw std::invalid_argument("expected [r, g, b, a]");
    }
    return {Number(value[0]), Number(value[1]), Number(value[2]),
            value.size() == 4 ? Number(value[3]) : 1.0f};
}

}  // namespace field_detail

}  // namespace platform
