/*
 * Works out the scale from reference pixels to screen pixels and reads the settings behind it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldReader.h"

namespace platform {

float Canvas::ScaleFactor(float screenWidth, float screenHeight) const {
    const Vec2 reference = screenHeight > screenWidth && portraitReferenceSize_
                               ? *portraitReferenceSize_
                               : referenceSize_;
    // Logarithms let doubling and halving cancel: ratios 2 and 0.5 become 1 and -1, and an even
    // blend gives 0, a factor of 1.
    const float byWidth = std::log2(screenWidth / reference.x);
    const float byHeight = std::log2(screenHeight / reference.y);
    const float blended = std::exp2(byWidth + (byHeight - byWidth) * matchHeight_);
    // In that example the cap lowers 1 to 0.5, so the height fits.
    return std::min(blended, std::min(screenWidth / reference.x, screenHeight / reference.y));
}

void Canvas::ReadFields(FieldReader& fields) {
    fields.Optional("referenceSize", referenceSize_);
    if (fields.Has("portraitReferenceSize")) {
        Vec2 portrait{};
        fields.Read("portraitReferenceSize", portrait);
        portraitReferenceSize_ = portrait;
    }
    fields.Optional("matchHeight", matchHeight_);
    fields.Optional("sortOrder", sortOrder_);
}

}  // namespace platform
