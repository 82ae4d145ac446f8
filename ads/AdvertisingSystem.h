#pragma once

#include <optional>
#include <string>

// The ad requests to the host activity: each writes its log line, then calls the host's
// method of that name. The call is recorded as a "host" event whether or not a host is there
// to take it; without a host, or when the host fails, the call does nothing.
class AdvertisingSystem {
public:
    AdvertisingSystem() = delete;

    // Asks for the splash ad.
    static void ADShowKaiPing();
    // Asks for the banner.
    static void ADShowBanner();
    // Asks for a rewarded video; the host answers through the ad facade.
    static void ADShowReward(const std::string& award);
    // Asks for a native ad.
    static void ADShowNative();
    // Asks for native ads shown at a time interval.
    static void ADShowNative_IntervalTime();
    // Asks for native ads shown every so many requests.
    static void ADShowNative_IntervalNumber();
    // Asks for an interstitial.
    static void ADShowChaPing();
    // Asks the host for its quit flow.
    static void ADShowQuit();
    // Asks the host for its page of more content.
    static void ADShowMoreExciting();
    // Asks the host for its device-type ad.
    static void ADShowMobileType();
    // Asks the host to open its privacy policy page.
    static void YinSiZhengCe();
    // Asks the host to stop showing ads.
    static void CloseAD();
    // Asks the host to show ads again.
    static void OpenAD();

    // Calls a method without result on the host activity, with one text argument or none.
    static void CallHost(const std::string& method,
                         const std::optional<std::string>& arg = std::nullopt);
};
