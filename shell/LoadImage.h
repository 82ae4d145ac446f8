#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"

// Puts a picture from the streaming-assets folder on its object's image (an interface
// picture, a sprite drawer or a picture view, the first of these it carries), read without
// blocking a frame; black until the picture is read. Every picture read stays in a texture
// cache for the rest of the run, so a scene opened again shows it at once. Each loader also
// (re)applies the ad facade's two loading pictures.
class LoadImage : public platform::BehaviourOf<LoadImage> {
public:
    static constexpr const char* kTypeName = "LoadImage";

    enum class ImageType : std::int32_t { MainBG = 0, Loading1 = 1, Loading2 = 2 };
    // The image name of a kind: "MainBG", "Loading1" or "Loading2".
    static std::string ImageName(ImageType type);

    // Pictures read so far, by image name; a name keeps the first texture read for it.
    static std::map<std::string, std::shared_ptr<const platform::Texture>> textureCache;
    // Empties the cache, as a new process starts (tests).
    static void ResetForTests();

    // Which picture this object shows.
    ImageType imageType = ImageType::MainBG;

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    // Reads the picture's file and applies it to the image; a failed read is logged as an
    // error and leaves the image as it is.
    platform::Routine LoadTexture(platform::Ref<platform::Component> image, std::string imageName);
    // Gives the texture to the image (a sprite of the whole texture for a picture or a sprite
    // drawer), makes the image white and keeps the texture in the cache.
    void HandleTexure(platform::Component* obj, const std::string& imageName,
                      std::shared_ptr<const platform::Texture> tex);
};
