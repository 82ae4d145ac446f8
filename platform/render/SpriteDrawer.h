#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace platform {

// Draws a sprite at its object's transform, tinted by a colour, on a named drawing layer and
// at an order within that layer (higher orders in front).
class SpriteDrawer : public ComponentOf<SpriteDrawer> {
public:
    static constexpr const char* kTypeName = "SpriteDrawer";

    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    const std::string& Layer() const { return layer_; }
    void SetLayer(std::string layer) { layer_ = std::move(layer); }
    int Order() const { return order_; }
    void SetOrder(int order) { order_ = order; }

    // The drawn size in world units: the sprite's size times the object's world scale.
    Vec2 BoundsSize() const;
    // The centre of the drawn sprite in the world.
    Vec2 BoundsCentre() const;

    void ReadFields(FieldReader& fields) override;

private:
    SpriteRef sprite_;
    Color color_ = Color::White();
    std::string layer_ = "default";
    int order_ = 0;
};

}  // namespace platform
