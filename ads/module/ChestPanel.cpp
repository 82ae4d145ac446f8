/*
 * Runs one chest that the player taps open. Taps raise fillAmountTarget, and each physics step
 * moves the bar towards it; the fill the bar then shows sets the animation speed, triggers the
 * rewarded video and finally opens the chest. The end of the video sets the target to full, so the
 * chest opens through the same step as with taps. OnShown must reset the state before each
 * showing. AdModuleManager supplies the reward action and text, which are used on opening and in
 * the delayed tip.
 */
#include "ads/module/ChestPanel.h"

#include <algorithm>

#include "ads/AdEmpty.h"
#include "ads/module/AdModuleManager.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::AnimationPlayer;
using platform::Button;
using platform::Clip;
using platform::DeviceInfo;
using platform::Ease;
using platform::FieldReader;
using platform::Image;
using platform::MissingObjectError;
using platform::OperationTable;
using platform::Ref;
using platform::Routine;
using platform::SceneObject;
using platform::SoundPlayer;
using platform::Text;
using platform::Tweener;
using platform::Tweens;
using platform::Vec3;
using platform::Wait;

namespace Brek::AdModule {

namespace {

constexpr float kTapStep = 0.025f;          // forty taps fill the bar
constexpr float kFollowRate = 10;           // share of the gap the bar closes per second
constexpr float kIdleBeforeSinking = 0.3f;  // seconds without a tap before the target sinks
// Slow next to a tap: the 0.025 gained by one tap takes 2.5 seconds to sink away.
constexpr float kSinkPerSecond = 0.01f;
constexpr float kVideoAt = 0.25f;
// Just below 1, because the bar closes only a share of the gap per step and so nears a full target
// ever more slowly.
constexpr float kOpenAt = 0.99f;
constexpr double kTipDelay = 0.5;

// Truth values in the log read as the host's side writes them.
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// The end-of-video callback of one panel. A type of its own, so the panel can find its entry
// in the facade's list; it does nothing once the panel is gone.
struct FillTargetCallback {
    Ref<ChestPanel> panel;
    void operator()() const {
        if (ChestPanel* target = panel.Get()) {
            target->SetFillAmountTarget();
        }
    }
};

}  // namespace

void ChestPanel::ReadFields(FieldReader& fields) {
    chestAnim = fields.Component<AnimationPlayer>("chestAnim");
    openChestButton = fields.Component<Button>("openChestButton");
    okButton = fields.Component<Button>("okButton");
    progressBar = fields.Component<Image>("progressBar");
    TipRewardPanel = fields.Object("TipRewardPanel");
    // Without this field closeButton stays unset, and OnShown then wires no handler for it.
    if (fields.Has("closeButton")) {
        closeButton = fields.Component<Button>("closeButton");
    }
    openedChest = fields.OptionalObject("openedChest");
    sparkle = fields.OptionalObject("sparkle");
    openSound = fields.OptionalAsset<Clip>("openSound");
}

const OperationTable& ChestPanel::Operations() const {
    static const OperationTable table =
        OperationTable::For<ChestPanel>()
            .Add("OpenChest", &ChestPanel::OpenChest)
            .Add("ClosePanel", &ChestPanel::ClosePanel)
            .Add("SetFillAmountTarget", &ChestPanel::SetFillAmountTarget);
    return table;
}

// The bounds belong to the faster band: a fill of 0.25 gives 1.5, not 1, and 0.75 gives 2.5.
float ChestPanel::AnimationSpeedFor(float fill) {
    if (fill < 0.25f) {
        return 1;
    }
    if (fill < 0.5f) {
        return 1.5f;
    }
    if (fill < 0.75f) {
        return 2;
    }
    return 2.5f;
}

// ---- a showing ------------------------------------------------------------------------------

void ChestPanel::OnShown() {
    // A tip still waiting from an earlier showing does not belong to this one.
    StopAllRoutines();
    // OnShown runs for every showing; if the old handlers stayed, one tap would count several
    // times.
    openChestButton->RemoveAllClickHandlers();
    okButton->RemoveAllClickHandlers();
    const Ref<ChestPanel> self(this);
    openChestButton->AddClickHandler([self] { self->OpenChest(); });
    okButton->AddClickHandler([self] { self->ClosePanel(); });
    if (Button* close = closeButton.Get()) {
        close->RemoveAllClickHandlers();
        close->AddClickHandler([self] { self->ClosePanel(); });
    }

    // Bar and target go back together. With an old target left at 1, the bar would climb and open
    // the chest without a tap.
    progressBar->SetFillAmount(0);
    chestIsOpen = false;
    rewardVideoPlayed = false;
    fillAmountTarget = 0;
    hitTimer = 0;
    ShowClosedChest();

    // Read once per showing, so a later change of the tag counts from the next showing on.
    adTag = GetEngine().Device().IsEditor() ? AdModuleManager::Instance().debugAdTag
                                            : AdEmpty::Instance()->AdTag;
}

void ChestPanel::OpenChest() {
    hitTimer = 0;
    fillAmountTarget = std::min(fillAmountTarget + kTapStep, 1.0f);
    // A small press-in of the button answers every tap.
    SceneObject& button = openChestButton->Object();
    Tweener& tweens = Tweens(button);
    // A quick second tap can land while the scale is still moving, so the old tween is stopped and
    // full size restored before the next one starts.
    tweens.StopAll(button);
    button.SetLocalScale(Vec3::One());
    tweens.ScaleFrom(button, {0.94f, 0.94f, 1}, 0.15f);
}

void ChestPanel::OnPhysicsStep() {
    const float step = GetEngine().Time().physicsStep;
    Image& bar = *progressBar;
    const float shown = bar.FillAmount();
    // With a step of 0.02 s the share is 0.2: towards a target of 0.5 the bar goes 0, 0.1, 0.18.
    // The cap at 1 keeps a long step from overshooting.
    bar.SetFillAmount(shown + (fillAmountTarget - shown) * std::min(1.0f, kFollowRate * step));
    const float fill = bar.FillAmount();

    chestAnim->SetSpeed(AnimationSpeedFor(fill));

    hitTimer += step;
    // Sinking ends once the chest is open, and the target never drops below 0.
    if (hitTimer > kIdleBeforeSinking && !chestIsOpen) {
        fillAmountTarget = std::max(0.0f, fillAmountTarget - kSinkPerSecond * step);
    }

    if (fill >= kVideoAt && !rewardVideoPlayed && adTag) {
        AskForRewardedVideo();
    }
    if (fill >= kOpenAt && !chestIsOpen) {
        Open();
    }
}

void ChestPanel::AskForRewardedVideo() {
    AdEmpty& facade = *AdEmpty::Instance();
    // Exactly one entry for this panel afterwards; entries of panels that are gone go too.
    std::erase_if(facade.RewardVideoEndCallback, [this](const std::function<void()>& callback) {
        // target() gives null for a callable of another type, so callbacks that others put in the
        // list stay.
        const auto* fill = callback.target<FillTargetCallback>();
        return fill && (!fill->panel || fill->panel.Get() == this);
    });
    // Added before the video is requested, so the entry is already there however soon the video
    // ends.
    facade.RewardVideoEndCallback.push_back(FillTargetCallback{Ref<ChestPanel>(this)});

    const DeviceInfo& device = GetEngine().Device();
    const bool enabled = AdModuleManager::Instance().EnableAD;
    // EnableAD counts only on Android; the Windows editor asks for the video regardless.
    if ((device.IsAndroid() && enabled) || device.IsWindowsEditor()) {
        facade.ADShowReward("宝箱激励");
        // Set only in this branch. While ads are off the flag stays false, so later steps ask
        // again and notice when EnableAD turns true.
        rewardVideoPlayed = true;
    } else {
        GetEngine().GetLog().Info("未启用广告 EnableAD:" + BoolText(enabled));
    }
}

void ChestPanel::Open() {
    // Keeps the following physics steps, where the fill is still above kOpenAt, from opening the
    // chest again.
    chestIsOpen = true;
    if (openSound) {
        SoundPlayer* player = Object().Get<SoundPlayer>();
        (player ? *player : Object().Add<SoundPlayer>()).PlayOneShot(openSound);
    }
    // Without an openedChest the animated chest simply stays visible.
    if (SceneObject* opened = openedChest.Get()) {
        chestAnim->Object().Hide();
        opened->Show();
    }
    if (SceneObject* burst = sparkle.Get()) {
        burst->Show();
        // Each star pops out with a little spring, one a touch after the other.
        float seconds = 0.5f;
        // The stars start together but settle in turn: scaling takes 0.5, 0.58, 0.66 s and so on,
        // and each rotation lasts 0.2 s longer.
        for (const auto& star : burst->Children()) {
            Tweener& tweens = Tweens(*star);
            tweens.StopAll(*star);
            star->SetLocalScale(Vec3::One());
            star->SetLocalRotation(0);
            tweens.ScaleFrom(*star, {0.05f, 0.05f, 1}, seconds, Ease::OutElastic);
            tweens.RotateFrom(*star, -120, seconds + 0.2f);
            seconds += 0.08f;
        }
    }
    // Runs whether taps or the video filled the bar. The action is kept, so a later opening runs
    // it again unless it has been replaced.
    if (videoRewardAction) {
        // A failing reward must not keep the tip from showing.
        GetEngine().Guard("chest reward action", videoRewardAction);
    }
    StartRoutine(TipRoutine());
}

// Undoes what Open() did to the pictures, so a panel shown again starts with the closed chest.
void ChestPanel::ShowClosedChest() {
    chestAnim->SetSpeed(AnimationSpeedFor(0));
    if (SceneObject* opened = openedChest.Get()) {
        opened->Hide();
        chestAnim->Object().Show();
    }
    if (SceneObject* burst = sparkle.Get()) {
        burst->Hide();
    }
}

Routine ChestPanel::TipRoutine() {
    co_await Wait(kTipDelay);
    if (!Object().IsShown()) {
        co_return;  // closed meanwhile: a hidden panel's routines end
    }
    TipRewardPanel->Show();
    // RewardText is required only when there is a reward text; otherwise the tip appears as it is.
    if (!rewardString.empty()) {
        SceneObject* child = TipRewardPanel->Child("RewardText");
        Text* text = child ? child->Get<Text>() : nullptr;
        if (!text) {
            throw MissingObjectError("the tip panel of '" + Object().Path() +
                                     "' has no RewardText with a text");
        }
        text->SetValue(rewardString);
    }
}

void ChestPanel::ClosePanel() {
    // The tip is hidden on its own as well, so the next showing does not begin with it still up.
    TipRewardPanel->Hide();
    Object().Hide();
}

// Moves only the target; OnPhysicsStep brings the bar up and opens the chest at kOpenAt.
void ChestPanel::SetFillAmountTarget() {
    fillAmountTarget = 1;
}

}  // namespace Brek::AdModule
