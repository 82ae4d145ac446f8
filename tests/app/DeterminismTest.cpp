#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/App.h"
#include "platform/storage/AtomicFile.h"
#include "tests/support/TestEngine.h"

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
    atomic_file::Write(script, std::string("0.5 tap 0 0\n1.0 tap @Background\n1.5 key escape\n"
                                           "2.0 key escape\n2.5 tap 3 -2\n"));
    AppOptions options;
    options.headless = true;
    options.seconds = 6;
    options.seed = seed;
    options.seedGiven = true;
    options.scriptFile = script;
    options.recordFile = folder + "/" + name + ".jsonl";
    options.dataDir = folder + "/data-" + name;
    EXPECT_EQ(RunApp(options), 0);
    return ReadAll(options.recordFile);
}

TEST(DeterminismTest, TheSameSeedAndScriptGiveTheSameRecord) {
    const std::string folder = MakeTempDir("determinism");
    const std::string first = PlayRecorded(42, folder, "first");
    const std::string second = PlayRecorded(42, folder, "second");
    EXPECT_NE(first.find("\"kind\":\"scene\""), std::string::npos);
    EXPECT_NE(first.find("\"kind\":\"script\""), std::string::npos);
    EXPECT_EQ(first, second);
    std::filesystem::remove_all(folder);
}

}  // namespace
