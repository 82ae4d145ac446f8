#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;

// A local file being read off the main thread. Its result is handed over on the main thread
// at the start of a frame, so a routine can wait for `Done()`.
class FileRead {
public:
    bool Done() const { return done_; }
    bool Ok() const { return ok_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

private:
    friend class Folders;
    std::string path_;
    bool done_ = false;
    bool ok_ = false;
    std::vector<std::uint8_t> bytes_;
    std::string error_;
};

// The app's folders and file reads: the persistent data folder (saves, preferences), the
// streaming-assets folder, folder creation and reads that do not block the frame.
class Folders : public EngineSystem {
public:
    // `deterministic` hands every read over at the next frame, as a headless run needs.
    Folders(std::string persistentData, std::string streamingAssets, bool deterministic);
    ~Folders() override;

    // The folders of the running engine.
    static const std::string& PersistentData();
    static const std::string& StreamingAssets();
    // Creates a folder with any missing parents; an existing folder stays as it is.
    static bool CreateFolder(const std::string& path, std::string* error = nullptr);
    // Starts reading a local file on a worker thread, through the asset read so that a
    // streaming asset inside an Android package is reached as well.
    static std::shared_ptr<FileRead> ReadLocalFile(const std::string& path);
    // Joins two path parts with one separator.
    static std::string Combine(const std::string& folder, const std::string& name);

    void BeginFrame() override;

private:
    static Folders& Current();
    struct Pending {
        std::shared_ptr<FileRead> read;    // what the game holds
        std::shared_ptr<FileRead> result;  // what the worker fills
        std::future<void> work;
    };

    std::string persistentData_;
    std::string streamingAssets_;
    bool deterministic_;
    std::vector<Pending> pending_;
};

}  // namespace platform
