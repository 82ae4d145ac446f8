/*
 * Runs the single ad facade: it forwards ad requests to AdvertisingSystem, bends native and
 * interstitial requests to the channel, and drives the rewarded flow. A rewarded request passes
 * through ADShowReward and ends in ReceiveRewardFromAndroid, whether the host answers, the wait
 * runs out or there are no ads to show. That one method runs the pending onReward, restarts game
 * time and calls the end callbacks. The instance and the channel are class-wide state, set at
 * creation and reset when the registered facade is destroyed.
 */
#include "ads/AdEmpty.h"

#include <array>
#include <string_view>
#include <utility>

#include "ads/AdvertisingSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/java/HostNames.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/LocalRef.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using platform::Button;
using platform::Engine;
using platform::FieldReader;
using platform::JavaBridge;
using platform::LocalRef;
using platform::MissingObjectError;
using platform::ObjectRef;
using platform::OperationTable;
using platform::Preferences;
using platform::Ref;
using platform::Routine;
using platform::SceneObject;
using platform::Text;
using platform::WaitReal;
namespace host_names = platform::host_names;

Ref<AdEmpty> AdEmpty::instance_;
AdEmpty::platformName AdEmpty::platform_ = AdEmpty::platformName::VIVO;

namespace {
constexpr double kLoadingSeconds = 3;

// The reward kinds a dialog text may ask for; this game grants none of them.
constexpr std::array<std::string_view, 8> kRewardKinds = {
    "观看广告增加金币", "观看广告增加生命值", "观看广告增加钻石", "观看广告解锁皮肤",
    "观看广告免费复活", "观看广告解锁格子",   "观看广告解锁角色", "观看广告解锁地图",
};

void Note(Engine& engine, std::string_view line) {
    engine.GetLog().Info(line);
}
}  // namespace

void AdEmpty::ReadFields(FieldReader& fields) {
    fields.Optional("AdTag", AdTag);
    fields.Optional("deletePreferences", deletePreferences);
    Loading1 = fields.Object("Loading1");
    Loading2 = fields.Object("Loading2");
}

const OperationTable& AdEmpty::Operations() const {
    // Built once, on the first call. ShowRewardPanel is overloaded, so its entry needs the cast to
    // pick the form that takes only a text.
    static const OperationTable table =
        OperationTable::For<AdEmpty>()
            .Add("ADShowKaiPing", &AdEmpty::ADShowKaiPing)
            .Add("ADShowBanner", &AdEmpty::ADShowBanner)
            .Add("ADShowQuit", &AdEmpty::ADShowQuit)
            .Add("ADShowMoreExciting", &AdEmpty::ADShowMoreExciting)
            .Add("ADShowMobileType", &AdEmpty::ADShowMobileType)
            .Add("YinSiZhengCe", &AdEmpty::YinSiZhengCe)
            .Add("ADShowNative_IntervalTime", &AdEmpty::ADShowNative_IntervalTime)
            .Add("ADShowNative_IntervalNumber", &AdEmpty::ADShowNative_IntervalNumber)
            .Add("CloseAD", &AdEmpty::CloseAD)
            .Add("OpenAD", &AdEmpty::OpenAD)
            .Add("SignoutOnlyAccount", &AdEmpty::SignoutOnlyAccount)
            .Add("Btn_DisableShowBanner", &AdEmpty::Btn_DisableShowBanner)
            .Add("Btn_EnableShowBanner", &AdEmpty::Btn_EnableShowBanner)
            .Add("Btn_CloseNativeAd", &AdEmpty::Btn_CloseNativeAd)
            .Add("ADShowNative", &AdEmpty::ADShowNative)
            .Add("ADShowChaPing", &AdEmpty::ADShowChaPing)
            .Add("ADShowReward", &AdEmpty::ADShowReward)
            .Add("ReceiveRewardFromAndroid", &AdEmpty::ReceiveRewardFromAndroid)
            .Add("ShowRewardPanel",
                 static_cast<void (AdEmpty::*)(const std::string&)>(&AdEmpty::ShowRewardPanel))
            .Add("SetAdTagToTrue", &AdEmpty::SetAdTagToTrue)
            .Add("Btn_Yes", &AdEmpty::Btn_Yes)
            .Add("Btn_No", &AdEmpty::Btn_No)
            .Add("ShowLoopDialog", &AdEmpty::ShowLoopDialog)
            .Add("Btn_YesLoop", &AdEmpty::Btn_YesLoop)
            .Add("Btn_NoLoop", &AdEmpty::Btn_NoLoop);
    return table;
}

