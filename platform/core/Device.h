#pragma once

#include <string>

namespace platform {

// The kinds of platform the game may run on. The desktop build is none of the phone or editor
// kinds; `--platform editor` makes it report the Windows editor.
enum class RuntimePlatform { Desktop, Android, IPhone, WindowsEditor };

// Screen orientations, with the values the chest's layout rules compare against.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};

struct DeviceInfo {
    RuntimePlatform platform = RuntimePlatform::Desktop;
    int screenWidth = 1280;
    int screenHeight = 720;
    // The language of the on-screen texts: "zh" (the game's own) or "en".
    std::string language = "zh";

    bool IsEditor() const { return platform == RuntimePlatform::WindowsEditor; }
    bool IsWindowsEditor() const { return platform == RuntimePlatform::WindowsEditor; }
    bool IsAndroid() const { return platform == RuntimePlatform::Android; }
    bool IsTouchDevice() const {
        return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhone;
    }
    ScreenOrientation Orientation() const {
        return screenWidth >= screenHeight ? ScreenOrientation::LandscapeLeft
                                           : ScreenOrientation::Portrait;
    }
};

}  // namespace platform
