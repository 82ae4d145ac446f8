/*
 * Works out a box's size and centre, in local units and in the world. Values that were not set are
 * filled in by Fit on the first read and then kept, which is why the const getters can change the
 * mutable fields. The world values are computed anew on each call from the object's current
 * transform.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteDrawer.h"

namespace platform {

void BoxCollider::Fit() const {
    if (size_ && offset_) {
        return;
    }
    // Without a picture the box is one unit square, so the object can still be hit.
    Vec2 size{1, 1};
    Vec2 centre{0, 0};
    const SpriteDrawer* drawer = Object().Get<SpriteDrawer>();
    if (drawer && drawer->GetSprite()) {
        const Sprite& sprite = *drawer->GetSprite();
        size = sprite.Size();
        // The pivot is a fraction of the sprite, so a 2 by 4 sprite with its pivot at (0.5, 0) has
        // its centre at (0, 2).
        centre = {(0.5f - sprite.Pivot().x) * size.x, (0.5f - sprite.Pivot().y) * size.y};
    }
    if (!size_) {
        size_ = size;
        fitted_ = true;
        // The picture's centre is used only along with the picture's size; a box with a size of
        // its own but no offset is centred on the object.
        if (!offset_) {
            offset_ = centre;
        }
    }
    if (!offset_) {
        offset_ = Vec2{};
    }
}

Vec2 BoxCollider::Size() const {
    Fit();
    return *size_;
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    fitted_ = false;
}

Vec2 BoxCollider::Offset() const {
    Fit();
    return *offset_;
}

void BoxCollider::SetOffset(Vec2 offset) {
    offset_ = offset;
}

bool BoxCollider::IsFitted() const {
    Fit();
    return fitted_;
}

Vec2 BoxCollider::WorldSize() const {
    const Vec2 size = Size();
    const Vec3 scale = Object().WorldScale();
    // A mirrored object has a negative scale, but the sides must stay positive.
    return {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
}

Vec2 BoxCollider::WorldCentre() const {
    const Vec2 offset = Offset();
    return Object().LocalToWorld({offset.x, offset.y, 0}).XY();
}

WorldBounds BoxCollider::Bounds() const {
    const Vec2 size = WorldSize();
    const float radians = Object().Rotation() * 3.14159265358979f / 180.0f;
    const float c = std::fabs(std::cos(radians));
    const float s = std::fabs(std::sin(radians));
    // A 2 by 1 box turned by 90 degrees has c = 0 and s = 1, which gives 1 by 2.
    return {WorldCentre(), {c * size.x + s * size.y, s * size.x + c * size.y}};
}

void BoxCollider::ReadFields(FieldReader& fields) {
    fields.Optional("sensor", sensor_);
    // An absent field leaves the optional empty, so Fit can still fill it.
    if (fields.Has("size")) {
        Vec2 size;
        fields.Read("size", size);
        if (!(size.x > 0 && size.y > 0)) {
            fields.Fail("size", "both sides must be above 0");
        }
        size_ = size;
    }
    if (fields.Has("offset")) {
        Vec2 offset;
        fields.Read("offset", offset);
        offset_ = offset;
    }
}

}  // namespace platform