// ---- life -----------------------------------------------------------------------------------

void AdEmpty::OnCreate() {
    Engine& engine = GetEngine();
    Note(engine, "AdEmpty创建");
    // Before the single-instance check, so a copy that removes itself still wipes the store.
    if (deletePreferences) {
        Preferences::Current().DeleteAll();
    }
    // A second facade removes its own object and returns here, before it could replace the
    // registered one, be kept alive or read the channel again.
    if (instance_ && instance_.Get() != this) {
        Note(engine, "销毁自身");
        engine.Destroy(Object());
        return;
    }
    Note(engine, "赋值自身instance");
    instance_ = Ref<AdEmpty>(this);
    Object().KeepAlive();
    ReadChannel();
}

void AdEmpty::ReadChannel() {
    try {
        JavaBridge& java = JavaBridge::Of(GetEngine());
        const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
        const std::string name =
            java.GetStaticStringField(player.Get(), host_names::kPlatformNameField);
        // The match is exact and case-sensitive; another name, such as "mi", leaves the channel
        // unchanged.
        if (name == "MI") {
            platform_ = platformName::MI;
        } else if (name == "VIVO") {
            platform_ = platformName::VIVO;
        } else if (name == "OPPO") {
            platform_ = platformName::OPPO;
        }
    } catch (...) {
        // No host or no channel named: the channel stays as it is.
    }
}

void AdEmpty::OnFirstFrame() {
    // Done at the first frame rather than in OnCreate, so the creation notes are written before
    // output is switched off.
    GetEngine().GetLog().SetOutputEnabled(false);
}

void AdEmpty::OnDestroyed() {
    // A copy that destroyed itself in OnCreate also ends up here; the comparison keeps it from
    // clearing the registered facade and its channel.
    if (instance_.Get() == this) {
        // The registered facade goes only when its run ends; the next run starts afresh.
        instance_ = {};
        platform_ = platformName::VIVO;
    }
}

void AdEmpty::SetGameTimeScale(float scale) {
    // The flow uses 0 to stop the game for a video and 1 to run it again; it does not remember an
    // earlier scale.
    Engine::Current().Time().gameTimeScale = scale;
}

// ---- forwarding -----------------------------------------------------------------------------

void AdEmpty::ADShowKaiPing() {
    AdvertisingSystem::ADShowKaiPing();
}
void AdEmpty::ADShowBanner() {
    AdvertisingSystem::ADShowBanner();
}
void AdEmpty::ADShowQuit() {
    AdvertisingSystem::ADShowQuit();
}
void AdEmpty::ADShowMoreExciting() {
    AdvertisingSystem::ADShowMoreExciting();
}
void AdEmpty::ADShowMobileType() {
    AdvertisingSystem::ADShowMobileType();
}
void AdEmpty::YinSiZhengCe() {
    AdvertisingSystem::YinSiZhengCe();
}
void AdEmpty::ADShowNative_IntervalTime() {
    AdvertisingSystem::ADShowNative_IntervalTime();
}
void AdEmpty::ADShowNative_IntervalNumber() {
    AdvertisingSystem::ADShowNative_IntervalNumber();
}

void AdEmpty::CloseAD() {
    Note(GetEngine(), "关闭广告");
    AdvertisingSystem::CloseAD();
}

