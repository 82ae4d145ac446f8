#pragma once

#include <array>
#include <string_view>

namespace platform {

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
// The static native method of the player class through which the host calls the game.
inline constexpr const char* kSendToGameMethod = "sendToGame";

// The scene object that carries the ad facade; the host addresses its answers to it.
inline constexpr const char* kAdFacadeObject = "AdEmpty";
// The scene object that carries the chest manager.
inline constexpr const char* kChestModuleObject = "ChestModule";

// An operation of a scene object that the host may call.
struct InboundCall {
    std::string_view object;
    std::string_view operation;
};

// The only calls the host may make into the game; any other object or operation is refused.
inline constexpr std::array<InboundCall, 4> kInboundCalls = {{
    {kAdFacadeObject, "ReceiveRewardFromAndroid"},
    {kAdFacadeObject, "SetAdTagToTrue"},
    {kChestModuleObject, "SetEnableAD"},
    {kChestModuleObject, "HideChestPanel"},
}};

// Whether the host may call that operation of the object of that name.
constexpr bool IsInboundCall(std::string_view object, std::string_view operation) {
    for (const InboundCall& allowed : kInboundCalls) {
        if (allowed.object == object && allowed.operation == operation) {
            return true;
        }
    }
    return false;
}

}  // namespace host_names

}  // namespace platform
