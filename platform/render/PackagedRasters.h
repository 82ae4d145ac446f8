#pragma once

#include <cstdint>
#include <string>

#include "platform/render/RasterDiskCache.h"

struct SDL_Surface;

namespace platform {

// Rasters made when the asset package was made, shipped in its "rasters" folder: the pictures
// of the launch scene's first frame at common window sizes, so that even the very first start
// draws its first frame without rasterising. Each file is a raster file as the disk cache
// writes it, compressed with zstd, named as the disk cache names it plus ".zst"; the key in
// its name covers the picture's bytes, the asked size, the format and the rasteriser's
// version, so a file made for anything else is simply never asked for. A file that does not
// agree in every way is not used.
class PackagedRasters {
public:
    // The rasters in `folder` of the asset package (read as assets, so also from an APK).
    explicit PackagedRasters(std::string folder) : folder_(std::move(folder)) {}

    // The package's folder of rasters, inside the asset package.
    static constexpr const char* kFolder = "rasters";
    // How a raster file is named in the package: the disk cache's name and this extension.
    static constexpr const char* kExtension = ".zst";

    // The raster shipped for the request, as a new surface, and whether it has no transparent
    // pixel; none when the package has no good file for it.
    SDL_Surface* Load(const RasterDiskCache::Request& request, bool& opaque) const;

    // The package file of a disk cache's raster file: its bytes compressed.
    static std::string Compress(const std::string& rasterFile);

private:
    std::string folder_;
};

}  // namespace platform
