/*
 * Checks the clean-up of temporary files when an engine starts on a data folder. The folder is
 * filled with leftovers, near misses and a directory before the engine is created, since the start
 * itself does the removing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TestEngine.h"

namespace {

void Touch(const std::string& path) {
    std::ofstream(path) << "x";
}

// A kill during a save leaves "NAME.tmp-XXXXXX" beside the file; the next start removes those
// and nothing else.
TEST(StaleTemporaryFilesTest, OnlyOurLeftoversGoAtStart) {
    const std::string folder = MakeTempDir("stale-tmp");
    const std::vector<std::string> stale = {"toysCount.gd.tmp-a1B2c3",
                                            "preferences.json.tmp-Zz9Yy8"};
    // Each name misses the pattern in one way: no suffix, another suffix, one character after the
    // dash, seven instead of six, or nothing before ".tmp-".
    const std::vector<std::string> kept = {"toysCount.gd", "toysCount.gd.unreadable", "notes.tmp-1",
                                           "toysCount.gd.tmp-abcdefg", ".tmp-abcdef"};
    for (const auto& name : stale) {
        Touch(folder + "/" + name);
    }
    for (const auto& name : kept) {
        Touch(folder + "/" + name);
    }
    // The name fits the pattern, but a directory must stay.
    std::filesystem::create_directory(folder + "/photos.tmp-qwerty");
    {
        // The engine ends with this block, so the checks after it cover its shutdown too.
        TestEngine engine(TestEngineOptions{.dataDir = folder});
        const auto lines = engine->GetRecorder().Texts("log", "text");
        for (const auto& name : stale) {
            EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
            EXPECT_NE(
                std::find(lines.begin(), lines.end(), "removed the stale temporary file " + name),
                lines.end());
        }
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/photos.tmp-qwerty"));
    std::filesystem::remove_all(folder);
}

}  // namespace
