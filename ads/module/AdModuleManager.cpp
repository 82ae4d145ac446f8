#include "ads/module/AdModuleManager.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/java/HostNames.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/LocalRef.h"
#include "platform/storage/Preferences.h"

using platform::DeviceInfo;
using platform::Engine;
using platform::FieldReader;
using platform::JavaBridge;
using platform::LocalRef;
using platform::Log;
using platform::MissingObjectError;
using platform::OperationTable;
using platform::Preferences;
using platform::Ref;
using platform::ScreenOrientation;
namespace host_names = platform::host_names;

namespace Brek::AdModule {

Ref<AdModuleManager> AdModuleManager::instance_;

namespace {

constexpr double kGameStartDelay = 3;

// Truth values in the log read as the host's side writes them.
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// A number of seconds written in decimal (sign, fraction and exponent allowed, blanks around
// it ignored), or none. Values that are not finite are no delay at all, so they count as none.
std::optional<float> ParseSeconds(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    if (begin < end && text[begin] == '+') {
        ++begin;
    }
    float value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const auto [stop, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || stop != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The stand-in returned while no manager is registered.
std::unique_ptr<AdModuleManager>& StandIn() {
    static std::unique_ptr<AdModuleManager> standIn;
    return standIn;
}

}  // namespace

AdModuleManager& AdModuleManager::Instance() {
    if (AdModuleManager* registered = instance_.Get()) {
        return *registered;
    }
    // One stand-in, reset at every hand-out: callers get the defaults, and a reference kept
    // from an earlier call never dangles.
    std::unique_ptr<AdModuleManager>& standIn = StandIn();
    if (standIn) {
        standIn->ResetToDefaults();
    } else {
        standIn = std::make_unique<AdModuleManager>();
    }
    return *standIn;
}

void AdModuleManager::ResetToDefaults() {
    showChestOnGameStart = false;
    showChestOnlyOnce = false;
    showChestHaveCD = false;
    showChestCD = 300;
    activeByEnableAD = false;
    EnableAD = false;
    chestPanel_H = {};
    chestPanel_V = {};
    currentChestPanel = {};
    debugAdTag = false;
    debugScreenOrientation = ::ScreenOrientation::Unknown;
    chestCDTimer = 0;
}

void AdModuleManager::ReadFields(FieldReader& fields) {
    fields.Optional("showChestOnGameStart", showChestOnGameStart);
    fields.Optional("showChestOnlyOnce", showChestOnlyOnce);
    fields.Optional("showChestHaveCD", showChestHaveCD);
    fields.Optional("showChestCD", showChestCD);
    fields.Optional("activeByEnableAD", activeByEnableAD);
    fields.Optional("EnableAD", EnableAD);
    chestPanel_H = fields.Component<ChestPanel>("chestPanel_H");
    chestPanel_V = fields.Component<ChestPanel>("chestPanel_V");
    fields.Optional("debugAdTag", debugAdTag);
    fields.OptionalChoice("debugScreenOrientation", debugScreenOrientation,
                          {{"Unknown", ScreenOrientation::Unknown},
                           {"Portrait", ScreenOrientation::Portrait},
                           {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
                           {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
                           {"LandscapeRight", ScreenOrientation::LandscapeRight}});
    fields.Optional("chestCDTimer", chestCDTimer);
}

const OperationTable& AdModuleManager::Operations() const {
    static const OperationTable table =
        OperationTable::For<AdModuleManager>()
            .Add("ShowChestPanel",
                 static_cast<void (AdModuleManager::*)()>(&AdModuleManager::ShowChestPanel))
            .Add("HideChestPanel", &AdModuleManager::HideChestPanel)
            .Add("SetEnableAD", &AdModuleManager::SetEnableAD);
    return table;
}

// ---- life -----------------------------------------------------------------------------------

void AdModuleManager::OnCreate() {
    if (AdModuleManager* registered = instance_.Get(); registered && registered != this) {
        // Only this behaviour goes; its scene object and the panels stay.
        GetEngine().RemoveComponent(*this);
        return;
    }
    instance_ = Ref<AdModuleManager>(this);
}

void AdModuleManager::OnDestroyed() {
    if (instance_.Get() == this) {
        instance_ = {};
    }
}

void AdModuleManager::OnFirstFrame() {
    Engine& engine = GetEngine();
    if (!engine.Device().IsWindowsEditor()) {
        ReadEnableAD();
    }
    engine.GetLog().Info("EnableAD : " + BoolText(EnableAD));
    if (showChestOnGameStart) {
        Schedule("ShowChestPanel", kGameStartDelay);
    }
}

void AdModuleManager::ReadEnableAD() {
    Log& log = GetEngine().GetLog();
    try {
        JavaBridge& java = JavaBridge::Of(GetEngine());
        const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
        const LocalRef activity(
            java, java.GetStaticObjectField(player.Get(), host_names::kCurrentActivityField));
        EnableAD = java.GetBoolField(activity.Get(), host_names::kEnableAdField);
        log.Info("获取 EnableAD:" + BoolText(EnableAD));
    } catch (const std::exception& error) {
        // Off Android there is no host: the scene's value stays.
        log.Error(error.what());
    }
}

void AdModuleManager::OnPhysicsStep() {
    if (chestCDTimer > 0) {
        chestCDTimer -= GetEngine().Time().physicsStep;
    }
}

// ---- showing --------------------------------------------------------------------------------

bool AdModuleManager::GateAllows() const {
    if (activeByEnableAD && !EnableAD) {
        return false;
    }
    if (showChestOnlyOnce && Preferences::Current().GetInt(kShownKey) == 1) {
        return false;
    }
    // The step of 0.02 s is not exact in binary, so a cool-down of whole steps ends a hair
    // above 0; within half a step of its end it is over.
    const double halfStep = 0.5 * GetEngine().Time().physicsStep;
    if (showChestHaveCD && chestCDTimer > halfStep) {
        return false;
    }
    return true;
}

void AdModuleManager::ShowChestPanel() {
    if (GateAllows()) {
        Show();
    }
}

void AdModuleManager::ShowChestPanel(float delayTime) {
    if (!GateAllows()) {
        return;
    }
    // The gate was passed now; the show after the delay does not ask it again.
    GetEngine().GetScheduler().After(LifeToken(), delayTime, [this] { Show(); });
}

void AdModuleManager::Show() {
    SelectPanel();
    currentChestPanel->Object().Show();
    if (showChestOnlyOnce) {
        Preferences::Current().SetInt(kShownKey, 1);
    }
    if (showChestHaveCD) {
        chestCDTimer = showChestCD;
    }
}

void AdModuleManager::SelectPanel() {
    const bool portrait = ScreenOrientation() == ::ScreenOrientation::Portrait;
    currentChestPanel = portrait ? chestPanel_V : chestPanel_H;
    if (!currentChestPanel) {
        throw MissingObjectError(std::string("the chest manager has no ") +
                                 (portrait ? "portrait" : "landscape") +
                                 " panel: the scene needs a ChestModule with both versions");
    }
}

::ScreenOrientation AdModuleManager::ScreenOrientation() const {
    const DeviceInfo& device = GetEngine().Device();
    return device.IsEditor() ? debugScreenOrientation : device.Orientation();
}

void AdModuleManager::HideChestPanel(const std::string& para) {
    auto hide = [this] {
        if (!currentChestPanel) {
            // The host may ask before any panel was shown, or in a scene without one.
            GetEngine().GetLog().Info("HideChestPanel: no chest panel to hide");
            return;
        }
        currentChestPanel->Object().Hide();
    };
    const std::optional<float> delay = ParseSeconds(para);
    if (!delay) {
        GetEngine().GetLog().Error("HideChestPanel: '" + para + "' is not a number of seconds");
        hide();
        return;
    }
    GetEngine().GetScheduler().After(LifeToken(), *delay, hide);
}

// ---- rewards and settings -------------------------------------------------------------------

void AdModuleManager::AddChestPanelReward(std::function<void()> action,
                                          const std::string& rewardText) {
    SelectPanel();
    ChestPanel& panel = *currentChestPanel;
    panel.videoRewardAction = std::move(action);
    panel.rewardString = rewardText;
}

void AdModuleManager::AddChestPanelReward(std::vector<Ref<ADButton>> ADButtons,
                                          const std::string& rewardText) {
    AddChestPanelReward(
        [buttons = std::move(ADButtons)] {
            for (const Ref<ADButton>& ref : buttons) {
                ADButton* button = ref.Get();
                // The button's own shown flag: a lock whose family button is hidden for a
                // moment is still locked.
                if (!button || !button->Object().IsShownSelf()) {
                    continue;
                }
                Preferences::Current().SetInt(button->key, 1);
                button->Object().Hide();
                return;
            }
        },
        rewardText);
}

void AdModuleManager::SetEnableAD(std::string value) {
    for (char& c : value) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EnableAD = value == "true";
}

}  // namespace Brek::AdModule
