/*
 * Turns a clip name into a Clip that holds the whole encoded file in memory, its length worked out
 * once at loading.
 */
#include "platform/audio/Clip.h"

#include "platform/audio/VorbisFile.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/storage/AssetFile.h"

namespace platform {

std::shared_ptr<Clip> Clip::LoadAsset(Engine& engine, const std::string& name) {
    // The name carries no folder or extension: "tap" becomes sounds/tap.ogg.
    const std::string relative = "sounds/" + name + ".ogg";
    if (!engine.GetAssets().Has(relative)) {
        throw AssetError("no sound clip '" + name + "' in assets/sounds");
    }
    auto clip = std::make_shared<Clip>();
    clip->name_ = name;
    clip->file_ = engine.GetAssets().PathOf(relative);
    clip->bytes_ = engine.GetAssets().Read(relative);
    clip->seconds_ = VorbisSeconds(clip->bytes_);
    return clip;
}

}  // namespace platform
