/*
 * Reads package files through asset_file and turns a failed read into an AssetError that begins
 * with the relative name; the text form is built on the byte form and fails the same way.
 */
#include "platform/core/Assets.h"

#include "platform/storage/AssetFile.h"

namespace platform {

std::vector<std::uint8_t> Assets::Read(const std::string& relative) const {
    std::string error;
    auto bytes = asset_file::Read(PathOf(relative), &error);
    if (!bytes) {
        throw AssetError(relative + ": " + error);
    }
    return std::move(*bytes);
}

std::string Assets::ReadText(const std::string& relative) const {
    const std::vector<std::uint8_t> bytes = Read(relative);
    return std::string(bytes.begin(), bytes.end());
}

bool Assets::Has(const std::string& relative) const {
    return asset_file::Exists(PathOf(relative));
}

}  // namespace platform
