// Makes the rasters the asset package ships (assets/rasters): the pictures of the launch
// scene's first frame at each packaged window size, rasterised as the game rasterises them,
// each packed with zstd. Rerun it after changing a picture or the layout of the launch scene.
//   surprise_rasters [--assets DIR]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/PackagedRasters.h"
#include "tools/rasters/FirstFrameRasters.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string assets = SURPRISE_RASTERS_ASSETS;
    if (argc == 3 && std::string(argv[1]) == "--assets") {
        assets = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: surprise_rasters [--assets DIR]\n");
        return 2;
    }
    const fs::path out = fs::path(assets) / platform::PackagedRasters::kFolder;
    // Made afresh: no file of an earlier recipe stays, and none is read while making these.
    fs::remove_all(out);
    fs::create_directories(out);
    std::uintmax_t total = 0;
    for (const WindowSize& size : kPackagedSizes) {
        const fs::path cache =
            fs::temp_directory_path() / ("surprise-rasters-" + std::to_string(::getpid()));
        fs::remove_all(cache);
        for (const std::string& file : MakeFirstFrameRasters(assets, size, cache.string())) {
            std::ifstream in(file, std::ios::binary);
            const std::string raster((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
            const std::string packed = platform::PackagedRasters::Compress(raster);
            if (packed.empty()) {
                std::fprintf(stderr, "surprise_rasters: cannot pack %s\n", file.c_str());
                return 1;
            }
            const fs::path target =
                out / (fs::path(file).filename().string() + platform::PackagedRasters::kExtension);
            std::ofstream(target, std::ios::binary) << packed;
            std::printf("%dx%d %s: %zu -> %zu bytes\n", size.width, size.height,
                        target.filename().c_str(), raster.size(), packed.size());
            total += packed.size();
        }
        fs::remove_all(cache);
    }
    std::printf("%ju bytes in %s\n", total, out.c_str());
    return 0;
}
