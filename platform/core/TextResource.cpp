#include "platform/core/TextResource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

std::shared_ptr<TextResource> TextResource::LoadAsset(Engine& engine, const std::string& name) {
    const std::string path = engine.GetAssets().PathOf("text/" + name + ".txt");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw AssetError("no text '" + name + "' (" + path + ")");
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    if (!file) {
        throw AssetError("cannot read the text '" + name + "' (" + path + ")");
    }
    auto resource = std::make_shared<TextResource>();
    resource->text_ = content.str();
    // A byte-order mark some editors write is not part of the text.
    if (resource->text_.rfind("\xEF\xBB\xBF", 0) == 0) {
        resource->text_.erase(0, 3);
    }
    return resource;
}
