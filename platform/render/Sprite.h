#pragma once

#include <memory>
#include <string>

#include "platform/core/Vector.h"
#include "platform/render/Texture.h"

namespace platform {

class Engine;

// A rectangle of a texture drawn in the world: its pivot (0..1 of the rectangle, the centre by
// default) sits at the object's position; 100 texture pixels make one world unit.
class Sprite {
public:
    struct Rect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    // The whole picture "name" of assets/pictures, pivot at its centre.
    static std::shared_ptr<Sprite> LoadAsset(Engine& engine, const std::string& name);
    // A sprite from a rectangle of a texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    const Rect& GetRect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The size in world units at scale 1.
    Vec2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

private:
    std::string name_;
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace platform
