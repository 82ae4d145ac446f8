#include <gtest/gtest.h>
#include <zstd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/PackagedRasters.h"
#include "platform/render/ScreenCapture.h"
#include "shell/LoadImage.h"
#include "tests/support/TestEngine.h"
#include "tools/rasters/FirstFrameRasters.h"

using platform::PackagedRasters;
using platform::ScreenCapture;

namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Unpacked(const std::string& packed) {
    const unsigned long long size = ZSTD_getFrameContentSize(packed.data(), packed.size());
    if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN) {
        return {};
    }
    std::string raster(size, '\0');
    const std::size_t unpacked =
        ZSTD_decompress(raster.data(), raster.size(), packed.data(), packed.size());
    return ZSTD_isError(unpacked) ? std::string() : raster;
}

// The asset package without its rasters: every entry of it linked into a folder of its own.
std::string PackageWithoutRasters(const std::string& assets) {
    std::string folder = MakeTempDir("surprise-no-rasters");
    for (const auto& entry : fs::directory_iterator(assets)) {
        if (entry.path().filename() != PackagedRasters::kFolder) {
            fs::create_directory_symlink(entry.path(), fs::path(folder) / entry.path().filename());
        }
    }
    return folder;
}

// The first frame of the launch scene at a size, drawn as a window draws it, with rasters kept
// in `cacheDir` (none when empty).
std::vector<std::uint8_t> FirstFrame(WindowSize size, const std::string& cacheDir) {
    LoadImage::ResetForTests();  // each run streams its background anew, as a new process
    TestEngine engine(TestEngineOptions{.assets = "assets",
                                        .drawHeadless = true,
                                        .screenWidth = size.width,
                                        .screenHeight = size.height,
                                        .cacheDir = cacheDir});
    engine->LoadSceneNow(engine->SceneList().front());
    engine->Frame(1.0 / 60.0);
    auto image = engine->System<ScreenCapture>()->LastFrame();
    return image ? image->rgba : std::vector<std::uint8_t>{};
}

class RasterPackageTest : public testing::TestWithParam<WindowSize> {};

// Each raster the launch scene's first frame makes at a packaged size is in the package, as it
// is made now: a changed picture or layout without tools/make-rasters.sh run fails here.
TEST_P(RasterPackageTest, HoldsEveryRasterOfTheFirstFrameAsItIsMadeNow) {
    const WindowSize size = GetParam();
    const std::string assets = TestEngine::SourceDir() + "/assets";
    const std::string package = PackageWithoutRasters(assets);
    const std::string cache = MakeTempDir("surprise-first-rasters");
    const std::vector<std::string> made = MakeFirstFrameRasters(package, size, cache);
    EXPECT_GE(made.size(), 5u) << "the background, the title, the buttons and the fade cover";
    for (const std::string& file : made) {
        const fs::path packed = fs::path(assets) / PackagedRasters::kFolder /
                                (fs::path(file).filename().string() + PackagedRasters::kExtension);
        ASSERT_TRUE(fs::exists(packed))
            << packed << " is missing: run tools/make-rasters.sh and commit assets/rasters";
        EXPECT_TRUE(Unpacked(ReadWhole(packed)) == ReadWhole(file))
            << packed << " is stale: run tools/make-rasters.sh and commit assets/rasters";
    }
    std::error_code ignored;
    fs::remove_all(cache, ignored);
    fs::remove_all(package, ignored);
}

// The very first start, with an empty raster cache, draws its first frame from the package:
// the same pixels as rasterised.
TEST_P(RasterPackageTest, AFirstStartDrawnFromThePackageLooksAsRasterised) {
    const WindowSize size = GetParam();
    const std::string cache = MakeTempDir("surprise-first-start");
    const std::vector<std::uint8_t> rasterised = FirstFrame(size, "");
    const std::vector<std::uint8_t> packaged = FirstFrame(size, cache);
    ASSERT_FALSE(rasterised.empty());
    EXPECT_TRUE(packaged == rasterised);
    std::error_code ignored;
    fs::remove_all(cache, ignored);
}

INSTANTIATE_TEST_SUITE_P(PackagedSizes, RasterPackageTest, testing::ValuesIn(kPackagedSizes),
                         [](const testing::TestParamInfo<WindowSize>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

}  // namespace
