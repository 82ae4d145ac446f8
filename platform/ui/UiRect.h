#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace platform {

// The place of an interface element inside its parent's rectangle, in reference pixels: an
// anchor point of the parent (0..1 on each axis, (0.5, 0.5) its centre), an offset from it,
// a size and a pivot (the element's own point that sits there). The interface system writes
// the element's local position from these each frame; scale and rotation stay the object's.
// Code that moves an element (a tween, SetPosition) moves its offset, so it stays where it was
// put and still follows its anchor when the screen changes size.
class UiRect : public ComponentOf<UiRect> {
public:
    static constexpr const char* kTypeName = "UiRect";

    Vec2 Anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor) { anchor_ = anchor; }
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    // A size of 0 on an axis with `stretch` set fills the parent on that axis.
    bool StretchX() const { return stretchX_; }
    bool StretchY() const { return stretchY_; }
    // Makes the element fill its parent on the axes given, its size then added to the parent's.
    void SetStretch(bool x, bool y) {
        stretchX_ = x;
        stretchY_ = y;
    }

    // Width over height that an element stretched on both axes keeps: it grows on one axis
    // until it covers its parent, centred on its pivot, its overhang past the parent's edges
    // (a full-screen picture that keeps its shapes on every screen). None: it fills exactly.
    const std::optional<float>& CoverAspect() const { return coverAspect_; }
    void SetCoverAspect(std::optional<float> aspect) { coverAspect_ = aspect; }

    // The size the interface system gave the element in its last layout (stretch applied).
    Vec2 LaidOutSize() const { return laidOutSize_; }
    // The local position the interface system last wrote, or none before the first layout.
    const std::optional<Vec3>& LaidOutPosition() const { return laidOutPosition_; }
    // Notes what the interface system wrote, so it can tell when code moved the element since.
    void SetLaidOut(Vec3 localPosition, Vec2 size) {
        laidOutPosition_ = localPosition;
        laidOutSize_ = size;
    }

    void ReadFields(FieldReader& fields) override;

private:
    Vec2 anchor_{0.5f, 0.5f};
    Vec2 offset_{0, 0};
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    bool stretchX_ = false;
    bool stretchY_ = false;
    std::optional<float> coverAspect_;
    std::optional<Vec3> laidOutPosition_;
    Vec2 laidOutSize_{100, 100};
};

}  // namespace platform
