#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Writes a file whole or not at all: the bytes go to a temporary file beside the target,
// which is flushed to disk and then renamed over the target. A crash or a full disk part-way
// leaves the previous file as it was.
namespace atomic_file {

// Writes the bytes to `path`; on failure returns false, fills `error` and leaves the old file.
bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes,
           std::string* error = nullptr);
bool Write(const std::string& path, const std::string& text, std::string* error = nullptr);

// The whole content of a file, or none when it cannot be read.
std::optional<std::vector<std::uint8_t>> Read(const std::string& path);

// Removes the temporary files that writes left in the folder when the process was killed
// part-way (a target's name followed by ".tmp-" and six characters); returns their names.
// Only regular files of exactly that form go; nothing else in the folder is touched.
std::vector<std::string> RemoveStaleTemporaries(const std::string& folder);

// The points of a write at which a test can make it fail, as a crash or a full disk would.
enum class Stage { Opened, Written, Flushed };
// Runs before each stage completes; a hook that throws interrupts that write there.
void SetFaultHookForTests(std::function<void(Stage)> hook);

}  // namespace atomic_file

}  // namespace platform
