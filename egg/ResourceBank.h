#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Clip.h"
#include "platform/render/Sprite.h"

namespace platform {
class Engine;
}  // namespace platform

// The one shared bank of backgrounds, egg stage pictures of every family, new-egg clips and
// showcase sounds, read from assets/bank/NAME.json. Nothing changes it once it is read.
//
// List k (1 to 4) of a family must hold at least k pictures; its picture for stage k - 1 is
// element k - 1, and the elements before it are never read.
class ResourceBank final {
public:
    std::vector<platform::SpriteRef> backGrounds;
    std::vector<platform::SpriteRef> plainEggSprites_1;
    std::vector<platform::SpriteRef> plainEggSprites_2;
    std::vector<platform::SpriteRef> plainEggSprites_3;
    std::vector<platform::SpriteRef> plainEggSprites_4;
    std::vector<platform::SpriteRef> designEggSprites_1;
    std::vector<platform::SpriteRef> designEggSprites_2;
    std::vector<platform::SpriteRef> designEggSprites_3;
    std::vector<platform::SpriteRef> designEggSprites_4;
    std::vector<platform::SpriteRef> wrapperEggSprites_1;
    std::vector<platform::SpriteRef> wrapperEggSprites_2;
    std::vector<platform::SpriteRef> wrapperEggSprites_3;
    std::vector<platform::SpriteRef> wrapperEggSprites_4;
    std::vector<platform::SpriteRef> eggCommonSprites;
    std::vector<platform::SpriteRef> wrapperEggCommonSprites;
    std::vector<platform::ClipRef> instaClips;
    platform::ClipRef sound1;
    platform::ClipRef sound2;
    platform::ClipRef sound3;

    // Reads the bank assets/bank/NAME.json: lists of picture names, a list of clip names for
    // `instaClips` and one clip name for each sound. A list or sound the file leaves out stays
    // empty; an unknown key, a value of the wrong kind or a missing picture or clip throws
    // AssetError naming the file and the key.
    static std::shared_ptr<ResourceBank> LoadAsset(platform::Engine& engine,
                                                   const std::string& name);

    // Returns the picture of stage `index` (0 to 3) of the family named by
    // StaticValues::eggsFolder, or none for a folder that names no family or another stage.
    // `endLetter` has no effect. Throws std::out_of_range when the family's list for the stage
    // is too short to hold the stage's picture.
    platform::SpriteRef LoadNextEggSprite(std::int32_t endLetter, std::int32_t index) const;
};
