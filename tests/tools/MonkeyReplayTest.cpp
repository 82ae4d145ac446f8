#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Recorder.h"
#include "tests/support/TestEngine.h"
#include "tools/monkey/Monkey.h"

using platform::RecordedEvent;

namespace {

namespace fs = std::filesystem;

using Traces = std::map<std::uint64_t, std::vector<std::string>>;

// Short runs, so that a few of them play in seconds.
Monkey::Settings ShortRuns(const std::string& dataDir) {
    Monkey::Settings settings;
    settings.seed = 22;
    settings.runEvents = 250;
    settings.runSeconds = 6;
    settings.dataDir = dataDir;
    return settings;
}

// Plays with the settings and returns every recorded event, as JSON lines, by run number.
Traces Play(Monkey::Settings settings, Monkey::Totals* totals = nullptr) {
    Traces traces;
    settings.onEvent = [&traces](std::uint64_t run, const RecordedEvent& event) {
        traces[run].push_back(event.ToJson().dump());
    };
    const Monkey::Totals played = Monkey(settings).Play();
    EXPECT_EQ(played.violations, std::vector<std::string>{});
    if (totals) {
        *totals = played;
    }
    return traces;
}

void CopyFolder(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

TEST(MonkeyReplayTest, EachRunHasItsOwnSeed) {
    EXPECT_EQ(Monkey::RunSeed(7, 3), Monkey::RunSeed(7, 3));
    EXPECT_NE(Monkey::RunSeed(7, 3), Monkey::RunSeed(7, 4));
    EXPECT_NE(Monkey::RunSeed(7, 3), Monkey::RunSeed(8, 3));
    EXPECT_NE(Monkey::RunSeed(0, 1), Monkey::RunSeed(1, 0));
}

// A run of a long play, played alone from the folder the runs before it left, plays the same
// events again, and so does every further replay of it.
TEST(MonkeyReplayTest, ARunPlayedAloneFromItsFolderReplaysEventForEvent) {
    const std::string folder = MakeTempDir("monkey-replay");
    const std::string data = folder + "/data";

    Monkey::Settings whole = ShortRuns(data);
    whole.events = 3 * whole.runEvents;
    Monkey::Totals totals;
    const Traces played = Play(whole, &totals);
    ASSERT_GE(totals.runs, 3U);
    ASSERT_EQ(played.size(), totals.runs);

    // The same folder again, from empty: runs 1 and 2 alone, then run 3 from what they left.
    fs::remove_all(data);
    for (std::uint64_t run = 1; run <= 2; ++run) {
        Monkey::Settings one = ShortRuns(data);
        one.onlyRun = run;
        EXPECT_EQ(Play(one).at(run), played.at(run)) << "run " << run;
    }
    CopyFolder(data, folder + "/before-3");
    Monkey::Settings third = ShortRuns(data);
    third.onlyRun = 3;
    const std::vector<std::string> replay = Play(third).at(3);
    CopyFolder(folder + "/before-3", data);
    const std::vector<std::string> again = Play(third).at(3);

    EXPECT_EQ(replay, played.at(3));
    EXPECT_EQ(again, played.at(3));
    // The runs are not one and the same: each drew from its own stream.
    EXPECT_NE(played.at(2), played.at(3));
    const auto scenes = std::count_if(replay.begin(), replay.end(), [](const std::string& line) {
        return line.find("\"kind\":\"scene\"") != std::string::npos;
    });
    EXPECT_GT(scenes, 0);
    fs::remove_all(folder);
}

// A run that breaks a rule (here: the first scene's file is damaged, so the run ends on an error)
// keeps the folder it started from and names itself, its seed and how to replay it.
TEST(MonkeyReplayTest, ABrokenRunKeepsItsFolderAndSaysHowToReplayIt) {
    const std::string folder = MakeTempDir("monkey-broken");
    const std::string assets = folder + "/assets";
    fs::copy(std::string(SURPRISE_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
    fs::remove(assets + "/scenes/PreInitializingScene.json");
    std::ofstream(assets + "/scenes/PreInitializingScene.json") << "{\"objects\": [";
    const std::string data = folder + "/data";
    fs::create_directories(data);
    std::ofstream(data + "/left-by-earlier-runs") << "x";

    Monkey::Settings settings = ShortRuns(data);
    settings.assetsDir = assets;
    settings.onlyRun = 4;
    const Monkey::Totals totals = Monkey(settings).Play();

    ASSERT_FALSE(totals.violations.empty());
    EXPECT_EQ(totals.violations.front().rfind(
                  "run 4 (run seed " + std::to_string(Monkey::RunSeed(22, 4)) + ", scene ", 0),
              0U)
        << totals.violations.front();
    const std::string kept = Monkey::KeptFolder(data, 4);
    const std::string replay =
        "--seed 22 --run 4 --run-seconds 6 --data-dir (a copy of " + kept + ")";
    EXPECT_EQ(totals.replays, std::vector<std::string>{replay});
    // The copy holds what the run found, not what it wrote; no other copy is left.
    EXPECT_TRUE(fs::exists(kept + "/left-by-earlier-runs"));
    EXPECT_FALSE(fs::exists(kept + "/toysCount.gd"));
    EXPECT_FALSE(fs::exists(Monkey::BeforeRunFolder(data)));
    fs::remove_all(folder);
}

}  // namespace