void AdEmpty::OpenAD() {
    Note(GetEngine(), "打开广告");
    AdvertisingSystem::OpenAD();
}

void AdEmpty::SignoutOnlyAccount() {
    AdvertisingSystem::CallHost("SignOutOnlyAccount");
}

void AdEmpty::Btn_DisableShowBanner() {
    Note(GetEngine(), "DisableShowBanner");
    AdvertisingSystem::CallHost("DisableShowBanner");
}

void AdEmpty::Btn_EnableShowBanner() {
    Note(GetEngine(), "EnableShowBanner");
    AdvertisingSystem::CallHost("EnableShowBanner");
}

void AdEmpty::Btn_CloseNativeAd() {
    Note(GetEngine(), "CloseNativeAd");
    // The host's method is called DestroyNativeAd, unlike the operation and the log line.
    AdvertisingSystem::CallHost("DestroyNativeAd");
}

void AdEmpty::ADShowKaiPing_Static() {
    AdvertisingSystem::ADShowKaiPing();
}
void AdEmpty::ADShowBanner_Static() {
    AdvertisingSystem::ADShowBanner();
}
void AdEmpty::ADShowNative_Static() {
    AdvertisingSystem::ADShowNative();
}
void AdEmpty::ADShowNative_IntervalTime_Static() {
    AdvertisingSystem::ADShowNative_IntervalTime();
}
void AdEmpty::ADShowNative_IntervalNumber_Static() {
    AdvertisingSystem::ADShowNative_IntervalNumber();
}
void AdEmpty::ADShowChaPing_Static() {
    AdvertisingSystem::ADShowChaPing();
}
void AdEmpty::ADShowQuit_Static() {
    AdvertisingSystem::ADShowQuit();
}
void AdEmpty::ADShowMoreExciting_Static() {
    AdvertisingSystem::ADShowMoreExciting();
}
void AdEmpty::ADShowMobileType_Static() {
    AdvertisingSystem::ADShowMobileType();
}
void AdEmpty::YinSiZhengCe_Static() {
    AdvertisingSystem::YinSiZhengCe();
}

// ---- channel rules --------------------------------------------------------------------------

void AdEmpty::ADShowNative(bool apply) {
    // On VIVO, for example, a request with apply false only writes the note, while apply true
    // reaches the host.
    if (platform_ == platformName::MI || apply) {
        AdvertisingSystem::ADShowNative();
    } else {
        Note(GetEngine(), "非小米平台，原生已禁用");
    }
}

void AdEmpty::ADShowChaPing() {
    if (platform_ == platformName::OPPO) {
        // Goes straight to AdvertisingSystem, because this class's own ADShowNative would turn the
        // request down on OPPO unless apply were set.
        AdvertisingSystem::ADShowNative();
        Note(GetEngine(), "OPPO平台插屏自动转化为原生");
    } else {
        AdvertisingSystem::ADShowChaPing();
    }
}

// ---- rewarded flow --------------------------------------------------------------------------

void AdEmpty::ADShowReward(const std::string& award) {
    if (AdTag) {
        // The flag and the request number are set before the host is called, so an answer that
        // arrives during the call finds them in place and can clear the flag.
        awaitingAnswer_ = true;
        // Each request gets its own number and its own timer. The timers are not cancelled; an
        // outdated one finds a different number or a cleared flag when it wakes.
        StartRoutine(GiveUpWaiting(++rewardRequest_));
        AdvertisingSystem::ADShowReward(award);
    } else {
        // Without ads the request is answered at once, as if the host had answered `award`.
        Note(GetEngine(), "ADShowReward:" + award);
        // The answer is handled inside this call, so callers must have set onReward and stopped
        // game time before they ask. An award of "Reward" succeeds; another text ends as a
        // failure.
        ReceiveRewardFromAndroid(award);
    }
}

