#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "gate/ParentalControlScript.h"
#include "tests/support/ButtonWalk.h"
#include "tests/support/TestEngine.h"

using platform::RecordedEvent;

namespace {

class LinkOutGateTest : public ::testing::TestWithParam<std::string> {
protected:
    LinkOutGateTest() { ParentalControlScript::answered = false; }
    ~LinkOutGateTest() override { ParentalControlScript::answered = false; }
};

// Every button of every scene, tapped in every state a child can reach without answering a
// parental gate: none opens an address or a store page or leaves for the host's pages.
TEST_P(LinkOutGateTest, NoButtonLeadsOutOfTheAppWithoutAGateInFront) {
    // A scene may have no buttons at all (the bonus game is played on the eggs).
    for (const ButtonTap& tap : WalkButtons(GetParam())) {
        for (const RecordedEvent& event : tap.events) {
            EXPECT_FALSE(IsLinkOut(event)) << tap.Describe() << " → " << event.ToJson().dump();
        }
    }
}

// Every scene of the app's scene list.
std::vector<std::string> ScenesOfTheApp() {
    std::ifstream file(TestEngine::SourceDir() + "/assets/scenes/list.json");
    return nlohmann::json::parse(file).at("scenes").get<std::vector<std::string>>();
}

INSTANTIATE_TEST_SUITE_P(Scenes, LinkOutGateTest, ::testing::ValuesIn(ScenesOfTheApp()));

TEST(LinkOutWalkTest, AParentWalkingTheLaunchSceneFindsEveryWayOut) {
    ParentalControlScript::answered = false;
    std::set<std::string> outs;
    for (const ButtonTap& tap : WalkButtons("PreInitializingScene", {.answerGates = true})) {
        for (const RecordedEvent& event : tap.events) {
            if (IsLinkOut(event)) {
                outs.insert(tap.button);
            }
        }
    }
    const std::string rows = "ParentsCorner/ParentsPanel/Viewport/Rows/";
    EXPECT_EQ(outs, (std::set<std::string>{rows + "MoreContent", rows + "MoreGames",
                                           rows + "PrivacyPolicy", rows + "RateThisApp"}));
    ParentalControlScript::answered = false;
}

}  // namespace
