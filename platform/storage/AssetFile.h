#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Reads the files of the app's asset package and streaming assets through SDL's RWops, the
// one way that reaches both plain files on a desktop and the assets inside an Android APK
// (where a relative path names an asset of the package, not a file).
namespace asset_file {

// The largest asset read whole; anything bigger is refused rather than read into memory.
inline constexpr std::int64_t kMaxBytes = std::int64_t{256} << 20;

// The whole content of the asset at `path`, or none when it cannot be opened or read, is
// not a plain file, or is larger than kMaxBytes; `error` then says why.
std::optional<std::vector<std::uint8_t>> Read(const std::string& path,
                                              std::string* error = nullptr);

// Whether an asset at `path` can be opened for reading.
bool Exists(const std::string& path);

}  // namespace asset_file

}  // namespace platform
