/*
 * Polls the button of its own object every frame and adds up the time it stays down. When the
 * total reaches holdSeconds, Complete plays the optional clip and calls the named operation on the
 * target. Releasing the button resets both the total and the done flag, which arms the next hold.
 */
#include "gate/PressAndHold.h"

#include <algorithm>

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/ClickSound.h"

using platform::Behaviour;
using platform::Button;
using platform::Clip;
using platform::FieldReader;
using platform::Image;
using platform::OperationError;
using platform::SceneObject;
using platform::SoundPlayer;

namespace {
// The first behaviour on the object that has the operation wins; null means none has it.
Behaviour* HandlerOf(SceneObject& object, const std::string& operation) {
    for (Behaviour* behaviour : object.GetAll<Behaviour>()) {
        if (behaviour->Operations().Has(operation)) {
            return behaviour;
        }
    }
    return nullptr;
}
}  // namespace

void PressAndHold::ReadFields(FieldReader& fields) {
    target = fields.Object("target");
    fields.Read("operation", operation);
    // Checked while the fields are read, so a misspelt name shows up at loading and not after a
    // finished hold.
    if (!HandlerOf(*target, operation)) {
        fields.Fail("operation", "no behaviour on '" + target->Path() + "' has an operation '" +
                                     operation + "'");
    }
    fields.Optional("holdSeconds", holdSeconds);
    if (fields.Has("progress")) {
        progress = fields.Component<Image>("progress");
    }
    clip = fields.OptionalAsset<Clip>("clip");
}

void PressAndHold::OnFrame() {
    const Button* button = Object().Get<Button>();
    if (!button || !button->IsPressed()) {
        held_ = 0;
        done_ = false;
        ShowProgress(0);
        return;
    }
    if (done_) {
        return;
    }
    // With holdSeconds 2 and frames of 0.5 s, the share goes 0.25, 0.5, 0.75, 1, and the fourth
    // frame completes.
    held_ += GetEngine().Time().realFrameTime;
    ShowProgress(std::min(1.0f, held_ / holdSeconds));
    if (held_ >= holdSeconds) {
        // Set before Complete, so the operation runs once per press even if it throws.
        done_ = true;
        ShowProgress(0);
        Complete();
    }
}

void PressAndHold::Complete() {
    if (SoundPlayer* player = clip ? NearestSoundPlayer(Object()) : nullptr) {
        player->PlayOneShot(clip);
    }
    Behaviour* handler = HandlerOf(*target, operation);
    if (!handler) {
        throw OperationError("no behaviour on '" + target->Path() + "' has " + operation);
    }
    handler->Call(operation);
}

void PressAndHold::ShowProgress(float share) {
    if (Image* image = progress.Get()) {
        image->SetFillAmount(share);
        image->Object().SetShown(share > 0);
    }
}
