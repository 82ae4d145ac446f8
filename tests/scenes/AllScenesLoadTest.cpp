#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/SceneBuilder.h"
#include "platform/java/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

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

TEST(AllTemplatesLoadTest, EveryTemplateBuilds) {
    TestEngine engine(TestEngineOptions{.assets = "assets"});
    engine->LoadSceneNow(engine->SceneList().front());
    const auto folder = TestEngine::SourceDir() + "/assets/templates";
    if (!std::filesystem::exists(folder)) {
        GTEST_SKIP() << "no templates yet";
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        EXPECT_NO_THROW(engine->Template(name)) << name;
    }
}

}  // namespace
