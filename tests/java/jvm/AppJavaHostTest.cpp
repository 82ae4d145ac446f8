#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/AppOptions.h"
#include "platform/storage/AtomicFile.h"
#include "tests/java/jvm/TestJvm.h"
#include "tests/support/TestEngine.h"

namespace atomic_file = platform::atomic_file;

namespace {

// The events of a record of the given kind.
std::vector<nlohmann::json> Events(const std::string& path, const std::string& kind) {
    std::vector<nlohmann::json> events;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event.value("kind", "") == kind) {
            events.push_back(std::move(event));
        }
    }
    return events;
}

// `surprise-eggs --host java`, headless: the chest's video and a reward-unlock button, both
// answered by the desktop host from its own thread. Headless frames run far faster than real
// time, so an answer that comes late (here 50 ms, as on a busy machine) would arrive many frames
// after its request and miss the script's next tap; after every frame the test waits for the
// host's network to have made its calls, so each answer arrives in the next frame.
TEST(AppJavaHostTest, TheGameWithTheJavaHostPlaysTheChestAndARewardedUnlock) {
    const std::string folder = MakeTempDir("java-host");
    const std::string chest = "@ChestModule/ChestCanvas/ChestPanel_H/";
    std::string script;
    for (int tap = 0; tap < 14; ++tap) {
        script += std::to_string(2.0 + 0.1 * tap) + " tap " + chest + "TapArea\n";
    }
    script += "7.0 tap " + chest +
              "TipRewardPanel/OkButton\n"
              "8.0 tap @GameCanvas/FamilyButtons/CharactersButton/Lock\n"
              "9.0 tap @AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes\n";
    atomic_file::Write(folder + "/script.txt", script);

    test_jvm::Vm();  // started first, so the app's run has the JNI checker on
    const AppOptions options = ParseAppOptions(
        {"--headless", "--host", "java", "--host-setting", "answerDelayMs=50", "--scene",
         "gamescene", "--seconds", "10", "--script", folder + "/script.txt", "--record",
         folder + "/record.jsonl", "--data-dir", folder + "/data"});
    bool networkLate = false;
    const auto awaitNetwork = [&](platform::Engine&) {
        networkLate = networkLate || !test_jvm::AwaitHostNetwork();
    };
    ASSERT_EQ(RunApp(options, {.started = awaitNetwork, .afterFrame = awaitNetwork}), 0);
    EXPECT_FALSE(networkLate) << "the desktop host's network did not answer in 30 s";

    const std::string record = folder + "/record.jsonl";
    std::vector<std::string> rewardRequests;
    for (const nlohmann::json& call : Events(record, "host")) {
        if (call["method"] == "ADShowReward") {
            rewardRequests.push_back(call["arg"]);
        }
    }
    EXPECT_EQ(rewardRequests, (std::vector<std::string>{"宝箱激励", "Reward"}));
    const std::string journal = test_jvm::Journal();
    EXPECT_NE(journal.find("ADShowReward(宝箱激励)\nADShowReward(Reward)"), std::string::npos)
        << journal;
    // Both answers came back: the chest's reward opened the first locked family, the video of
    // the button the second.
    std::vector<std::string> unlocked;
    for (const nlohmann::json& write : Events(record, "pref")) {
        if (write["value"] == 1 && write["key"].get<std::string>().rfind("FamilyLock_", 0) == 0) {
            unlocked.push_back(write["key"]);
        }
    }
    EXPECT_EQ(unlocked, (std::vector<std::string>{"FamilyLock_wrappers", "FamilyLock_characters"}));
    EXPECT_EQ(test_jvm::VmMessages(), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
