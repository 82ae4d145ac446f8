/*
 * Reads a raw image's texture and tint, each of them optional.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/FieldReader.h"

void RawImage::ReadFields(FieldReader& fields) {
    texture_ = fields.OptionalAsset<Texture>("texture");
    fields.Optional("color", color_);
}
