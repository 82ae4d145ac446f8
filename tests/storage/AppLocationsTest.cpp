/*
 * Checks where the game finds its asset package and which folders it picks for saves and caches on
 * a desktop. The package tests go from the bare list of candidate folders, through a choice made
 * on a real temporary tree, to the running test binary itself. The desktop tests pass both
 * environment values as arguments, so they need no change to the process environment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/storage/AppLocations.h"
#include "tests/support/TestEngine.h"

namespace app_locations = platform::app_locations;

namespace {

namespace fs = std::filesystem;

// The least that these tests count as a package is a folder holding scenes/list.json. The stream
// is a temporary, so the file is closed and complete when the statement ends.
void MakePackage(const fs::path& folder) {
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "list.json") << R"({"scenes": ["A"]})";
}

// The trailing slash must not count as an empty last part: the parent of /opt/game/bin/ is still
// /opt/game, which puts the second candidate under /opt/game/share.
TEST(AppLocationsTest, APackageIsLookedForBesideTheBinaryThenInTheInstalledDataFolder) {
    EXPECT_EQ(app_locations::AssetPackageCandidates("/opt/game/bin/"),
              (std::vector<std::string>{"/opt/game/bin/assets", "/opt/game/share/surprise-eggs"}));
}

TEST(AppLocationsTest, TheFirstCandidateWithAScenesListIsThePackage) {
    const fs::path prefix = MakeTempDir("app-locations");
    const fs::path bin = prefix / "bin";
    fs::create_directories(bin);
    EXPECT_FALSE(app_locations::FindAssetPackageBeside(bin.string()).has_value());

    MakePackage(prefix / "share" / "surprise-eggs");
    EXPECT_EQ(app_locations::FindAssetPackageBeside(bin.string() + "/"),
              (prefix / "share" / "surprise-eggs").string());

    fs::create_directories(bin / "assets");  // a folder of that name without scenes: passed over
    EXPECT_EQ(app_locations::FindAssetPackageBeside(bin.string()),
              (prefix / "share" / "surprise-eggs").string());

    MakePackage(bin / "assets");  // an unpacked game beside its binary comes first
    EXPECT_EQ(app_locations::FindAssetPackageBeside(bin.string()), (bin / "assets").string());
    fs::remove_all(prefix);
}

TEST(AppLocationsTest, TheBuiltBinaryFindsThePackageOfItsBuildTree) {
    const auto found = app_locations::FindAssetPackage();
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(fs::exists(fs::path(*found) / "scenes" / "list.json")) << *found;
    // Canonical paths resolve links and dots, so two spellings of one folder compare equal.
    EXPECT_EQ(fs::canonical(*found), fs::canonical(TestEngine::SourceDir() + "/assets"));
}

// The saves stay where earlier versions of the game kept them.
TEST(AppLocationsTest, TheDesktopDataFolderFollowsXdgThenHome) {
    // A null pointer stands for an unset variable and "" for one set to nothing; both fall through
    // to the next choice.
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    for (const Case& c :
         {Case{"/x/data", "/home/a", "/x/data/surprise-eggs"},
          Case{"", "/home/a", "/home/a/.local/share/surprise-eggs"},
          Case{nullptr, "/home/a", "/home/a/.local/share/surprise-eggs"},
          Case{nullptr, "", ".surprise-eggs"}, Case{nullptr, nullptr, ".surprise-eggs"}}) {
        // Streaming a null char pointer is undefined, hence the substitute text.
        EXPECT_EQ(app_locations::DesktopDataFolder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(AppLocationsTest, TheDesktopCacheFolderFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // With neither variable set, the cache gets another name than the data folder, so the two
    // never merge in the working folder.
    for (const Case& c : {Case{"/x/cache", "/home/a", "/x/cache/surprise-eggs"},
                          Case{"", "/home/a", "/home/a/.cache/surprise-eggs"},
                          Case{nullptr, "/home/a", "/home/a/.cache/surprise-eggs"},
                          Case{nullptr, nullptr, ".surprise-eggs-cache"}}) {
        EXPECT_EQ(app_locations::DesktopCacheFolder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
