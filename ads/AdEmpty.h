#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Text;
}  // namespace platform

// The app's single ad facade, kept alive across scenes: forwards ad requests to the host
// activity with the rules of the channel store, runs the rewarded-video flow with its own
// confirmation dialog (game time stands still while a video plays), offers the loop dialog and
// shows the loading panels. Its scene object is the one the host addresses its answers to.
class AdEmpty : public platform::BehaviourOf<AdEmpty> {
public:
    static constexpr const char* kTypeName = "AdEmpty";

    // The channel stores the app is built for.
    enum class platformName { VIVO = 0, MI = 1, OPPO = 2 };

    // The registered facade; using it while there is none throws MissingObjectError.
    static platform::Ref<AdEmpty> Instance() { return instance_; }
    // The channel named by the host when the facade was created (VIVO when it named none).
    static platformName CurrentPlatform() { return platform_; }

    // Ads can be shown: rewarded requests go to the host. Only SetAdTagToTrue changes it.
    bool AdTag = false;
    // Wipes the whole preferences store each time a facade is created.
    bool deletePreferences = false;
    // The dialogs, found on first use.
    platform::ObjectRef loopDialog;
    platform::ObjectRef rewardDialog;
    // The reward action of the pending rewarded request.
    std::function<void()> onReward;
    // Run after every answer to a rewarded request, success or not, in the order added.
    std::vector<std::function<void()>> RewardVideoEndCallback;
    // The loading panels, each carrying an interface picture.
    platform::ObjectRef Loading1;
    platform::ObjectRef Loading2;

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    const platform::OperationTable& Operations() const override;

    // Forwarding requests.
    // Asks the host for the splash ad.
    void ADShowKaiPing();
    // Asks the host for the banner.
    void ADShowBanner();
    // Asks the host for its quit flow.
    void ADShowQuit();
    // Asks the host for its page of more content.
    void ADShowMoreExciting();
    // Asks the host for its device-type ad.
    void ADShowMobileType();
    // Asks the host to open its privacy policy page.
    void YinSiZhengCe();
    // Asks the host for native ads at a time interval.
    void ADShowNative_IntervalTime();
    // Asks the host for native ads every so many requests.
    void ADShowNative_IntervalNumber();
    // Asks the host to stop showing ads.
    void CloseAD();
    // Asks the host to show ads again.
    void OpenAD();
    // Signs out of the host's account.
    void SignoutOnlyAccount();
    // Stops the host's banner.
    void Btn_DisableShowBanner();
    // Lets the host show its banner again.
    void Btn_EnableShowBanner();
    // Closes the host's native ad.
    void Btn_CloseNativeAd();

    // The same requests without channel rules and without a facade.
    static void ADShowKaiPing_Static();
    static void ADShowBanner_Static();
    static void ADShowNative_Static();
    static void ADShowNative_IntervalTime_Static();
    static void ADShowNative_IntervalNumber_Static();
    static void ADShowChaPing_Static();
    static void ADShowQuit_Static();
    static void ADShowMoreExciting_Static();
    static void ADShowMobileType_Static();
    static void YinSiZhengCe_Static();

    // Requests with channel rules.
    // Asks for a native ad where the channel shows them, or always when `apply` is set.
    void ADShowNative(bool apply);
    // Asks for an interstitial, or a native ad in its place on OPPO.
    void ADShowChaPing();

    // The rewarded flow.
    // Asks the host for a rewarded video; without ads the request is answered at once.
    void ADShowReward(const std::string& award);
    // The answer to a rewarded request: "Reward" after a watched video, else a failure.
    void ReceiveRewardFromAndroid(const std::string& rewardIndex);
    // How long a rewarded request sent to the host waits for its answer, in real time; then it
    // counts as failed, so game time cannot stay stopped for a host that never answers.
    static constexpr double kRewardAnswerSeconds = 90;
    // Whether a rewarded request sent to the host still waits for its answer.
    bool AwaitsRewardAnswer() const { return awaitingAnswer_; }
    // Offers a rewarded video for the action: with a dialog to confirm, or straight away.
    void ShowRewardPanel(const std::string& dialog, std::function<void()> action);
    // Shows the dialog and asks for a rewarded video at once, for one of the reward kinds.
    void ShowRewardPanel(const std::string& dialog);
    // The host says ads can be shown.
    void SetAdTagToTrue();
    // The reward dialog's buttons.
    void Btn_Yes();
    void Btn_No();

    // The loop dialog.
    // Offers a rewarded video in any scene but the first.
    void ShowLoopDialog();
    void Btn_YesLoop();
    void Btn_NoLoop();

    // Loading panels.
    // Shows the panel for 3 seconds of real time.
    void Loading(platform::ObjectRef panel);
    // The routine behind Loading: show, wait 3 s of real time, hide.
    platform::Routine DelayShow(platform::ObjectRef panel);

    // The dialogs and the reward dialog's text, found under "CustomCanvas/Panel" on first use;
    // a dialog that is not there throws MissingObjectError and is looked up again next time.
    platform::SceneObject& LoopDialog();
    platform::SceneObject& RewardDialog();
    platform::Text& DialogText();

private:
    void ReadChannel();
    platform::Routine GiveUpWaiting(std::uint64_t request);
    platform::SceneObject& FindDialog(platform::ObjectRef& cache, const std::string& name,
                                      void (AdEmpty::*onNo)(), void (AdEmpty::*onYes)());
    static void SetGameTimeScale(float scale);

    // The request last sent to the host, and whether its answer is still to come.
    std::uint64_t rewardRequest_ = 0;
    bool awaitingAnswer_ = false;

    static platform::Ref<AdEmpty> instance_;
    static platformName platform_;
};
