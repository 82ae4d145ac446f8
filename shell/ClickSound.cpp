/*
 * Plays a clip through the nearest sound player when its object's button is clicked. OnCreate
 * requires a button on the same object and attaches Play to it; Play can also be called by name
 * through the operations table. The player is looked up at each play, so one added later is found.
 */
#include "shell/ClickSound.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Button.h"

using platform::Button;
using platform::Clip;
using platform::FieldReader;
using platform::MissingObjectError;
using platform::OperationTable;
using platform::SceneObject;
using platform::SoundPlayer;

void ClickSound::ReadFields(FieldReader& fields) {
    // The shared button_click asset is used only when the field is absent.
    clip = fields.Has("clip") ? fields.Asset<Clip>("clip")
                              : fields.GetEngine().GetAssets().Get<Clip>("button_click");
}

const OperationTable& ClickSound::Operations() const {
    static const OperationTable table =
        OperationTable::For<ClickSound>().Add("Play", &ClickSound::Play);
    return table;
}

void ClickSound::OnCreate() {
    Button* button = Object().Get<Button>();
    if (!button) {
        throw MissingObjectError("ClickSound: '" + Object().Path() + "' carries no button");
    }
    button->AddClickHandler([this] { Play(); });
}

SoundPlayer* NearestSoundPlayer(SceneObject& object) {
    // Starts at the object itself, so its own player wins over one on a parent.
    for (SceneObject* at = &object; at; at = at->Parent()) {
        if (SoundPlayer* player = at->Get<SoundPlayer>()) {
            return player;
        }
    }
    return nullptr;
}

void ClickSound::Play() {
    SoundPlayer* player = NearestSoundPlayer(Object());
    // A missing player shows up only when a sound is due, not at creation as a missing button
    // does.
    if (!player) {
        throw MissingObjectError("ClickSound: no sound player on '" + Object().Path() +
                                 "' or above it");
    }
    player->PlayOneShot(clip);
}
