#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace platform {

// A vertical scroll bar: its position value (1 at the top, 0 at the bottom) and the size of
// its handle (the visible share of the content, 0 to 1). Dragging it moves the value.
class Scrollbar : public ComponentOf<Scrollbar> {
public:
    static constexpr const char* kTypeName = "Scrollbar";

    float Value() const { return value_; }
    void SetValue(float value);
    float HandleSize() const { return size_; }
    void SetHandleSize(float size);
    // How the handle is drawn over the bar: a picture (none: a plain bar) and its colour.
    const SpriteRef& HandleSprite() const { return handleSprite_; }
    Color HandleColor() const { return handleColor_; }

    void ReadFields(FieldReader& fields) override;

private:
    float value_ = 1;
    float size_ = 1;
    SpriteRef handleSprite_;
    Color handleColor_{0.35f, 0.35f, 0.42f, 0.85f};
};

}  // namespace platform
