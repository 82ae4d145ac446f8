#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"

namespace platform {

class Engine;

// Builds object trees from the JSON of a scene or template file in two passes: first every
// object and component, then every component's authored values, so that references to any
// object of the file resolve before a behaviour is created. A reference written inside a
// template is a path from the template's root, whether the template is built alone or placed
// in a scene; a path that names nothing there is taken from the top of the scene.
class SceneBuilder {
public:
    SceneBuilder(Engine& engine, std::string fileLabel);

    // Pass one: the objects of a file's "objects" list, with their components, values unread.
    std::vector<std::unique_ptr<SceneObject>> BuildObjects(const nlohmann::json& objects);
    // Pass one for a template file: its one object tree, the root of its references.
    std::unique_ptr<SceneObject> BuildTemplate(const nlohmann::json& file);
    // Pass two: reads every component's values. `resolve` finds objects by path.
    void ReadFields(std::function<SceneObject*(std::string_view)> resolve);

    // Reads a JSON file of the asset package; a missing or broken file is a SceneFileError.
    static nlohmann::json ReadJsonFile(const std::string& path, const std::string& label);

    Engine& GetEngine() const { return engine_; }
    const std::string& FileLabel() const { return fileLabel_; }
    // The object at a path written in a component of the template with that root (none for a
    // component outside any template): from the template root first, then from the top. In a
    // template, "." names its root.
    SceneObject* Resolve(std::string_view path, const SceneObject* templateRoot) const;

private:
    std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& description,
                                             const std::string& parentPath,
                                             const SceneObject* templateRoot,
                                             bool isTemplateRoot = false);
    nlohmann::json WithTemplate(const nlohmann::json& description, const std::string& where);
    // Lays a placed object's values over a template's description of it, child by child.
    static void MergeInto(nlohmann::json& own, const nlohmann::json& placed);

    struct PendingFields {
        SceneObject* object;
        Component* component;
        nlohmann::json fields;
        const SceneObject* templateRoot;  // the innermost template the component belongs to
    };

    Engine& engine_;
    std::string fileLabel_;
    std::vector<PendingFields> pending_;
    std::function<SceneObject*(std::string_view)> resolve_;
};

}  // namespace platform
