/*
 * Replaces a file through a temporary sibling: write, fsync, close, rename, then fsync of the
 * folder. The order matters, because the rename must not expose bytes that have not reached the
 * disk. Failed steps up to the rename unlink the temporary and report errno as text. The stale
 * sweep recognises leftovers by the same mark and suffix length that the write uses; it cannot
 * tell them from a temporary in use, so it must not run during a write to that folder.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace platform {

namespace atomic_file {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporarySuffix = 6;  // the XXXXXX that mkstemp fills

// The static is built on first use and returned by reference, so the setter and Reach share one
// hook across the whole process.
std::function<void(Stage)>& FaultHook() {
    static std::function<void(Stage)> hook;
    return hook;
}

void Reach(Stage stage) {
    if (FaultHook()) {
        FaultHook()(stage);
    }
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write may take fewer bytes than asked: if 60 of 100 go through, the pointer moves on
        // by 60 and the next turn offers the remaining 40.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A rename changes the folder's entries, so the folder needs its own fsync. Failure is not
// reported, since the new file is already in place. A bare file name has an empty parent, which
// stands for the working folder.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void SetFaultHookForTests(std::function<void(Stage)> hook) {
    FaultHook() = std::move(hook);
}

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    const std::filesystem::path target(path);
    std::string temporary = path + std::string(kTemporaryMark) + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    auto fail = [&](const std::string& what) {
        if (error) {
            *error = what + " " + path + ": " + std::strerror(errno);
        }
        return false;
    };
    if (fd < 0) {
        return fail("cannot create a temporary file for");
    }
    bool ok = false;
    try {
        Reach(Stage::Opened);
        ok = WriteAll(fd, bytes.data(), bytes.size());
        if (ok) {
            Reach(Stage::Written);
            ok = ::fsync(fd) == 0;
        }
        if (ok) {
            Reach(Stage::Flushed);
        }
    } catch (const std::exception& interruption) {
        errno = EIO;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(std::string("interrupted (") + interruption.what() + ") while writing");
    }
    if (::close(fd) != 0) {
        ok = false;
    }
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // The unlink may change errno, so the first cause is put back before `fail` turns it into
        // text.
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return fail("cannot write");
    }
    SyncFolder(target.parent_path());
    return true;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& folder) {
    std::vector<std::string> removed;
    std::error_code code;
    std::filesystem::directory_iterator it(folder, code);
    for (; !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
        const std::string name = it->path().filename().string();
        const auto mark = name.rfind(kTemporaryMark);
        // For "save.json.tmp-a1B2c3" the mark is at 9, and 9 + 5 + 6 equals the name's 20
        // characters. A mark at 0 has no target name before it and is left alone.
        if (mark == std::string::npos || mark == 0 ||
            name.size() != mark + kTemporaryMark.size() + kTemporarySuffix) {
            continue;
        }
        std::error_code kind;
        // is_regular_file follows links, so a link to a plain file passes it and has to be ruled
        // out separately.
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) {
            continue;
        }
        std::error_code gone;
        if (std::filesystem::remove(it->path(), gone)) {
            removed.push_back(name);
        }
    }
    return removed;
}

bool Write(const std::string& path, const std::string& text, std::string* error) {
    return Write(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

std::optional<std::vector<std::uint8_t>> Read(const std::string& path) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        return std::nullopt;  // a folder or a device is no file to read whole
    }
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
        if (file.bad()) {
            return std::nullopt;
        }
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace atomic_file

}  // namespace platform
