/*
 * Saves the screen to a numbered PNG when space goes down. ResolvedFolder turns the configured
 * folder into one for this platform; OnFirstFrame creates it and OnFrame builds the file path
 * inside it. Both do nothing when Active rules the platform out.
 */
#include "shell/CaptureScreenshotScript.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"
#include "platform/storage/Folders.h"

using platform::Engine;
using platform::FieldReader;
using platform::Folders;
using platform::Input;
using platform::Key;
using platform::RuntimePlatform;
using platform::ScreenCapture;

namespace {
// "E:/..." or "E:\..." names a Windows drive.
bool NamesADrive(const std::string& path) {
    // The drive and colon are enough, so a bare "E:" counts too.
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}
}  // namespace

std::string CaptureScreenshotScript::ShotPath(const std::string& folder, std::int64_t frame) {
    char number[32];
    // Pads to four digits but never cuts: frame 42 gives 0042 and frame 12345 stays 12345. The
    // buffer has room for any 64-bit value.
    std::snprintf(number, sizeof number, "%04lld", static_cast<long long>(frame));
    return folder + "/" + number + " shot.png";
}

// Outside the Windows editor, "E:/screenshots" loses its drive, then its leading slash, and
// becomes "screenshots" under the persistent data folder. An absolute path without a drive is
// returned unchanged.
std::string CaptureScreenshotScript::ResolvedFolder() const {
    if (GetEngine().Device().IsWindowsEditor()) {
        return folder;
    }
    std::string rest = folder;
    if (NamesADrive(rest)) {
        rest.erase(0, 2);
        // Backslashes are not separators off Windows, so without this "E:\a\b" would end as one
        // odd file name instead of nested folders.
        std::replace(rest.begin(), rest.end(), '\\', '/');
    }
    const std::filesystem::path path(rest);
    // The original folder is tested for a drive because the stripped rest begins with a slash and
    // would pass for an absolute path.
    if (!rest.empty() && path.is_absolute() && !NamesADrive(folder)) {
        return folder;
    }
    const std::string relative = path.relative_path().generic_string();
    // A bare drive such as "E:/" leaves nothing after the root, so a folder name is supplied.
    return Folders::Combine(Folders::PersistentData(), relative.empty() ? "screenshots" : relative);
}

void CaptureScreenshotScript::ReadFields(FieldReader& fields) {
    fields.Optional("folder", folder);
    fields.Optional("desktopOnly", desktopOnly);
}

bool CaptureScreenshotScript::Active() const {
    return !desktopOnly || GetEngine().Device().platform == RuntimePlatform::Desktop;
}

void CaptureScreenshotScript::OnFirstFrame() {
    if (!Active()) {
        return;
    }
    std::string error;
    if (!Folders::CreateFolder(ResolvedFolder(), &error)) {
        GetEngine().GetLog().Error("cannot create " + ResolvedFolder() + ": " + error);
    }
}

void CaptureScreenshotScript::OnFrame() {
    Engine& engine = GetEngine();
    const auto* input = engine.System<Input>();
    if (!Active() || !input || !input->KeyWentDown(Key::Space)) {
        return;
    }
    // The capture system can be absent, in which case the key press only leaves a warning.
    auto* screen = engine.System<ScreenCapture>();
    if (!screen) {
        engine.GetLog().Warning("screenshot: drawing is off in this run");
        return;
    }
    screen->Capture(ShotPath(ResolvedFolder(), engine.Time().frameCount));
}
