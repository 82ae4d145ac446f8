#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace platform {

// An axis-aligned rectangle in the world.
struct WorldBounds {
    Vec2 centre;
    Vec2 size;

    Vec2 Min() const { return {centre.x - size.x / 2, centre.y - size.y / 2}; }
    Vec2 Max() const { return {centre.x + size.x / 2, centre.y + size.y / 2}; }
};

// A 2D box collider: a rectangle in its object's local units that turns, moves and scales with
// the object. It takes pointer presses and taps for its object's behaviours and is what ray
// casts hit. Without a size of its own it is fitted to the object's picture (its sprite
// drawer's sprite) the first time the physics world sees it, so a collider added after a
// picture change fits the new picture. A switched-off collider is neither hit nor touched.
class BoxCollider : public ComponentOf<BoxCollider> {
public:
    static constexpr const char* kTypeName = "BoxCollider";

    // The box's size in the object's local units (world units at scale 1).
    Vec2 Size() const;
    // Sets the size in local units; the box is no longer fitted to the picture.
    void SetSize(Vec2 size);
    // The box's centre relative to the object's position, in local units.
    Vec2 Offset() const;
    // Moves the box's centre relative to the object's position, in local units.
    void SetOffset(Vec2 offset);
    // Whether the size was fitted to the object's picture rather than set.
    bool IsFitted() const;

    // The box's size in world units: its local size times the object's world scale.
    Vec2 WorldSize() const;
    // The box's centre in the world.
    Vec2 WorldCentre() const;
    // The world rectangle that encloses the box as the object is turned.
    WorldBounds Bounds() const;

    // A sensor takes presses, taps and ray casts but never pushes or stops other bodies, so
    // objects that pass through each other do not knock each other aside.
    bool IsSensor() const { return sensor_; }
    // Takes effect when the world next builds the box (it is read from the scene file).
    void SetSensor(bool sensor) { sensor_ = sensor; }

    // Reads the optional "size" [w, h] and "offset" [x, y], in local units, and "sensor".
    void ReadFields(FieldReader& fields) override;

private:
    // Takes the picture's size and centre when no size was set; later picture changes do not
    // refit an existing collider.
    void Fit() const;

    mutable std::optional<Vec2> size_;
    mutable std::optional<Vec2> offset_;
    mutable bool fitted_ = false;
    bool sensor_ = false;
};

}  // namespace platform
