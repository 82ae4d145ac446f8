/*
 * Loads a picture's settings from scene fields, passing the fill amount through its setter so that
 * a value from data is held within 0 to 1 like one set by code.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/FieldReader.h"

namespace platform {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::ReadFields(FieldReader& fields) {
    sprite_ = fields.OptionalAsset<Sprite>("sprite");
    fields.Optional("color", color_);
    fields.Optional("filled", filled_);
    float amount = fillAmount_;
    fields.Optional("fillAmount", amount);
    SetFillAmount(amount);
    fields.Optional("catchesTaps", catchesTaps_);
    fields.Optional("preserveAspect", preserveAspect_);
}

}  // namespace platform
