#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/App.h"
#include "collection/DataFeed.h"
#include "collection/Gallery.h"
#include "egg/StaticValues.h"
#include "platform/storage/AtomicFile.h"
#include "shell/LoadImage.h"
#include "tests/support/TestEngine.h"

namespace atomic_file = platform::atomic_file;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Plays the game from its first scene with a script and returns the record.
std::string PlayRecorded(std::uint64_t seed, const std::string& folder, const std::string& name) {
    const std::string script = folder + "/script.txt";
    // Close the chest, open the front egg in four taps, tap the toy, turn the carousel.
    atomic_file::Write(script,
                       std::string("1.6 tap @ChestModule/ChestCanvas/ChestPanel_H/CloseButton\n"
                                   "2.0 tap 0 0\n2.4 tap 0 0\n2.8 tap 0 0\n3.2 tap 0 0\n"
                                   "4.0 tap 0 0.5\n8.0 tap 5 0\n9.0 key escape\n"));
    AppOptions options;
    options.headless = true;
    options.seconds = 10;
    options.scene = "gamescene";
    options.seed = seed;
    options.seedGiven = true;
    options.scriptFile = script;
    options.recordFile = folder + "/" + name + ".jsonl";
    // The same fresh data folder for both runs: its path is part of the record.
    options.dataDir = folder + "/data";
    std::filesystem::remove_all(options.dataDir);
    // The game's process-wide state starts afresh, as it does in a new process.
    StaticValues::ResetForTests();
    Gallery::ResetForTests();
    DataFeed::ResetForTests();
    LoadImage::ResetForTests();
    EXPECT_EQ(RunApp(options), 0);
    return ReadAll(options.recordFile);
}

TEST(DeterminismTest, TheSameSeedAndScriptGiveTheSameRecord) {
    const std::string folder = MakeTempDir("determinism");
    const std::string first = PlayRecorded(42, folder, "first");
    const std::string second = PlayRecorded(42, folder, "second");
    EXPECT_NE(first.find("\"kind\":\"scene\""), std::string::npos);
    EXPECT_NE(first.find("\"kind\":\"script\""), std::string::npos);
    EXPECT_NE(first.find("\"clip\":\"surprise_wow\""), std::string::npos);  // a toy came out
    EXPECT_EQ(first, second);
    std::filesystem::remove_all(folder);
}

}  // namespace
