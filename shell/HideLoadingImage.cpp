/*
 * Picks one of two configurable colours once, at the first frame, from the channel the ad facade
 * reports. The colours are read from the scene's fields beforehand and keep their black and white
 * defaults when absent.
 */
#include "shell/HideLoadingImage.h"

#include "ads/AdEmpty.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Image.h"

using platform::FieldReader;
using platform::Image;
using platform::MissingObjectError;

void HideLoadingImage::ReadFields(FieldReader& fields) {
    fields.Optional("hideColor", hideColor);
    fields.Optional("showColor", showColor);
}

void HideLoadingImage::OnFirstFrame() {
    [[maybe_unused]] AdEmpty& facade = *AdEmpty::Instance();  // a build without one is broken
    auto* image = Object().Get<Image>();
    // The tint has no other target, so an object without a picture is reported with its path.
    if (!image) {
        throw MissingObjectError("'" + Object().Path() + "' carries no interface picture");
    }
    image->SetColor(AdEmpty::CurrentPlatform() == AdEmpty::platformName::MI ? hideColor
                                                                            : showColor);
}
