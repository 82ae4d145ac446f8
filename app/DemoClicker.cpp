/*
 * Gives feedback for a button click through whichever scene objects the fields name. ReadFields
 * binds them, OnCreate notes the toy's resting scale, and Clicked, reached by name through the
 * operation table, uses both. A missing object or component skips its own effect and leaves the
 * others running.
 */
#include "app/DemoClicker.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/FieldReader.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::Clip;
using platform::Ease;
using platform::FieldReader;
using platform::Image;
using platform::OperationTable;
using platform::ParticleEffect;
using platform::SceneObject;
using platform::SoundPlayer;
using platform::Text;
using platform::Tweens;

void DemoClicker::OnCreate() {
    if (SceneObject* toy = toy_.Get()) {
        toyScale_ = toy->LocalScale();
    }
}

void DemoClicker::Clicked() {
    ++clicks_;
    SceneObject* playerObject = player_ ? player_.Get() : &Object();
    if (SoundPlayer* player = playerObject ? playerObject->Get<SoundPlayer>() : nullptr) {
        player->PlayOneShot(sound_);
    }
    if (Text* text = counter_ ? counter_->Get<Text>() : nullptr) {
        text->SetValue("点了 " + std::to_string(clicks_) + " 次");
    }
    // The remainder has eleven values because an empty bar is one of them: click 10 gives 1.0,
    // click 11 gives 0.0 and click 12 gives 0.1.
    if (Image* bar = progress_ ? progress_->Get<Image>() : nullptr) {
        // Ten clicks fill the bar; the eleventh starts it again.
        bar->SetFillAmount(static_cast<float>(clicks_ % 11) / 10.0f);
    }
    if (SceneObject* toy = toy_.Get()) {
        // From its resting size each time, so quick clicks do not make it grow and grow.
        Tweens(*toy).StopAll(*toy);
        // Running tweens are stopped first, since one still active could overwrite this scale on
        // its next step.
        toy->SetLocalScale(toyScale_);
        Tweens(*toy).ScaleFrom(*toy, toyScale_ * 1.35f, 0.6f, Ease::OutElastic);
    }
    if (ParticleEffect* effect = sparkles_ ? sparkles_->Get<ParticleEffect>() : nullptr) {
        effect->Play();
    }
}

void DemoClicker::ReadFields(FieldReader& fields) {
    sound_ = fields.Asset<Clip>("sound");
    player_ = fields.OptionalObject("player");
    counter_ = fields.OptionalObject("counter");
    progress_ = fields.OptionalObject("progress");
    toy_ = fields.OptionalObject("toy");
    sparkles_ = fields.OptionalObject("sparkles");
}

const OperationTable& DemoClicker::Operations() const {
    // Built on the first call and shared by all instances; the quoted name stays as it is if the
    // method is renamed.
    static const OperationTable table =
        OperationTable::For<DemoClicker>().Add("Clicked", &DemoClicker::Clicked).Build();
    return table;
}
