#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Device.h"

// Who answers the game's calls to the host activity.
enum class HostKind {
    None,  // nobody: every host call does nothing, as on a desktop
    Java,  // the desktop Java host in a JVM, behind the real JNI bridge
};

// The command line of the game.
struct AppOptions {
    bool headless = false;
    std::optional<double> seconds;  // game time to run, then exit
    std::uint64_t seed = 0;         // 0: from the clock (headless runs default to 1)
    bool seedGiven = false;
    std::string recordFile;
    std::string scriptFile;
    std::string dataDir;  // default: the user's data folder
    std::string scene;    // go straight to this scene after the first
    int windowWidth = 1280;
    int windowHeight = 720;
#ifdef __ANDROID__
    platform::RuntimePlatform platform = platform::RuntimePlatform::Android;
#else
    platform::RuntimePlatform platform =
        platform::RuntimePlatform::Desktop;  // android by default with a Java host
#endif
    HostKind host = HostKind::None;
    std::vector<std::string> hostSettings;  // KEY=VALUE for the desktop Java host
    bool keepLog = false;
    std::string screenshotFile;
    double screenshotAt = 0;
    double frameStep = 1.0 / 60.0;  // headless
    std::string assetsDir;
    std::string language;  // "zh" or "en"; empty: the system's language
    bool help = false;
};

// Parses the arguments (without the program name); throws std::invalid_argument with a line
// that says what is wrong.
AppOptions ParseAppOptions(const std::vector<std::string>& args);

// The language of the on-screen texts for a locale name such as "en_GB.UTF-8": English for an
// English locale, Chinese (the game's own) for any other or none.
std::string LanguageOfLocale(const char* locale);

// The usage text, with every option and what it takes.
std::string AppUsage();
