#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "gate/ParentalControlScript.h"
#include "tests/support/ButtonWalk.h"
#include "tests/support/TestEngine.h"

using platform::RecordedEvent;

namespace {

class EveryTapHeardTest : public ::testing::TestWithParam<std::string> {
protected:
    EveryTapHeardTest() { ParentalControlScript::answered = false; }
    ~EveryTapHeardTest() override { ParentalControlScript::answered = false; }
};

// A clip started by the tap; while a parent has switched the sound off it is recorded as
// muted instead.
bool Heard(const ButtonTap& tap) {
    for (const RecordedEvent& event : tap.events) {
        if (event.kind == "sound" || event.kind == "sound_muted") {
            return true;
        }
    }
    return false;
}

// Every button of every scene, in every state a parent's taps lead to (the gates answered, so
// the parents' corner is walked too), answers its tap with a sound.
TEST_P(EveryTapHeardTest, EveryButtonOfTheSceneIsHeard) {
    for (const ButtonTap& tap : WalkButtons(GetParam(), {.answerGates = true})) {
        EXPECT_TRUE(Heard(tap)) << tap.Describe() << " made no sound";
    }
}

std::vector<std::string> ScenesOfTheApp() {
    std::ifstream file(TestEngine::SourceDir() + "/assets/scenes/list.json");
    return nlohmann::json::parse(file).at("scenes").get<std::vector<std::string>>();
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryTapHeardTest, ::testing::ValuesIn(ScenesOfTheApp()));

}  // namespace
