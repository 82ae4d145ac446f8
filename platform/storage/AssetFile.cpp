#include "platform/storage/AssetFile.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

namespace platform {

namespace asset_file {

namespace {

void Fail(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

// Why a path is no asset file, asked of the file system before SDL opens it: a folder opens
// as a stream on Linux but reads nothing, and a failed open would leave SDL's error text
// behind in the thread (a worker's is never freed). On Android SDL answers for the APK.
std::optional<std::string> NotAFile(const std::string& path) {
#ifdef __ANDROID__
    (void)path;
    return std::nullopt;
#else
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    if (!std::filesystem::exists(status)) {
        return std::string("no such file");
    }
    if (std::filesystem::is_directory(status)) {
        return std::string("it is a folder");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return std::string("not a plain file");
    }
    return std::nullopt;
#endif
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::string* error) {
    if (const auto why = NotAFile(path)) {
        Fail(error, "cannot open " + path + ": " + *why);
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) {
        Fail(error, "cannot open " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    const Sint64 size = SDL_RWsize(stream);
    if (size > kMaxBytes) {
        SDL_RWclose(stream);
        Fail(error,
             "cannot read " + path + ": larger than " + std::to_string(kMaxBytes) + " bytes");
        return std::nullopt;
    }
    if (size > 0) {
        bytes.reserve(static_cast<std::size_t>(size));
    }
    // Read to the end rather than trusting the size: a stream may not know it (-1).
    std::uint8_t chunk[64 * 1024];
    bool failed = false;
    while (true) {
        const std::size_t got = SDL_RWread(stream, chunk, 1, sizeof chunk);
        if (got == 0) {
            // SDL reports an error and the end of the stream alike; a stream that knows its
            // size tells them apart.
            failed = size >= 0 && static_cast<Sint64>(bytes.size()) != size;
            break;
        }
        if (static_cast<std::int64_t>(bytes.size() + got) > kMaxBytes) {
            SDL_RWclose(stream);
            Fail(error,
                 "cannot read " + path + ": larger than " + std::to_string(kMaxBytes) + " bytes");
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    SDL_RWclose(stream);
    if (failed) {
        Fail(error, "cannot read " + path + ": the read stopped short");
        return std::nullopt;
    }
    return bytes;
}

bool Exists(const std::string& path) {
    if (NotAFile(path)) {
        return false;
    }
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) {
        return false;
    }
    SDL_RWclose(stream);
    return true;
}

}  // namespace asset_file

}  // namespace platform
