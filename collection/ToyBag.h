#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"

// The toy pictures that eggs can hold and how often each came out since the app started. One
// bag lives for the whole run on a kept-alive object; a copy made when its scene loads again
// removes itself, so the counts go on.
class ToyBag : public platform::BehaviourOf<ToyBag> {
public:
    static constexpr const char* kTypeName = "ToyBag";

    // Number of toys in the bag (a scene value).
    std::int32_t toyMaxCount = 8;
    // One picture per bag index (a scene value); must hold exactly toyMaxCount pictures.
    std::vector<platform::SpriteRef> toyAssets;
    // One counter per bag index, zero at creation.
    std::vector<std::int32_t> toyGetCounter;

    // Returns the registered bag; when none is registered or it is gone, registers the first
    // bag of the loaded scenes. None when no scene holds a bag.
    static ToyBag* Instance();
    // Returns the number of toys in the bag.
    static std::int32_t GetToyMaxCount();
    // Returns the picture of the bag index.
    static platform::SpriteRef GetToySprite(std::int32_t index);
    // Returns how often the toy of the bag index came out.
    static std::int32_t GetToygetCount(std::int32_t index);
    // Counts one more find of the toy of the bag index.
    static void SetToygetCount(std::int32_t index);

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnDestroyed() override;

private:
    // The bag the class-level operations act on; throws when there is none.
    static ToyBag& Required();
    static platform::Ref<ToyBag>& instance();
};
