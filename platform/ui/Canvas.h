#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace platform {

// The root of an interface: its children are laid out in reference pixels and the whole is
// scaled to the screen. The interface system keeps the canvas object at the screen's
// bottom-left corner with the scale factor as its scale, so an element's world position is its
// place on screen in pixels (origin bottom-left).
class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr const char* kTypeName = "Canvas";

    Vec2 ReferenceSize() const { return referenceSize_; }
    void SetReferenceSize(Vec2 size) { referenceSize_ = size; }
    // The reference size on a portrait screen, for a canvas with a portrait layout of its own;
    // none: the same as on a landscape screen.
    void SetPortraitReferenceSize(std::optional<Vec2> size) { portraitReferenceSize_ = size; }
    // 0 matches the width, 1 the height, values between blend them (logarithmically).
    float MatchHeight() const { return matchHeight_; }
    // Canvases with a higher order are drawn over lower ones (and get taps first).
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    // The factor from reference pixels to screen pixels for a screen size: the width and the
    // height blended by `MatchHeight`, but never more than lets the whole reference rectangle
    // fit the screen, so an element laid out inside it is on screen on every shape.
    float ScaleFactor(float screenWidth, float screenHeight) const;

    void ReadFields(FieldReader& fields) override;

private:
    Vec2 referenceSize_{1280, 720};
    std::optional<Vec2> portraitReferenceSize_;
    float matchHeight_ = 0.5f;
    int sortOrder_ = 0;
};

}  // namespace platform
