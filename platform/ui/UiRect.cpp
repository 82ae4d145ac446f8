/*
 * Reads an element's placement from fields, turning the optional cover size into a single
 * width-over-height ratio.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/FieldReader.h"

namespace platform {

void UiRect::ReadFields(FieldReader& fields) {
    fields.Optional("anchor", anchor_);
    fields.Optional("offset", offset_);
    fields.Optional("size", size_);
    fields.Optional("pivot", pivot_);
    fields.Optional("stretchX", stretchX_);
    fields.Optional("stretchY", stretchY_);
    if (fields.Has("coverAspect")) {
        // Written as the picture's own size, [1280, 720].
        Vec2 aspect{};
        fields.Read("coverAspect", aspect);
        // A zero or negative side gives no usable ratio, so it is reported against this field.
        if (aspect.x <= 0 || aspect.y <= 0) {
            fields.Fail("coverAspect", "needs a width and a height above 0");
        }
        // Only the ratio is kept: [1280, 720] gives about 1.78, the same as [16, 9].
        coverAspect_ = aspect.x / aspect.y;
    }
}

}  // namespace platform
