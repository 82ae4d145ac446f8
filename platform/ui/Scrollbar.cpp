/*
 * Holds a scroll bar's position and handle size, both kept within 0 to 1 by their setters, which
 * field reading also goes through.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>

#include "platform/core/FieldReader.h"

namespace platform {

void Scrollbar::SetValue(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
}
void Scrollbar::SetHandleSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
}

void Scrollbar::ReadFields(FieldReader& fields) {
    // Locals start at the current values and then pass through the clamping setters, so a size of
    // 1.5 in the data ends as 1.
    float value = value_;
    float size = size_;
    fields.Optional("value", value);
    fields.Optional("size", size);
    SetValue(value);
    SetHandleSize(size);
    handleSprite_ = fields.OptionalAsset<Sprite>("handleSprite");
    fields.Optional("handleColor", handleColor_);
}

}  // namespace platform
