#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

// The data an ad network's event carries; the hooks take it and do not read it.
struct AdEventArgs {};

// The in-game side of banner and interstitial ads, kept alive for the whole run. On Android it
// reads the display's density through the host activity and picks the largest standard banner
// slot that fits the screen. It offers the hooks that stop game time while an interstitial is
// open, and the call the shelf makes when it opens. It calls no ad network itself: the
// network operations are empty hooks, and ads are shown by the host activity.
class DisplayAds_IAP : public platform::BehaviourOf<DisplayAds_IAP> {
public:
    static constexpr const char* kTypeName = "DisplayAds_IAP";

    // One banner slot: its number and its size in density-independent pixels.
    struct BannerSlot {
        std::int32_t number;
        std::int32_t width;
        std::int32_t height;
    };
    // The standard banner slots, largest first.
    static constexpr std::array<BannerSlot, 3> maparray{{{0, 728, 90}, {1, 468, 60}, {2, 320, 50}}};

    // Physical pixels per density-independent pixel, read from the device on Android.
    static float Density;
    // The slot number chosen for this device.
    static std::int32_t arrayIndex;
    // The banner ad-unit id of the ad network account (a scene value of the first behaviour).
    static std::string adUnitId_AdmobBanner;
    // The single behaviour, or none.
    static platform::Ref<DisplayAds_IAP> instance;
    // A banner has loaded.
    static bool admobBannerReady;

    // Seconds between interstitials and the time one was last shown; kept for a network
    // driver, read by nothing here.
    std::int32_t interstitialDisplayInterval = 45;
    std::int32_t interstitialDisplayTime = 0;

    // The slot number for the current screen and Density: the first slot of maparray whose
    // size in pixels fits the screen, else 0.
    static std::int32_t getOptimalSlotSize();
    // The same choice for a given density and screen size in pixels, in double precision.
    static std::int32_t OptimalSlotFor(double density, int screenWidth, int screenHeight);

    // Notes in the log that an interstitial was shown; changes nothing else.
    static void DisplayInterstitial();
    // An interstitial opened: game time stands still until it closes.
    static void OnInterstitialOpened(const void* sender, const AdEventArgs& e);
    // An interstitial closed: game time runs again, and a short settling routine starts.
    static void OnInterstitialClosed(const void* sender, const AdEventArgs& e);
    // A banner loaded.
    void AdmobBannerAdLoaded(const void* sender, const AdEventArgs& e);

    // Hooks for a banner and interstitial network; this build has none, so they do nothing.
    void LoadAdmobBanner() {}
    void HideAdmobBanner() {}
    void RequestAdmobInterstitial() {}
    // Routines a network driver would run around a banner request and an interstitial.
    platform::Routine ShowAdmobBannerRoutine();
    platform::Routine ShowInterstitialRoutine();

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnDestroyed() override;

private:
    // Puts the class-level state back to its initial values.
    static void ResetClassState();
    // Reads the display density through the host activity and picks the slot; a failing read
    // leaves both as they are.
    void ReadDensity();
    // Waits half a second of game time after an interstitial closed.
    static platform::Routine AfterInterstitial();

    std::string authoredAdUnitId_;
};
