#include "platform/core/TextResource.h"

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

namespace platform {

std::shared_ptr<TextResource> TextResource::LoadAsset(Engine& engine, const std::string& name) {
    std::string relative = "text/" + name + ".txt";
    Assets& assets = engine.GetAssets();
    // A text in another language than the game's own (Chinese) lives under text/LANGUAGE/ by
    // the same name; a text not translated yet is shown as written.
    const std::string& language = engine.Device().language;
    if (language != "zh") {
        const std::string translated = "text/" + language + "/" + name + ".txt";
        if (assets.Has(translated)) {
            relative = translated;
        }
    }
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

}  // namespace platform