Routine AdEmpty::GiveUpWaiting(std::uint64_t request) {
    // Must be real time, since game time usually stands still while the answer is awaited.
    co_await WaitReal(kRewardAnswerSeconds);
    // Example: request 1 goes out at 0 s and is answered at 20 s, request 2 goes out at 30 s.
    // Timer 1 wakes at 90 s, sees number 2 and does nothing; timer 2 wakes at 120 s and gives up
    // only if request 2 is still unanswered.
    if (awaitingAnswer_ && request == rewardRequest_) {
        GetEngine().GetLog().Warning(
            "the host gave no answer to the rewarded request; counted "
            "as failed");
        // The pending action stays: an answer "Reward" that comes late still grants it.
        ReceiveRewardFromAndroid("fail: no answer");
    }
}

void AdEmpty::ReceiveRewardFromAndroid(const std::string& rewardIndex) {
    Engine& engine = GetEngine();
    // Cleared before the action and the callbacks run, because one of them may start a new request
    // that sets the flag again.
    awaitingAnswer_ = false;
    // Only the exact text "Reward" succeeds. Others, such as "fail: no answer", skip the action
    // and leave onReward in place, but still restart game time and run the end callbacks.
    const bool success = rewardIndex.find("fail") == std::string::npos && rewardIndex == "Reward";
    if (success && onReward) {
        // Taken before it runs, so an action that starts another request keeps that one's.
        const std::function<void()> reward = std::exchange(onReward, nullptr);
        engine.Guard("AdEmpty reward action", reward);
    }
    // A failing action must not leave game time stopped or skip the end callbacks.
    SetGameTimeScale(1);
    Note(engine, "激励视频播放结束回调");
    // Iterates over a copy, so a callback may add to or clear the list without breaking the loop;
    // a callback added meanwhile first runs at the next answer.
    const auto callbacks = RewardVideoEndCallback;
    for (const auto& callback : callbacks) {
        engine.Guard("AdEmpty reward end callback", callback);
    }
}

void AdEmpty::ShowRewardPanel(const std::string& dialog, std::function<void()> action) {
    // The confirmation is skipped when there is no text, or when ads are off on a real device. In
    // that second case ADShowReward answers at once, so the action has run and game time is back
    // at 1 when this method returns. In the editor the dialog is shown even without ads.
    if (dialog.empty() || (!AdTag && !GetEngine().Device().IsEditor())) {
        SetGameTimeScale(0);
        // Must come before ADShowReward, whose immediate answer would otherwise find the previous
        // action or none.
        onReward = std::move(action);
        ADShowReward("Reward");
        return;
    }
    // The dialog lookups come first: if one throws, the action pending so far is kept. Game time
    // goes on until Btn_Yes stops it.
    DialogText().SetValue(dialog);
    RewardDialog().Show();
    // Replaces an action left by an earlier dialog. It waits here until Btn_Yes sends the request
    // and a "Reward" comes back.
    onReward = std::move(action);
}

void AdEmpty::ShowRewardPanel(const std::string& dialog) {
    // Captures a copy of the text, since the host's answer may come after the caller's string is
    // gone.
    onReward = [dialog] {
        for (std::string_view kind : kRewardKinds) {
            if (dialog.find(kind) != std::string::npos) {
                break;  // the first kind named wins; none of them grants anything here
            }
        }
    };
    DialogText().SetValue(dialog);
    RewardDialog().Show();
    ADShowReward("Reward");
}

void AdEmpty::SetAdTagToTrue() {
    AdTag = true;
}

void AdEmpty::Btn_Yes() {
    // Stopped before the request: without ads the answer arrives inside ADShowReward and sets the
    // scale to 1, and stopping afterwards would leave the game frozen.
    SetGameTimeScale(0);
    RewardDialog().Hide();
    ADShowReward("Reward");
}

