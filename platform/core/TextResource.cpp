#include "platform/core/TextResource.h"

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

std::shared_ptr<TextResource> TextResource::LoadAsset(Engine& engine, const std::string& name) {
    const std::string relative = "text/" + name + ".txt";
    Assets& assets = engine.GetAssets();
    if (!assets.Has(relative)) {
        throw AssetError("no text '" + name + "' (" + assets.PathOf(relative) + ")");
    }
    auto resource = std::make_shared<TextResource>();
    try {
        resource->text_ = assets.ReadText(relative);
    } catch (const AssetError&) {
        throw AssetError("cannot read the text '" + name + "' (" + assets.PathOf(relative) + ")");
    }
    // A byte-order mark some editors write is not part of the text.
    if (resource->text_.rfind("\xEF\xBB\xBF", 0) == 0) {
        resource->text_.erase(0, 3);
    }
    return resource;
}
