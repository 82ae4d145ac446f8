#include "collection/Gallery.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "collection/nrbf/NrbfDictionary.h"
#include "egg/StaticValues.h"
#include "platform/core/Engine.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Folders.h"

using platform::Engine;
using platform::Folders;
namespace atomic_file = platform::atomic_file;

namespace {

constexpr const char* kSaveFileName = "/toysCount.gd";
// Far beyond any real collection (a million entries take about 17 MB); a larger file is not a
// save of this game and is not read into memory at all.
constexpr std::uintmax_t kMaxSaveFileBytes = 64u << 20;
// An unreadable save file is kept under its name followed by this (and a number when taken).
constexpr const char* kAsideSuffix = ".unreadable";
constexpr int kMaxAsideFiles = 100;

void LogInfo(const std::string& text) {
    if (Engine::HasCurrent()) {
        Engine::Current().GetLog().Info(text);
    }
}

void LogWarning(const std::string& text) {
    if (Engine::HasCurrent()) {
        Engine::Current().GetLog().Warning(text);
    }
}

// The bytes of a regular file no larger than the limit, or none with the reason. A folder, a
// pipe or a device at the save path is never opened, so a read can neither block nor run
// without end.
std::optional<std::vector<std::uint8_t>> ReadSaveFile(const std::string& path,
                                                      std::string& reason) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        reason = "it is not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code || size > kMaxSaveFileBytes) {
        reason = code ? "its size cannot be read" : "it is larger than any save";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reason = std::string("it cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    // Reads at most one byte past the size it had, so a file that grows meanwhile is refused
    // instead of read without bound.
    char chunk[4096];
    while (file) {
        file.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(file.gcount());
        if (bytes.size() + got > size) {
            reason = "it grew while it was read";
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (file.bad()) {
        reason = "reading it failed";
        return std::nullopt;
    }
    return bytes;
}

// The collection in the save file, or none with the reason it cannot be read.
std::optional<nrbf::Int32Pairs> ReadCollectionFile(const std::string& path, std::string& reason) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadSaveFile(path, reason);
    if (!bytes) {
        return std::nullopt;
    }
    std::string error;
    std::optional<nrbf::Int32Pairs> pairs = nrbf::ReadInt32Dictionary(*bytes, error);
    if (!pairs) {
        reason = "it holds no collection (" + error + ")";
    }
    return pairs;
}

// A free name beside the save file that says its content could not be read.
std::optional<std::string> AsideName(const std::string& path) {
    for (int attempt = 1; attempt <= kMaxAsideFiles; ++attempt) {
        std::string name = path + kAsideSuffix;
        if (attempt > 1) {
            name += '-';
            name += std::to_string(attempt);
        }
        std::error_code code;
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, code))) {
            return name;
        }
    }
    return std::nullopt;
}

}  // namespace

struct Gallery::State {
    InsertionOrderedMap gallery;
    // Set by every change of the collection, cleared when it matches the save file again.
    bool changed = false;
    // Whether this run has loaded (or tried to load) or written the save file: only then does
    // the collection stand for what the file should hold.
    bool fileConsulted = false;
    // The last save failed: the collection holds finds the file lacks, so a load must not
    // replace it with the file's older counts.
    bool saveFailed = false;
};

Gallery::State& Gallery::Current() {
    static State state;
    return state;
}

const InsertionOrderedMap& Gallery::Collection() {
    return Current().gallery;
}

bool Gallery::HasUnsavedChanges() {
    return Current().changed;
}

bool Gallery::FileConsulted() {
    return Current().fileConsulted;
}

std::string Gallery::SavePath() {
    return Folders::PersistentData() + kSaveFileName;
}

void Gallery::AddtoGallery(std::int32_t keyName) noexcept {
    try {
        State& state = Current();
        const std::int32_t count = state.gallery.Find(keyName).value_or(0);
        // A count stays at the largest value rather than wrap to a negative one.
        const std::int32_t next =
            count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
        state.gallery.Set(keyName, next);
        state.changed = true;
    } catch (...) {
        // A failed allocation leaves the collection as it was.
    }
}

