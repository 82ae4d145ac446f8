/*
 * Takes a raster through the packaged form and back, and checks that damaged or misplaced files
 * are refused. RasterFile lets the disk cache write a real raster file, Compress turns its bytes
 * into the packaged form, and the cases put variants of them under the one file name that Load
 * looks up for the request. A refusal is a null surface; a success must match the pixels kept from
 * the start.
 */
#include "platform/render/PackagedRasters.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/RasterDiskCache.h"
#include "tests/support/SurfacePixels.h"
#include "tests/support/TestEngine.h"

using platform::PackagedRasters;
using platform::RasterDiskCache;

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kFormat = SDL_PIXELFORMAT_ARGB8888;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The raster file the disk cache writes for a request: a 24 x 12 pattern.
std::string RasterFile(const RasterDiskCache::Request& request, const std::string& folder,
                       std::vector<std::uint8_t>* pixels = nullptr) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, kFormat);
    auto* words = static_cast<std::uint32_t*>(surface->pixels);
    for (int i = 0; i < 24 * 12; ++i) {
        // The odd multiplier keeps the low 24 bits different for the 288 pixels, so a shifted or
        // swapped pixel shows; pixel 1 is 0xff3779b1. The top byte makes the picture opaque, in
        // keeping with the true passed to Store.
        words[i] = 0xff000000u | static_cast<std::uint32_t>(i) * 2654435761u;
    }
    if (pixels) {
        *pixels = PixelsOf(surface);
    }
    RasterDiskCache cache(folder);
    cache.Store(request, surface, true);
    // Has to come before the read, so that the file is complete by then.
    cache.Flush();
    return ReadWhole(cache.PathFor(request));
}

}  // namespace

// A packaged raster comes back pixel for pixel; one damaged in any way, or made for another
// picture, is not used (the picture is then rasterised as if the package had none).
TEST(PackagedRastersTest, AGoodFileIsUsedAndADamagedOneNot) {
    const std::string folder = MakeTempDir("surprise-packaged");
    const std::vector<std::uint8_t> picture{'<', 's', 'v', 'g', '/', '>'};
    const std::vector<std::uint8_t> other{'x'};
    // The requests hold the addresses of the picture bytes, so both vectors have to outlive them.
    const RasterDiskCache::Request request{&picture, 24, 12, kFormat};
    const RasterDiskCache::Request otherRequest{&other, 24, 12, kFormat};
    std::vector<std::uint8_t> pixels;
    const std::string raster = RasterFile(request, folder + "/made", &pixels);
    const std::string packed = PackagedRasters::Compress(raster);
    ASSERT_FALSE(packed.empty());
    EXPECT_LT(packed.size(), raster.size());
    struct Case {
        const char* what;
        std::function<std::string()> file;  // what the package holds under the request's name
        bool used;
    };
    const std::vector<Case> cases = {
        {"as packed", [&]() -> const std::string& { return packed; }, true},
        {"a byte flipped",
         [&] {
             std::string b = packed;
             b[b.size() / 2] ^= 0x20;
             return b;
         },
         false},
        {"cut short", [&] { return packed.substr(0, packed.size() - 9); }, false},
        {"a byte more", [&] { return packed + 'x'; }, false},
        {"not packed", [&]() -> const std::string& { return raster; }, false},
        {"empty", [] { return std::string(); }, false},
        {"another picture's raster",
         [&] { return PackagedRasters::Compress(RasterFile(otherRequest, folder + "/other")); },
         false},
    };
    const std::string package = folder + "/package";
    fs::create_directories(package);
    const std::string path =
        package + "/" + RasterDiskCache::FileNameFor(request) + PackagedRasters::kExtension;
    const PackagedRasters rasters(package);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before Load reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file();
        bool opaque = false;
        SDL_Surface* surface = rasters.Load(request, opaque);
        EXPECT_EQ(surface != nullptr, c.used);
        if (surface) {
            EXPECT_EQ(PixelsOf(surface), pixels);
            EXPECT_TRUE(opaque);
            SDL_FreeSurface(surface);
        }
    }
    bool opaque = false;
    // The file left by the last case does hold this picture's raster, but under the other
    // request's name.
    EXPECT_EQ(rasters.Load(otherRequest, opaque), nullptr) << "nothing packaged for it";
    std::error_code ignored;
    // The overload with an error code does not throw, so a failed clean-up does not fail the test.
    fs::remove_all(folder, ignored);
}
