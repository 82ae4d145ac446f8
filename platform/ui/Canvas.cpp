#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/FieldReader.h"

float Canvas::ScaleFactor(float screenWidth, float screenHeight) const {
    const float byWidth = std::log2(screenWidth / referenceSize_.x);
    const float byHeight = std::log2(screenHeight / referenceSize_.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchHeight_);
}

void Canvas::ReadFields(FieldReader& fields) {
    fields.Optional("referenceSize", referenceSize_);
    fields.Optional("matchHeight", matchHeight_);
    fields.Optional("sortOrder", sortOrder_);
}