void Gallery::LoadGallery() noexcept {
    try {
        if (!Engine::HasCurrent()) {
            return;
        }
        const std::string path = SavePath();
        State& state = Current();
        state.fileConsulted = true;
        std::error_code code;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, code))) {
            return;
        }
        if (state.saveFailed && state.changed) {
            LogWarning("the collection was not loaded from " + path +
                       ": it holds finds that the last save could not write");
            return;
        }
        std::string reason;
        const std::optional<nrbf::Int32Pairs> pairs = ReadCollectionFile(path, reason);
        if (!pairs) {
            LogWarning("save file " + path + " cannot be read: " + reason +
                       "; it is kept, and moved aside before the next save");
            return;
        }
        state.gallery.Assign(*pairs);
        state.changed = false;
    } catch (...) {
        // The collection stays as it was and the file untouched.
    }
}

bool Gallery::MoveAsideUnreadableFile(const std::string& path) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        return true;  // no file there, or no save file (a folder): the write itself decides
    }
    std::string reason;
    if (ReadCollectionFile(path, reason)) {
        return true;  // a readable save is simply replaced
    }
    const std::optional<std::string> aside = AsideName(path);
    if (!aside) {
        LogWarning("collection not saved: " + path + " cannot be read (" + reason +
                   ") and there is no free name to keep it under");
        return false;
    }
    std::filesystem::rename(path, *aside, code);
    if (code) {
        LogWarning("collection not saved: " + path + " cannot be read (" + reason +
                   ") and cannot be moved aside: " + code.message());
        return false;
    }
    LogWarning("save file " + path + " cannot be read (" + reason + "); kept as " + *aside);
    return true;
}

void Gallery::CompleteMissingEntries(const char* logSuffix) {
    State& state = Current();
    if (state.gallery.Size() >= static_cast<std::size_t>(StaticValues::totalToys)) {
        return;
    }
    LogInfo(std::to_string(state.gallery.Size()) + logSuffix);
    for (std::int32_t toy = 1; toy <= StaticValues::totalToys; ++toy) {
        if (!state.gallery.Contains(toy)) {
            state.gallery.Set(toy, 0);
            state.changed = true;
        }
    }
}

void Gallery::SaveGallery() noexcept {
    try {
        CompleteMissingEntries(" inside SaveGallery method");
        if (!Engine::HasCurrent()) {
            return;
        }
        State& state = Current();
        const std::string path = SavePath();
        // Never write over a file that could not be read: it may hold a child's toys.
        if (!MoveAsideUnreadableFile(path)) {
            state.saveFailed = true;
            return;
        }
        const std::vector<std::uint8_t> bytes = nrbf::WriteInt32Dictionary(state.gallery.Entries());
        // Whole or nothing: a crash or a full disk part-way leaves the previous save loadable.
        std::string error;
        if (!atomic_file::Write(path, bytes, &error)) {
            // Kept in memory; every later save point tries again.
            state.saveFailed = true;
            LogWarning("collection not saved: " + error);
            return;
        }
        state.changed = false;
        state.saveFailed = false;
        state.fileConsulted = true;
        Engine::Current().GetRecorder().Record("save", {{"path", path}});
    } catch (const std::exception& error) {
        // The completed collection stays in memory; the previous file stays on disk.
        Current().saveFailed = true;
        LogWarning(std::string("collection not saved: ") + error.what());
    } catch (...) {
        Current().saveFailed = true;
    }
}

void Gallery::SaveIfChanged() noexcept {
    try {
        State& state = Current();
        if (!state.changed || !Engine::HasCurrent()) {
            return;
        }
        // A collection that was never loaded in this run (a run started past the game scene)
        // would replace the file's counts with fewer; the next load would discard it anyway,
        // so the file wins.
        std::error_code code;
        if (!state.fileConsulted && std::filesystem::exists(SavePath(), code)) {
            return;
        }
        SaveGallery();
    } catch (...) {
    }
}

std::optional<Gallery::SortedList> Gallery::GetGallerySortedByScore() noexcept {
    try {
        CompleteMissingEntries("");
        SortedList list = Current().gallery.Entries();
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        return list;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<Gallery::SortedList> Gallery::GetGallerySortedByID() noexcept {
    try {
        SortedList list = Current().gallery.Entries();
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return list;
    } catch (...) {
        return std::nullopt;
    }
}

void Gallery::ResetForTests() {
    Current() = State{};
}
