#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where the game finds its asset package and keeps its data, decided before an engine runs.
namespace app_locations {

// The asset package's folder under an installation prefix.
inline constexpr const char* kInstalledAssets = "share/surprise-eggs";

// The folders an asset package is looked for in, for a binary in `binaryFolder`, in order:
// "assets" beside the binary (a build tree or an unpacked copy), then the installed data
// folder of the prefix the binary is installed in (bin/../share/surprise-eggs).
std::vector<std::string> AssetPackageCandidates(const std::string& binaryFolder);

// The first of the candidates that holds a scene list; none when no candidate does.
std::optional<std::string> FindAssetPackageBeside(const std::string& binaryFolder);

// The folder of the running binary; empty when the system does not say.
std::string BinaryFolder();

// The asset package of the running binary. On Android it is the APK's own assets, named by
// the empty root; elsewhere it is found beside the binary as above.
std::optional<std::string> FindAssetPackage();

// The user's data folder for the game on a desktop: $XDG_DATA_HOME/surprise-eggs, else
// $HOME/.local/share/surprise-eggs, else ".surprise-eggs" in the working folder. Empty or
// missing variables count as unset.
std::string DesktopDataFolder(const char* xdgDataHome, const char* home);

// The user's cache folder for the game on a desktop: $XDG_CACHE_HOME/surprise-eggs, else
// $HOME/.cache/surprise-eggs, else ".surprise-eggs-cache" in the working folder.
std::string DesktopCacheFolder(const char* xdgCacheHome, const char* home);

// The folder for what the app can make again but keeps to start faster (rasterised pictures):
// the desktop cache folder above, or "cache" in the app's internal storage on Android.
std::string CacheFolder();

// The persistent data folder of the running app: the desktop folder above on Linux (where
// children's saves have always been), the app's internal storage on Android.
std::string PersistentDataFolder();

}  // namespace app_locations

}  // namespace platform
