/*
 * Turns the binary's location and a few environment variables into folder paths. On a desktop the
 * asset search starts at SDL's base path, walks a short list of candidate folders and takes the
 * first whose scene list opens, while the data and cache folders are plain string building.
 * Android skips the search and builds on SDL's internal storage path. No folder is created here
 * and no state is kept between calls.
 */
#include "platform/storage/AppLocations.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/storage/AssetFile.h"

namespace platform {

namespace app_locations {

namespace {

constexpr const char* kSceneList = "scenes/list.json";

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

std::vector<std::string> AssetPackageCandidates(const std::string& binaryFolder) {
    const std::filesystem::path folder(binaryFolder.empty() ? "." : binaryFolder);
    // Normalising works on the text alone: "/usr/bin/" gives "/usr/bin/assets" and
    // "/usr/share/surprise-eggs", with symbolic links left unresolved.
    return {
        (folder / "assets").lexically_normal().string(),
        (folder / ".." / kInstalledAssets).lexically_normal().string(),
    };
}

std::optional<std::string> FindAssetPackageBeside(const std::string& binaryFolder) {
    for (const std::string& candidate : AssetPackageCandidates(binaryFolder)) {
        if (asset_file::Exists(candidate + "/" + kSceneList)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string BinaryFolder() {
    char* base = SDL_GetBasePath();
    if (!base) {
        return {};
    }
    std::string folder(base);
    SDL_free(base);
    return folder;
}

std::optional<std::string> FindAssetPackage() {
#ifdef __ANDROID__
    return std::string();
#else
    const std::string folder = BinaryFolder();
    // An unknown binary folder must stop here: the candidate list reads an empty folder as ".", so
    // the search would move to the working folder.
    if (folder.empty()) {
        return std::nullopt;
    }
    return FindAssetPackageBeside(folder);
#endif
}

std::string DesktopDataFolder(const char* xdgDataHome, const char* home) {
    if (IsSet(xdgDataHome)) {
        return std::string(xdgDataHome) + "/surprise-eggs";
    }
    if (IsSet(home)) {
        return std::string(home) + "/.local/share/surprise-eggs";
    }
    return ".surprise-eggs";
}

std::string DesktopCacheFolder(const char* xdgCacheHome, const char* home) {
    if (IsSet(xdgCacheHome)) {
        return std::string(xdgCacheHome) + "/surprise-eggs";
    }
    if (IsSet(home)) {
        return std::string(home) + "/.cache/surprise-eggs";
    }
    return ".surprise-eggs-cache";
}

std::string CacheFolder() {
#ifdef __ANDROID__
    const char* internal = SDL_AndroidGetInternalStoragePath();
    // Without the null case the result would be "/cache", a folder at the file system's root.
    return internal ? std::string(internal) + "/cache" : std::string();
#else
    return DesktopCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
#endif
}

std::string PersistentDataFolder() {
#ifdef __ANDROID__
    // The app's private files folder; SDL asks the activity for it.
    const char* internal = SDL_AndroidGetInternalStoragePath();
    return internal ? std::string(internal) : std::string();
#else
    return DesktopDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#endif
}

}  // namespace app_locations

}  // namespace platform
