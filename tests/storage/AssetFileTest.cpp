/*
 * Checks reading of asset files at two levels: plain functions that take a full path and report
 * failure as an empty result with a message, and the package object, which takes names relative to
 * its root and throws for a missing asset. The last tests cover an empty root, where names stay
 * relative. Tests that need files work in a temporary folder made for each of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/storage/AssetFile.h"
#include "tests/support/TestEngine.h"

using platform::AssetError;
using platform::Assets;
using platform::Engine;
using platform::EngineOptions;
namespace asset_file = platform::asset_file;

namespace {

namespace fs = std::filesystem;

class AssetFileTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir_); }
    // Returns the full path for reading back. A subfolder in the name must exist already, since an
    // output stream creates no folders.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    const std::string dir_ = MakeTempDir("asset-file");
};

TEST_F(AssetFileTest, ReadsAFileWholeWhateverItsSize) {
    // Size 0 is here because an empty file must give an empty list of bytes, not a missing result.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{300001}}) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            // i * 7 alone repeats every 256 bytes, so a swapped or doubled block could go
            // unnoticed. Adding i / 256 shifts each block: byte 0 is 0, but byte 256 is 1792 + 1,
            // which is 1 after the cast.
            bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
        }
        const std::string path = Write("file" + std::to_string(size), bytes);
        const auto read = asset_file::Read(path);
        ASSERT_TRUE(read.has_value()) << size;
        EXPECT_EQ(*read, bytes) << size;
        EXPECT_TRUE(asset_file::Exists(path));
    }
}

TEST_F(AssetFileTest, AMissingFileOrAFolderIsNoAssetAndTheErrorSaysWhich) {
    // The folder needs its own case because some systems let a directory be opened like a file and
    // fail only on reading.
    for (const std::string& path : {dir_ + "/missing.json", dir_}) {
        std::string error;
        EXPECT_FALSE(asset_file::Read(path, &error).has_value()) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_FALSE(asset_file::Exists(path)) << path;
    }
}

TEST_F(AssetFileTest, ThePackageReadsByRelativeNameAndNamesWhatIsMissing) {
    fs::create_directories(dir_ + "/settings");
    Write("settings/a.json", {'{', '}'});
    TestEngine engine;
    Assets assets(*engine, dir_);
    EXPECT_EQ(assets.PathOf("settings/a.json"), dir_ + "/settings/a.json");
    EXPECT_TRUE(assets.Has("settings/a.json"));
    EXPECT_EQ(assets.ReadText("settings/a.json"), "{}");
    EXPECT_FALSE(assets.Has("settings/b.json"));
    try {
        assets.Read("settings/b.json");
        // Reached only if the read returns; without it, a call that does not throw would pass the
        // test.
        FAIL() << "a missing asset must throw";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("settings/b.json"), std::string::npos);
    }
}

// The package built into an Android app has no folder: its assets go by relative name.
TEST(AssetPackageTest, AnEmptyRootNamesAssetsByTheirRelativePath) {
    TestEngine engine;
    Assets assets(*engine, "");
    // No slash may be put before the name, or it would become an absolute path.
    EXPECT_EQ(assets.PathOf("scenes/list.json"), "scenes/list.json");
    EXPECT_EQ(engine->Options().streamingAssetsDir,
              TestEngine::SourceDir() + "/tests/data/core/streaming");
}

TEST(AssetPackageTest, TheBuiltInPackageKeepsItsStreamingAssetsInside) {
    EngineOptions options;  // an engine on the built-in package, as the Android app runs
    options.assetsDir = "";
    Engine builtIn(options);
    EXPECT_EQ(builtIn.Options().streamingAssetsDir, "streaming");
}

}  // namespace
