/*
 * Turns the JSON of scenes and templates into object trees. BuildObjects and BuildTemplate both
 * lead to the recursive BuildObject, which expands a template reference through WithTemplate and
 * MergeInto, creates the object with its components and queues each component's JSON in pending_.
 * ReadFields must follow: it stores the resolver that Resolve falls back on, works through the
 * queue and empties it. The queue holds raw pointers, so the built trees have to stay alive until
 * ReadFields has run.
 */
#include "platform/core/SceneBuilder.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/storage/AssetFile.h"

namespace platform {

namespace {
// BuildObject throws on a key outside this set, so a misspelt field is reported instead of
// silently ignored. A new object field must be added here as well as read there.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "position", "rotation", "scale", "shown", "components", "children", "template"};
}

SceneBuilder::SceneBuilder(Engine& engine, std::string fileLabel)
    : engine_(engine), fileLabel_(std::move(fileLabel)) {}

// Read failures and JSON errors both leave as SceneFileError with the label in front, so callers
// have one type to catch.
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
        roots.push_back(BuildObject(description, "", nullptr));
    }
    return roots;
}

std::unique_ptr<SceneObject> SceneBuilder::BuildTemplate(const nlohmann::json& file) {
    return BuildObject(file, "", nullptr, true);
}

// Inside a template, "Handle/Lock" is first looked up below the template's root and only then
// handed to resolve_. The search starts at the root's children, so a path that begins with the
// root's own name is normally left to resolve_. Before ReadFields has set resolve_, an unmatched
// path gives null.
SceneObject* SceneBuilder::Resolve(std::string_view path, const SceneObject* templateRoot) const {
    if (templateRoot) {
        if (path == ".") {
            return const_cast<SceneObject*>(templateRoot);
        }
        if (SceneObject* own = templateRoot->Find(path)) {
            return own;
        }
    }
    return resolve_ ? resolve_(path) : nullptr;
}

// Starts from the template file's JSON and lays the placed description over it, so the placed
// values win, including the name. That keeps the path BuildObject computed from the placed name
// valid for the merged object.
nlohmann::json SceneBuilder::WithTemplate(const nlohmann::json& description,
                                          const std::string& where) {
    const std::string name = description["template"].get<std::string>();
    const std::string label = "templates/" + name + ".json";
    nlohmann::json merged =
        ReadJsonFile(engine_.GetAssets().PathOf(label), fileLabel_ + ": " + where);
    MergeInto(merged, description);
    return merged;
}

void SceneBuilder::MergeInto(nlohmann::json& own, const nlohmann::json& placed) {
    for (auto it = placed.begin(); it != placed.end(); ++it) {
        // The reference is used up once its file is loaded; copying it would put the key into the
        // merged description.
        if (it.key() == "template") {
            continue;
        }
        if (it.key() == "components") {
            // A component of the template's type takes the placed values over its own.
            for (const auto& component : it.value()) {
                // Indexing creates a null entry when the template has no such list; searching it
                // finds nothing, and push_back turns it into an array.
                auto& components = own["components"];
                auto match = std::find_if(components.begin(), components.end(), [&](const auto& c) {
                    return c.value("type", "") == component.value("type", "");
                });
                if (match != components.end()) {
                    // Only the keys written in the placed component change: {type: A, x: 1, y: 2}
                    // updated with {type: A, y: 5} gives x 1 and y 5. A nested value is replaced
                    // whole, not merged.
                    match->update(component);
                } else {
                    components.push_back(component);
                }
            }
        } else if (it.key() == "children") {
            // A child named as one of the template's is merged into it; any other is added.
            for (const auto& child : it.value()) {
                auto& children = own["children"];
                auto match = std::find_if(children.begin(), children.end(), [&](const auto& c) {
                    // A child that brings its own template is added even when the names match,
                    // since its file has not been expanded yet. A child without a name matches
                    // nothing and is appended, to be rejected later by BuildObject.
                    return !child.contains("template") && c.contains("name") &&
                           c["name"] == child.value("name", nlohmann::json());
                });
                if (match != children.end()) {
                    MergeInto(*match, child);
                } else {
                    children.push_back(child);
                }
            }
        } else {
            own[it.key()] = it.value();
        }
    }
}

// Builds one object and then its children, depth first. The path grows on the way down, "Canvas"
// then "Canvas/Panel", and serves the error messages. templateRoot passes down unchanged until an
// object placed from a template takes over as root for itself and its descendants.
std::unique_ptr<SceneObject> SceneBuilder::BuildObject(const nlohmann::json& input,
                                                       const std::string& parentPath,
                                                       const SceneObject* templateRoot,
                                                       bool isTemplateRoot) {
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
    // Checking after the merge also catches unknown keys that come from the template file.
    for (auto it = description.begin(); it != description.end(); ++it) {
        if (!kObjectKeys.contains(it.key())) {
            fail("unknown field '" + it.key() + "'");
        }
    }

    auto object = std::make_unique<SceneObject>(engine_, description["name"].get<std::string>());
    // Set before the components are queued, so that those on the template's root also resolve from
    // it.
    if (isTemplateRoot || input.contains("template")) {
        templateRoot = object.get();
    }
    // Wrong value types surface here as exceptions; they are thrown again with the file and object
    // path attached.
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
            // Set before AddComponent, so the component already has its authored state when it
            // joins the object.
            created->enabled_ = component["enabled"].get<bool>();
        }
        Component& added = object->AddComponent(std::move(created));
        // The JSON is copied because the merged description ends with this call. The object and
        // component pointers stay valid when the tree is moved into its parent, as both live on
        // the heap.
        pending_.push_back({object.get(), &added, component, templateRoot});
    }
    for (const auto& child : description.value("children", nlohmann::json::array())) {
        auto built = BuildObject(child, path, templateRoot);
        built->parent_ = object.get();
        object->children_.push_back(std::move(built));
    }
    return object;
}

void SceneBuilder::ReadFields(std::function<SceneObject*(std::string_view)> resolve) {
    // Stored before the loop because a component reading a reference may need Resolve, which
    // depends on it.
    resolve_ = std::move(resolve);
    for (auto& pending : pending_) {
        FieldReader reader(*this, *pending.object, pending.component->TypeName(), pending.fields,
                           pending.templateRoot);
        pending.component->ReadFields(reader);
        reader.Finish();
    }
    pending_.clear();
}

}  // namespace platform
