/*
 * Works out where a sprite lies in the world and how large it is, and reads the drawer's fields.
 * Without a sprite the bounds shrink to a point at the object's position.
 */
#include "platform/render/SpriteDrawer.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/render/DrawingLayers.h"

namespace platform {

Vec2 SpriteDrawer::BoundsSize() const {
    if (!sprite_) {
        return {};
    }
    const Vec3 scale = Object().WorldScale();
    const Vec2 size = sprite_->Size();
    // A negative scale mirrors the sprite, but its size stays positive.
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

Vec2 SpriteDrawer::BoundsCentre() const {
    if (!sprite_) {
        return Object().Position().XY();
    }
    // The pivot sits at the object's position; the centre is offset from it.
    const Vec2 size = sprite_->Size();
    // With the pivot at (0, 0) and a size of 2 by 1, the centre lies at (1, 0.5) before the
    // object's transform.
    const Vec3 offset{(0.5f - sprite_->Pivot().x) * size.x, (0.5f - sprite_->Pivot().y) * size.y,
                      0};
    return Object().LocalToWorld(offset).XY();
}

void SpriteDrawer::ReadFields(FieldReader& fields) {
    sprite_ = fields.OptionalAsset<Sprite>("sprite");
    fields.Optional("color", color_);
    fields.Optional("layer", layer_);
    fields.Optional("order", order_);
    if (DrawingLayers::IndexOf(layer_) < 0) {
        fields.Fail("layer", "unknown drawing layer '" + layer_ + "'");
    }
}

}  // namespace platform
