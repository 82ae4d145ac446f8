#pragma once

#include <functional>
#include <string>

#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace platform {
class AnimationPlayer;
class Button;
class Image;
}  // namespace platform

namespace Brek::AdModule {

// One version (landscape or portrait) of the treasure-chest panel. Each tap on the chest
// button raises the bar's target; the bar follows it at every physics step and sinks slowly
// when the child stops tapping; the chest shakes faster as the bar fills. At a quarter full it
// asks the ad facade for a rewarded video, whose end fills the bar by itself. Full, the chest
// opens with sparkle, the reward action runs and the tip panel shows the reward text.
class ChestPanel : public platform::BehaviourOf<ChestPanel> {
public:
    static constexpr const char* kTypeName = "ChestPanel";

    // The chest's shaking animation; only its playback speed is set.
    platform::Ref<platform::AnimationPlayer> chestAnim;
    // The tap target that fills the bar.
    platform::Ref<platform::Button> openChestButton;
    // Closes the panel after the reward.
    platform::Ref<platform::Button> okButton;
    // The progress bar: its fill amount is the progress shown.
    platform::Ref<platform::Image> progressBar;
    // Shown after the chest opens; its child "RewardText" carries a text.
    platform::ObjectRef TipRewardPanel;
    // The progress the bar moves towards, 0 to 1.
    float fillAmountTarget = 0;
    // Seconds since the last tap.
    float hitTimer = 0;
    // The chest has opened in this showing.
    bool chestIsOpen = false;
    // The rewarded video was requested in this showing.
    bool rewardVideoPlayed = false;
    // Ads can be shown; taken when the panel is shown.
    bool adTag = false;
    // The reward action, run once when the chest opens.
    std::function<void()> videoRewardAction;
    // The reward text for the tip panel.
    std::string rewardString;

    // Presentation, all optional: a button that lets the child leave without opening the
    // chest, the open chest picture shown in place of the shaking one when the chest opens,
    // and the sparkle that bursts out then.
    platform::Ref<platform::Button> closeButton;
    platform::ObjectRef openedChest;
    platform::ObjectRef sparkle;
    // Heard when the chest opens, on the panel's own sound player.
    platform::ClipRef openSound;

    void ReadFields(platform::FieldReader& fields) override;
    void OnShown() override;
    void OnPhysicsStep() override;
    const platform::OperationTable& Operations() const override;

    // Raises the bar's target by one tap; the click handler of openChestButton.
    void OpenChest();
    // Hides the tip panel and the panel; the click handler of okButton.
    void ClosePanel();
    // Sets the bar's target to full; run at the end of every rewarded video.
    void SetFillAmountTarget();

    // The chest animation's playback speed for a bar fill: faster in each quarter.
    static float AnimationSpeedFor(float fill);

private:
    void AskForRewardedVideo();
    void Open();
    void ShowClosedChest();
    platform::Routine TipRoutine();
};

}  // namespace Brek::AdModule
