/*
 * Keeps one behaviour registered across scenes, chooses a banner slot for the screen and stops
 * game time while an interstitial is open. OnCreate registers the behaviour and copies its ad unit
 * id into class-wide state; on Android it then reads the display density, from which the slot
 * number in arrayIndex is worked out. The event handlers work on the engine's time scale and on
 * that class-wide state, which returns to its defaults when the registered behaviour is destroyed.
 */
#include "ads/DisplayAds_IAP.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/java/HostNames.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/LocalRef.h"

using platform::DeviceInfo;
using platform::Engine;
using platform::FieldReader;
using platform::JavaBridge;
using platform::LocalRef;
using platform::Ref;
using platform::Routine;
using platform::Wait;
namespace host_names = platform::host_names;

namespace {
constexpr const char* kDisplayMetricsClass = "android.util.DisplayMetrics";
constexpr double kAfterInterstitialSeconds = 0.5;
constexpr double kBannerRequestSeconds = 0.1;
constexpr double kBannerShowSeconds = 0.5;
constexpr double kInterstitialShowSeconds = 3;
}  // namespace

float DisplayAds_IAP::Density = 1;
std::int32_t DisplayAds_IAP::arrayIndex = 0;
std::string DisplayAds_IAP::adUnitId_AdmobBanner;
Ref<DisplayAds_IAP> DisplayAds_IAP::instance;
bool DisplayAds_IAP::admobBannerReady = false;

void DisplayAds_IAP::ReadFields(FieldReader& fields) {
    fields.Optional("adUnitId_AdmobBanner", authoredAdUnitId_);
    fields.Optional("interstitialDisplayInterval", interstitialDisplayInterval);
    fields.Optional("interstitialDisplayTime", interstitialDisplayTime);
}

void DisplayAds_IAP::OnCreate() {
    // A duplicate leaves before it touches the class-wide fields, so the id of the first behaviour
    // stays in force. Its OnDestroyed does not reset them either, because it is not the registered
    // one.
    if (instance && instance.Get() != this) {
        GetEngine().Destroy(Object());
        return;
    }
    instance = Ref<DisplayAds_IAP>(this);
    adUnitId_AdmobBanner = authoredAdUnitId_;
    Object().KeepAlive();
    if (GetEngine().Device().IsAndroid()) {
        ReadDensity();
    }
}

void DisplayAds_IAP::OnDestroyed() {
    try {
        StopAllRoutines();
    } catch (...) {
        // Going away never fails on what a routine left.
    }
    if (instance.Get() == this) {
        // The registered behaviour goes only when its run ends; the next run starts afresh.
        ResetClassState();
    }
}

void DisplayAds_IAP::ReadDensity() {
    try {
        JavaBridge& java = JavaBridge::Of(GetEngine());
        // Android fills this object in getMetrics below; its density field is meaningful only
        // after that call.
        const LocalRef metrics(java, java.NewObject(kDisplayMetricsClass));
        const LocalRef player(java, java.OpenClass(host_names::kPlayerClass));
        const LocalRef activity(
            java, java.GetStaticObjectField(player.Get(), host_names::kCurrentActivityField));
        const LocalRef windowManager(
            java, java.CallObjectMethod(activity.Get(), "getWindowManager", std::nullopt));
        const LocalRef display(
            java, java.CallObjectMethod(windowManager.Get(), "getDefaultDisplay", std::nullopt));
        java.CallVoidMethodWithObject(display.Get(), "getMetrics", metrics.Get());
        const float density = java.GetFloatField(metrics.Get(), "density");
        // Set before getOptimalSlotSize, which reads it. If a step above throws, Density and
        // arrayIndex both keep their earlier values.
        Density = density;
        arrayIndex = getOptimalSlotSize();
    } catch (...) {
        // No host or a failing one: the defaults stand.
    }
}

std::int32_t DisplayAds_IAP::getOptimalSlotSize() {
    const DeviceInfo& device = Engine::Current().Device();
    return OptimalSlotFor(Density, device.screenWidth, device.screenHeight);
}

std::int32_t DisplayAds_IAP::OptimalSlotFor(double density, int screenWidth, int screenHeight) {
    // The first slot that fits wins, so the order of maparray decides between several that would.
    // Slot sizes are multiplied by the density to get pixels: at density 2 a slot of 320 by 50
    // needs 640 by 100 and fits a 1080 by 1920 screen, while one of 728 by 90 needs 1456 in width
    // and does not. An exact fit counts.
    for (const BannerSlot& slot : maparray) {
        if (density * slot.width <= screenWidth && density * slot.height <= screenHeight) {
            return slot.number;
        }
    }
    // When nothing fits, the result equals the default arrayIndex.
    return 0;
}

void DisplayAds_IAP::DisplayInterstitial() {
    Engine::Current().GetLog().Info("INTERSTITIAL DISPLAYED");
}

void DisplayAds_IAP::OnInterstitialOpened(const void* /*sender*/, const AdEventArgs& /*e*/) {
    Engine& engine = Engine::Current();
    engine.GetLog().Info("Interstitial opened: game time scale set to 0");
    engine.Time().gameTimeScale = 0;
}

void DisplayAds_IAP::OnInterstitialClosed(const void* /*sender*/, const AdEventArgs& /*e*/) {
    // Restored before the check for a registered behaviour, so game time restarts even when there
    // is none. The scale becomes 1 whatever it was before the interstitial opened.
    Engine::Current().Time().gameTimeScale = 1;
    if (DisplayAds_IAP* registered = instance.Get()) {
        registered->StartRoutine(AfterInterstitial());
    }
}

void DisplayAds_IAP::AdmobBannerAdLoaded(const void* /*sender*/, const AdEventArgs& /*e*/) {
    // Stays set until ResetClassState clears it.
    admobBannerReady = true;
}

Routine DisplayAds_IAP::AfterInterstitial() {
    co_await Wait(kAfterInterstitialSeconds);
}

Routine DisplayAds_IAP::ShowAdmobBannerRoutine() {
    // The two waits add up to 0.6 seconds.
    co_await Wait(kBannerRequestSeconds);
    co_await Wait(kBannerShowSeconds);
}

Routine DisplayAds_IAP::ShowInterstitialRoutine() {
    co_await Wait(kInterstitialShowSeconds);
}

void DisplayAds_IAP::ResetClassState() {
    // These values repeat the initial ones in the definitions at the top; change both together, or
    // a second run will start differently from the first.
    Density = 1;
    arrayIndex = 0;
    adUnitId_AdmobBanner.clear();
    instance = {};
    admobBannerReady = false;
}
