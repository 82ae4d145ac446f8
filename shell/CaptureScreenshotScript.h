#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

// The developers' screenshot key: space writes the screen as "NNNN shot.png" (the frame
// count, at least four digits) into `folder`, created before the first frame.
class CaptureScreenshotScript : public platform::BehaviourOf<CaptureScreenshotScript> {
public:
    static constexpr const char* kTypeName = "CaptureScreenshotScript";

    // Where the pictures go. A folder this platform cannot hold (a Windows drive such as the
    // default, off Windows) or a relative one is placed under the persistent data folder.
    std::string folder = "E:/screenshots";
    bool capture = false;  // not read
    // Only the desktop build takes screenshots (the key is a developer's tool).
    bool desktopOnly = false;

    // The file name for a frame: "{folder}/{frame:D04} shot.png".
    static std::string ShotPath(const std::string& folder, std::int64_t frame);
    // The folder the pictures go to on this platform.
    std::string ResolvedFolder() const;

    void ReadFields(platform::FieldReader& fields) override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool Active() const;
};
