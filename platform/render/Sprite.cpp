/*
 * Builds sprites, either over a whole picture asset or over a given rectangle of a texture. Both
 * go through Create, and the sprite shares ownership of its texture.
 */
#include "platform/render/Sprite.h"

#include "platform/core/Engine.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::LoadAsset(Engine& engine, const std::string& name) {
    auto texture = engine.GetAssets().Get<Texture>(name);
    auto sprite = Create(texture, {0, 0, static_cast<float>(texture->Width()),
                                   static_cast<float>(texture->Height())});
    // Replaces the texture's label, which Create had put there.
    sprite->name_ = name;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect,
                                       Vec2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    // The label must be read before the texture is moved away on the next line; without a texture
    // the name is empty.
    sprite->name_ = texture ? texture->Label() : std::string();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    return sprite;
}

}  // namespace platform
