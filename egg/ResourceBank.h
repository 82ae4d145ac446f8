#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Clip.h"
#include "platform/render/Sprite.h"

class Engine;

// The one shared bank of backgrounds, egg stage pictures of every family, new-egg clips and
// showcase sounds, read from assets/bank/NAME.json. Nothing changes it once it is read.
//
// List k (1 to 4) of a family must hold at least k pictures; its picture for stage k - 1 is
// element k - 1, and the elements before it are never read.
class ResourceBank final {
public:
    std::vector<SpriteRef> backGrounds;
    std::vector<SpriteRef> plainEggSprites_1;
    std::vector<SpriteRef> plainEggSprites_2;
    std::vector<SpriteRef> plainEggSprites_3;
    std::vector<SpriteRef> plainEggSprites_4;
    std::vector<SpriteRef> designEggSprites_1;
    std::vector<SpriteRef> designEggSprites_2;
    std::vector<SpriteRef> designEggSprites_3;
    std::vector<SpriteRef> designEggSprites_4;
    std::vector<SpriteRef> wrapperEggSprites_1;
    std::vector<SpriteRef> wrapperEggSprites_2;
    std::vector<SpriteRef> wrapperEggSprites_3;
    std::vector<SpriteRef> wrapperEggSprites_4;
    std::vector<SpriteRef> eggCommonSprites;
    std::vector<SpriteRef> wrapperEggCommonSprites;
    std::vector<ClipRef> instaClips;
    ClipRef sound1;
    ClipRef sound2;
    ClipRef sound3;

    // Reads the bank assets/bank/NAME.json: lists of picture names, a list of clip names for
    // `instaClips` and one clip name for each sound. A list or sound the file leaves out stays
    // empty; an unknown key, a value of the wrong kind or a missing picture or clip throws
    // AssetError naming the file and the key.
    static std::shared_ptr<ResourceBank> LoadAsset(Engine& engine, const std::string& name);

    // Returns the picture of stage `index` (0 to 3) of the family named by
    // StaticValues::eggsFolder, or none for a folder that names no family or another stage.
    // `endLetter` has no effect. Throws std::out_of_range when the family's list for the stage
    // is too short to hold the stage's picture.
    SpriteRef LoadNextEggSprite(std::int32_t endLetter, std::int32_t index) const;
};
