#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/core/SceneBuilder.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

using platform::RecordedEvent;
using platform::SceneBuilder;

namespace {

// Every scene of the game's scene list loads with every reference and asset it names, and
// runs a few frames without an error in the log: a broken scene file fails here, not in a
// child's game. A host plays the phone's part, so the desktop's by-design "no host" errors
// do not hide real ones.
class AllScenesLoadTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AllScenesLoadTest, LoadsAndRunsWithoutErrors) {
    TestEngine engine(TestEngineOptions{.assets = "assets"});
    FakeJavaHost& host = engine->AddSystem<FakeJavaHost>(*engine);
    host.SetPlatformName("VIVO");
    host.SetBoolField("EnableAD", true);
    // As the app starts: the first scene, then the one under test.
    engine->LoadSceneNow(engine->SceneList().front());
    engine->LoadSceneNow(GetParam());
    engine->RunFrames(10);
    for (const RecordedEvent& line : engine->GetRecorder().OfKind("log")) {
        EXPECT_NE(line.Text("level"), "error") << GetParam() << ": " << line.Text("text");
    }
}

std::vector<std::string> GameScenes() {
    const auto list = SceneBuilder::ReadJsonFile(
        TestEngine::SourceDir() + "/assets/scenes/list.json", "scenes/list.json");
    std::vector<std::string> names;
    for (const auto& name : list.at("scenes")) {
        names.push_back(name.get<std::string>());
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(GameScenes, AllScenesLoadTest, ::testing::ValuesIn(GameScenes()),
                         [](const auto& scene) { return scene.param; });

// The first scene of the list that places a template, if any: a placed template may name the
// objects of its scene (the eggs name the game's controller).
std::optional<std::string> SceneThatPlaces(const std::string& name) {
    std::function<bool(const nlohmann::json&)> places = [&](const nlohmann::json& node) {
        if (node.is_object() && node.value("template", "") == name) {
            return true;
        }
        if (node.is_structured()) {
            return std::any_of(node.begin(), node.end(), places);
        }
        return false;
    };
    for (const std::string& scene : GameScenes()) {
        const std::string label = "scenes/" + scene + ".json";
        if (places(
                SceneBuilder::ReadJsonFile(TestEngine::SourceDir() + "/assets/" + label, label))) {
            return scene;
        }
    }
    return std::nullopt;
}

// Every template builds on its own: in the launch scene, or in the scene that places it.
TEST(AllTemplatesLoadTest, EveryTemplateBuilds) {
    const auto folder = TestEngine::SourceDir() + "/assets/templates";
    if (!std::filesystem::exists(folder)) {
        GTEST_SKIP() << "no templates yet";
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        TestEngine engine(TestEngineOptions{.assets = "assets"});
        engine->LoadSceneNow(engine->SceneList().front());
        if (const auto scene = SceneThatPlaces(name)) {
            engine->LoadSceneNow(*scene);
        }
        EXPECT_NO_THROW(engine->Template(name)) << name;
    }
}

}  // namespace
