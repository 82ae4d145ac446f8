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
}

}  // namespace platform
