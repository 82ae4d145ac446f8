/*
 * Reads a view's texture and tint, both of them optional in the data.
 */
#include "platform/ui/PictureView.h"

#include "platform/core/FieldReader.h"

namespace platform {

void PictureView::ReadFields(FieldReader& fields) {
    texture_ = fields.OptionalAsset<Texture>("texture");
    fields.Optional("color", color_);
}

}  // namespace platform
