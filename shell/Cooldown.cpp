/*
 * Lowers a bar's fill each frame while a flag is set; nothing here clears the flag or refills the
 * bar.
 */
#include "shell/Cooldown.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Image.h"

using platform::FieldReader;
using platform::Image;

void Cooldown::ReadFields(FieldReader& fields) {
    if (fields.Has("cooldown")) {
        cooldown = fields.Component<Image>("cooldown");
    }
    fields.Optional("coolingDown", coolingDown);
    fields.Optional("waitTime", waitTime);
}

// Each frame takes off frameTime / waitTime: with a waitTime of 5, a 0.02 second frame removes
// 0.004.
void Cooldown::OnFrame() {
    if (!coolingDown) {
        return;
    }
    // The bar keeps its fill amount within 0 to 1.
    cooldown->SetFillAmount(cooldown->FillAmount() +
                            (-1 / waitTime) * GetEngine().Time().frameTime);
}
