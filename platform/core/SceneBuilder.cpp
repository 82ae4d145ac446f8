#include "platform/core/SceneBuilder.h"

#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/storage/AssetFile.h"

namespace {
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "position", "rotation", "scale", "shown", "components", "children", "template"};
}

SceneBuilder::SceneBuilder(Engine& engine, std::string fileLabel)
    : engine_(engine), fileLabel_(std::move(fileLabel)) {}

nlohmann::json SceneBuilder::ReadJsonFile(const std::string& path, const std::string& label) {
    std::string why;
    const auto bytes = asset_file::Read(path, &why);
    if (!bytes) {
        throw SceneFileError(label + ": " + why);
    }
    try {
        return nlohmann::json::parse(bytes->begin(), bytes->end());
    } catch (const nlohmann::json::exception& error) {
        throw SceneFileError(label + ": " + error.what());
    }
}

std::vector<std::unique_ptr<SceneObject>> SceneBuilder::BuildObjects(
    const nlohmann::json& objects) {
    if (!objects.is_array()) {
        throw SceneFileError(fileLabel_ + ": \"objects\" must be a list");
    }
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (const auto& description : objects) {
        roots.push_back(BuildObject(description, ""));
    }
    return roots;
}

nlohmann::json SceneBuilder::WithTemplate(const nlohmann::json& description,
                                          const std::string& where) {
    const std::string name = description["template"].get<std::string>();
    const std::string label = "templates/" + name + ".json";
    nlohmann::json merged =
        ReadJsonFile(engine_.GetAssets().PathOf(label), fileLabel_ + ": " + where);
    for (auto it = description.begin(); it != description.end(); ++it) {
        if (it.key() == "template") {
            continue;
        }
        if (it.key() == "components") {
            // A component of the template's type takes the instance's values over its own.
            for (const auto& component : it.value()) {
                bool mergedIntoTemplate = false;
                for (auto& own : merged["components"]) {
                    if (own.value("type", "") == component.value("type", "")) {
                        own.update(component);
                        mergedIntoTemplate = true;
                        break;
                    }
                }
                if (!mergedIntoTemplate) {
                    merged["components"].push_back(component);
                }
            }
        } else if (it.key() == "children") {
            for (const auto& child : it.value()) {
                merged["children"].push_back(child);
            }
        } else {
            merged[it.key()] = it.value();
        }
    }
    return merged;
}

std::unique_ptr<SceneObject> SceneBuilder::BuildObject(const nlohmann::json& input,
                                                       const std::string& parentPath) {
    if (!input.is_object() || !input.contains("name") || !input["name"].is_string()) {
        throw SceneFileError(fileLabel_ + ": an object under '" + parentPath +
                             "' has no name: " + input.dump());
    }
    const std::string path = parentPath.empty()
                                 ? input["name"].get<std::string>()
                                 : parentPath + "/" + input["name"].get<std::string>();
    const nlohmann::json description =
        input.contains("template") ? WithTemplate(input, path) : input;
    auto fail = [&](const std::string& message) -> void {
        throw SceneFileError(fileLabel_ + ": object '" + path + "': " + message);
    };
    for (auto it = description.begin(); it != description.end(); ++it) {
        if (!kObjectKeys.contains(it.key())) {
            fail("unknown field '" + it.key() + "'");
        }
    }

    auto object = std::make_unique<SceneObject>(engine_, description["name"].get<std::string>());
    try {
        if (description.contains("position")) {
            object->SetLocalPosition(field_detail::ToVec3(description["position"]));
        }
        if (description.contains("rotation")) {
            object->SetLocalRotation(description["rotation"].get<float>());
        }
        if (description.contains("scale")) {
            object->SetLocalScale(field_detail::ToVec3(description["scale"]));
        }
        if (description.contains("shown")) {
            object->shown_ = description["shown"].get<bool>();
        }
    } catch (const std::exception& error) {
        fail(std::string("bad transform: ") + error.what());
    }

    for (const auto& component : description.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", "");
        std::unique_ptr<Component> created = engine_.Registry().Create(type);
        if (!created) {
            fail("unknown component type '" + type + "'");
        }
        if (component.contains("enabled")) {
            if (!component["enabled"].is_boolean()) {
                fail(type + ".enabled: expected true or false");
            }
            created->enabled_ = component["enabled"].get<bool>();
        }
        Component& added = object->AddComponent(std::move(created));
        pending_.push_back({object.get(), &added, component});
    }
    for (const auto& child : description.value("children", nlohmann::json::array())) {
        auto built = BuildObject(child, path);
        built->parent_ = object.get();
        object->children_.push_back(std::move(built));
    }
    return object;
}

void SceneBuilder::ReadFields(std::function<SceneObject*(std::string_view)> resolve) {
    resolve_ = std::move(resolve);
    for (auto& pending : pending_) {
        FieldReader reader(*this, *pending.object, pending.component->TypeName(), pending.fields);
        pending.component->ReadFields(reader);
        reader.Finish();
    }
    pending_.clear();
}
