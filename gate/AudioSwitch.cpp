/*
 * Joins a button, a label and an icon to one channel of the engine's audio mix. A tap or the
 * "Toggle" operation flips the channel in the mix, and ShowState then draws label and icon from
 * what the mix reports. The switch keeps no on/off state of its own, so the two cannot drift apart
 * once it is redrawn.
 */
#include "gate/AudioSwitch.h"

#include "platform/audio/AudioMix.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::AudioMix;
using platform::Button;
using platform::Engine;
using platform::FieldReader;
using platform::Image;
using platform::MissingObjectError;
using platform::OperationTable;
using platform::Sprite;
using platform::Text;

namespace {

AudioMix& MixOf(Engine& engine) {
    AudioMix* mix = engine.System<AudioMix>();
    if (!mix) {
        throw MissingObjectError("AudioSwitch: the engine has no audio mix");
    }
    return *mix;
}

}  // namespace

void AudioSwitch::ReadFields(FieldReader& fields) {
    fields.OptionalChoice("channel", channel,
                          {{"Sound", Channel::Sound}, {"Music", Channel::Music}});
    label = fields.Component<Text>("label");
    icon = fields.Component<Image>("icon");
    fields.Read("onText", onText);
    fields.Read("offText", offText);
    onSprite = fields.Asset<Sprite>("onSprite");
    offSprite = fields.Asset<Sprite>("offSprite");
}

const OperationTable& AudioSwitch::Operations() const {
    static const OperationTable table =
        OperationTable::For<AudioSwitch>().Add("Toggle", &AudioSwitch::Toggle);
    return table;
}

void AudioSwitch::OnCreate() {
    // The button must sit on the same object as the switch; without one there is nothing to tap,
    // so creation fails with the object's path.
    Button* button = Object().Get<Button>();
    if (!button) {
        throw MissingObjectError("AudioSwitch: '" + Object().Path() + "' carries no button");
    }
    button->AddClickHandler([this] { Toggle(); });
    ShowState();
}

void AudioSwitch::OnShown() {
    // The mix may have been changed elsewhere while the row was hidden, so the row is drawn again.
    ShowState();
}

bool AudioSwitch::IsOn() const {
    const AudioMix& mix = MixOf(GetEngine());
    return channel == Channel::Sound ? mix.SoundOn() : mix.MusicOn();
}

void AudioSwitch::Toggle() {
    AudioMix& mix = MixOf(GetEngine());
    if (channel == Channel::Sound) {
        mix.SetSoundOn(!mix.SoundOn());
    } else {
        mix.SetMusicOn(!mix.MusicOn());
    }
    ShowState();
}

void AudioSwitch::ShowState() {
    const bool on = IsOn();
    label->SetValue(on ? onText : offText);
    icon->SetSprite(on ? onSprite : offSprite);
}
