#pragma once

#include <array>
#include <string_view>

// The names the game and the host activity (the app's native Android part) agree on.
namespace host_names {

// The Java class of the app's player; its static field holds the running host activity.
inline constexpr const char* kPlayerClass = "com.surpriseeggs.app.GameActivity";
// The static field of the player class that holds the host activity object.
inline constexpr const char* kCurrentActivityField = "currentActivity";
// The static text field of the player class that names the channel store of the build.
inline constexpr const char* kPlatformNameField = "platformName";
// The boolean field of the host activity that allows the chest panel.
inline constexpr const char* kEnableAdField = "EnableAD";

// The scene object that carries the ad facade; the host addresses its answers to it.
inline constexpr const char* kAdFacadeObject = "AdEmpty";

// The only operations the host may call in the game; a call to any other name is refused.
inline constexpr std::array<std::string_view, 4> kInboundOperations = {
    "ReceiveRewardFromAndroid",
    "SetAdTagToTrue",
    "SetEnableAD",
    "HideChestPanel",
};

// Whether the host may call the operation of that name.
constexpr bool IsInboundOperation(std::string_view operation) {
    for (std::string_view allowed : kInboundOperations) {
        if (allowed == operation) {
            return true;
        }
    }
    return false;
}

}  // namespace host_names
