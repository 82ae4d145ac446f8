#include <gtest/gtest.h>

#include <fstream>

#include "app/App.h"
#include "collection/DataFeed.h"
#include "collection/Gallery.h"
#include "egg/StaticValues.h"
#include "tests/support/TestEngine.h"

using platform::Engine;
using platform::RecordedEvent;

namespace {

// A run of the game keeps no record in memory: with --record every event goes to the file,
// without it nowhere (a long run once held tens of megabytes of events nobody read).
TEST(RecorderMemoryTest, ARunOfTheGameHoldsNoEventsItDoesNotWrite) {
    const std::string folder = MakeTempDir("recorder-memory");
    for (const bool recorded : {false, true}) {
        SCOPED_TRACE(recorded);
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
        DataFeed::ResetForTests();
        AppOptions options;
        options.headless = true;
        options.seconds = 3;
        options.dataDir = folder + "/data";
        options.scene = "gamescene";
        if (recorded) {
            options.recordFile = folder + "/run.jsonl";
        }
        std::size_t heard = 0;
        std::size_t kept = 1;
        AppHooks hooks;
        hooks.started = [&](Engine& engine) {
            engine.GetRecorder().AddListener([&](const RecordedEvent&) { ++heard; });
        };
        hooks.finished = [&](Engine& engine) { kept = engine.GetRecorder().Events().size(); };
        EXPECT_EQ(RunApp(options, hooks), 0);
        EXPECT_EQ(kept, 0u);
        EXPECT_GT(heard, 0u);
        if (recorded) {
            std::ifstream file(options.recordFile);
            std::size_t lines = 0;
            for (std::string line; std::getline(file, line);) {
                ++lines;
            }
            EXPECT_GE(lines, heard);
        }
    }
    StaticValues::ResetForTests();
    Gallery::ResetForTests();
    DataFeed::ResetForTests();
    std::filesystem::remove_all(folder);
}

}  // namespace
