/*
 * Serves the running engine's two folder paths and reads files on worker threads. A read has two
 * records: the worker fills a private one, and BeginFrame moves its content into the one the game
 * holds, so the game never sees a half-filled result. The pending list has no lock, so reads must
 * be started on the thread that runs BeginFrame.
 */
#include "platform/storage/Folders.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/storage/AssetFile.h"

namespace platform {

Folders::Folders(std::string persistentData, std::string streamingAssets, bool deterministic)
    : persistentData_(std::move(persistentData)),
      streamingAssets_(std::move(streamingAssets)),
      deterministic_(deterministic) {}

// Waits for workers still running; results not yet handed over are dropped, and their reads stay
// not done.
Folders::~Folders() {
    for (auto& pending : pending_) {
        pending.work.wait();
    }
}

Folders& Folders::Current() {
    auto* folders = Engine::Current().System<Folders>();
    if (!folders) {
        throw std::logic_error("the folders facility is not installed");
    }
    return *folders;
}

const std::string& Folders::PersistentData() {
    return Current().persistentData_;
}
const std::string& Folders::StreamingAssets() {
    return Current().streamingAssets_;
}

bool Folders::CreateFolder(const std::string& path, std::string* error) {
    std::error_code code;
    std::filesystem::create_directories(path, code);
    if (code && error) {
        *error = code.message();
    }
    // The error code decides, because create_directories also returns false for a folder that
    // already exists.
    return !code;
}

std::string Folders::Combine(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    // Both "saves" and "saves/" joined with "a.json" give "saves/a.json".
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::shared_ptr<FileRead> Folders::ReadLocalFile(const std::string& path) {
    auto read = std::make_shared<FileRead>();
    read->path_ = path;
    auto result = std::make_shared<FileRead>();
    result->path_ = path;
    auto work = std::async(std::launch::async, [result] {
        if (auto bytes = asset_file::Read(result->path_)) {
            result->bytes_ = std::move(*bytes);
            result->ok_ = true;
        } else {
            result->error_ = "Cannot read " + result->path_;
        }
    });
    Current().pending_.push_back({read, result, std::move(work)});
    return read;
}

void Folders::BeginFrame() {
    std::erase_if(pending_, [this](Pending& pending) {
        // A headless run waits for the worker, so every run sees the file at the same frame.
        if (deterministic_) {
            pending.work.wait();
        } else if (pending.work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        // The finished future orders the worker's writes before these lines, so its record can be
        // emptied without a lock.
        pending.read->ok_ = pending.result->ok_;
        pending.read->bytes_ = std::move(pending.result->bytes_);
        pending.read->error_ = pending.result->error_;
        pending.read->done_ = true;
        return true;
    });
}

}  // namespace platform
