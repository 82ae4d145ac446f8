#include "platform/render/PackagedRasters.h"

#include <SDL.h>
#include <zstd.h>

#include <cstring>
#include <optional>
#include <vector>

#include "platform/storage/AssetFile.h"

namespace platform {

namespace {

// A file larger than this once unpacked is no raster of ours (the largest is a few MiB).
constexpr unsigned long long kMaxUnpackedBytes = 64ull << 20;
// Packing happens once, when the package is made: as small as zstd packs in reasonable time.
// Unpacking is as fast at any level.
constexpr int kLevel = 19;

// A raster file's bytes from memory.
class MemorySource : public RasterDiskCache::Source {
public:
    explicit MemorySource(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool Read(void* into, std::size_t bytes) override {
        if (bytes > bytes_.size() - at_) {
            return false;
        }
        std::memcpy(into, bytes_.data() + at_, bytes);
        at_ += bytes;
        return true;
    }
    bool AtEnd() override { return at_ == bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

SDL_Surface* PackagedRasters::Load(const RasterDiskCache::Request& request, bool& opaque) const {
    const std::string path = folder_ + "/" + RasterDiskCache::FileNameFor(request) + kExtension;
    const std::optional<std::vector<std::uint8_t>> packed = asset_file::Read(path);
    if (!packed) {
        return nullptr;
    }
    // One zstd frame that says how much it holds; anything else is not a file of ours.
    const unsigned long long size = ZSTD_getFrameContentSize(packed->data(), packed->size());
    if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN ||
        size > kMaxUnpackedBytes) {
        return nullptr;
    }
    std::vector<std::uint8_t> raster(size);
    const std::size_t unpacked =
        ZSTD_decompress(raster.data(), raster.size(), packed->data(), packed->size());
    if (ZSTD_isError(unpacked) || unpacked != raster.size()) {
        return nullptr;
    }
    MemorySource source(raster);
    return RasterDiskCache::ReadRaster(source, request, opaque);
}

std::string PackagedRasters::Compress(const std::string& rasterFile) {
    std::string packed(ZSTD_compressBound(rasterFile.size()), '\0');
    const std::size_t size =
        ZSTD_compress(packed.data(), packed.size(), rasterFile.data(), rasterFile.size(), kLevel);
    if (ZSTD_isError(size)) {
        return {};
    }
    packed.resize(size);
    return packed;
}

}  // namespace platform