void AdEmpty::Btn_No() {
    // Nothing else to undo: showing the dialog did not stop game time. The action stays in
    // onReward until it is replaced or granted.
    RewardDialog().Hide();
}

// ---- loop dialog ----------------------------------------------------------------------------

void AdEmpty::ShowLoopDialog() {
    // In scene 0 neither the native ad nor the dialog appears.
    if (GetEngine().ActiveSceneIndex() == 0) {
        return;
    }
    // Passing true bypasses the channel rule, so the native ad is requested on every channel.
    ADShowNative(true);
    LoopDialog().Show();
}

void AdEmpty::Btn_YesLoop() {
    SetGameTimeScale(0);
    LoopDialog().Hide();
    // An action that does nothing takes the place of one left over from a declined reward dialog;
    // otherwise this video would grant that older reward.
    onReward = [] {};
    ADShowReward("Reward");
}

void AdEmpty::Btn_NoLoop() {
    LoopDialog().Hide();
    // Declining the video still asks for an interstitial, which ADShowChaPing turns into a native
    // ad on OPPO.
    ADShowChaPing();
}

// ---- loading panels -------------------------------------------------------------------------

void AdEmpty::Loading(ObjectRef panel) {
    StartRoutine(DelayShow(std::move(panel)));
}

// The panel is taken by value because the routine outlives the call that started it and needs its
// own reference after the wait.
Routine AdEmpty::DelayShow(ObjectRef panel) {
    panel->Show();
    co_await WaitReal(kLoadingSeconds);
    panel->Hide();
}

// ---- lookups --------------------------------------------------------------------------------

SceneObject& AdEmpty::FindDialog(ObjectRef& cache, const std::string& name, void (AdEmpty::*onNo)(),
                                 void (AdEmpty::*onYes)()) {
    // Returning early also keeps the click handlers from being added again; with two of them, one
    // click on yes would send two rewarded requests.
    if (SceneObject* cached = cache.Get()) {
        return *cached;
    }
    SceneObject* dialog = Object().Find("CustomCanvas/Panel/" + name);
    if (!dialog) {
        throw MissingObjectError("the ad facade has no CustomCanvas/Panel/" + name);
    }
    // A missing child and a child without a Button are reported the same way.
    auto button = [&](const char* child) -> Button& {
        SceneObject* object = dialog->Child(child);
        Button* found = object ? object->Get<Button>() : nullptr;
        if (!found) {
            throw MissingObjectError(name + " has no button " + child);
        }
        return *found;
    };
    // Both buttons are found before either gets a handler, so a failed lookup leaves nothing
    // attached that a retry would double.
    Button& no = button("Button_No");
    Button& yes = button("Button_Yes");
    // The buttons act on the registered facade, whichever copy's layout they belong to.
    no.AddClickHandler([onNo] {
        AdEmpty& facade = *Instance();
        (facade.*onNo)();
    });
    yes.AddClickHandler([onYes] {
        AdEmpty& facade = *Instance();
        (facade.*onYes)();
    });
    // Cached only once everything has succeeded, so after a failure the next call searches again.
    cache = dialog;
    return *dialog;
}

SceneObject& AdEmpty::LoopDialog() {
    return FindDialog(loopDialog, "LoopDialog", &AdEmpty::Btn_NoLoop, &AdEmpty::Btn_YesLoop);
}

SceneObject& AdEmpty::RewardDialog() {
    return FindDialog(rewardDialog, "RewardDialog", &AdEmpty::Btn_No, &AdEmpty::Btn_Yes);
}

Text& AdEmpty::DialogText() {
    // The text is looked up on every call; only the dialog itself is cached. RewardDialog throws
    // first if the dialog is missing.
    SceneObject* child = RewardDialog().Child("Text_Dialog");
    Text* text = child ? child->Get<Text>() : nullptr;
    if (!text) {
        throw MissingObjectError("RewardDialog has no Text_Dialog with a text");
    }
    return *text;
}
