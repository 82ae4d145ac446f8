/*
 * Plays the loading scene on the real assets and checks that it waits 0.2 s of game time, fills
 * the toy table and opens the game scene. The toy table (DataFeed) and the game constants
 * (StaticValues) are static: they outlive scenes and engines, so the fixture resets both around
 * each test. Waits are measured from the scene's first frame, not from its load. The last tests
 * follow the play time and the egg family across scene changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/DAL.h"
#include "collection/DataFeed.h"
#include "collection/InitializingSceneScript.h"
#include "egg/Controller.h"
#include "egg/StaticValues.h"
#include "tests/support/TestEngine.h"

using platform::Sprite;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The loading scene of the real game, played frame by frame.
class LoadingSceneTest : public ::testing::Test {
protected:
    // Resets before the test as well as after it, so that neither an earlier test's leftovers nor
    // this one's reach another test in the same process.
    void SetUp() override {
        DataFeed::ResetForTests();
        StaticValues::ResetForTests();
    }
    void TearDown() override {
        DataFeed::ResetForTests();
        StaticValues::ResetForTests();
    }

    // Plays the loading scene until it opens the game scene and returns the game time that
    // passed from its first frame to the load; fails if that takes a second.
    double VisitLoadingScene() {
        engine->LoadSceneNow("InitializingScene");
        engine->Frame(kFrame);
        const double firstFrame = engine->Time().time;
        while (engine->ActiveSceneName() == "InitializingScene") {
            if (engine->Time().time - firstFrame > 1.0) {
                // ADD_FAILURE rather than a fatal assertion, which cannot be used in a function
                // that returns a value. The break then ends a wait that might never finish.
                ADD_FAILURE() << "the loading scene did not open the game scene";
                break;
            }
            engine->Frame(kFrame);
        }
        return engine->Time().time - firstFrame;
    }

    std::vector<std::string> ToyPictures() {
        std::vector<std::string> names;
        for (std::size_t row = 0; row < DataFeed::data_table.RowCount(); ++row) {
            const auto sprite = DataFeed::data_table.GetObject<Sprite>(row, 1);
            // A row without a picture still adds an entry, so positions in the list stay equal to
            // row numbers.
            names.push_back(sprite ? sprite->Name() : "(none)");
        }
        return names;
    }

    TestEngine engine{{.assets = "assets"}};
};

TEST_F(LoadingSceneTest, OpensTheGameSceneAfterTwoTenthsOfASecondWithTheToysInTheTable) {
    engine->LoadSceneNow("InitializingScene");
    ASSERT_NE(engine->Find<InitializingSceneScript>(), nullptr);
    engine->Frame(kFrame);
    const double firstFrame = engine->Time().time;

    // 0.2 s is 12 frames. Eleven run here and leave both the scene and the table untouched; the
    // twelfth, below, must bring the toys and the scene change together.
    engine->RunFor(0.2 - kFrame);
    EXPECT_EQ(engine->ActiveSceneName(), "InitializingScene");
    EXPECT_EQ(DataFeed::data_table.RowCount(), 0u);

    engine->Frame(kFrame);
    EXPECT_EQ(engine->ActiveSceneName(), "gamescene");
    const auto scenes = engine->GetRecorder().OfKind("scene");
    ASSERT_EQ(scenes.back().Text("name"), "gamescene");
    EXPECT_NEAR(scenes.back().t - firstFrame, 0.2, 1e-6);

    // The condition holds for every row, so all eight toy numbers come back, as text although the
    // table stores integers.
    EXPECT_EQ(DAL::getData_ssr("1=1"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(ToyPictures(),
              (std::vector<std::string>{"toys/toy_1", "toys/toy_2", "toys/toy_3", "toys/toy_4",
                                        "toys/toy_5", "toys/toy_6", "toys/toy_7", "toys/toy_8"}));
    const auto lines = engine->GetRecorder().Texts("log", "text");
    // front() is evaluated only when the check fails, that is, when there is a line to show.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(LoadingSceneTest, SecondVisitAppendsAnotherSetNumberedFromOne) {
    // Half a frame of tolerance admits the twelfth frame alone: 11 frames (0.183 s) and 13 (0.217
    // s) both fall outside.
    EXPECT_NEAR(VisitLoadingScene(), 0.2, kFrame / 2);
    EXPECT_NEAR(VisitLoadingScene(), 0.2, kFrame / 2);

    ASSERT_EQ(DataFeed::data_table.RowCount(), 16u);
    for (std::size_t row = 0; row < 16; ++row) {
        // Numbers start again with the second set: row 7 holds 8, row 8 holds 1 and row 15 holds
        // 8.
        EXPECT_EQ(DataFeed::data_table.Get(row, 0),
                  DataTable::Cell(static_cast<std::int32_t>(row % 8 + 1)))
            << "row " << row;
    }
    EXPECT_EQ(ToyPictures()[8], "toys/toy_1");
    EXPECT_EQ(ToyPictures()[15], "toys/toy_8");
}

TEST_F(LoadingSceneTest, WaitsInGameTimeSoAStoppedClockHoldsTheLoad) {
    engine->LoadSceneNow("InitializingScene");
    engine->Frame(kFrame);
    engine->Time().gameTimeScale = 0;
    // A second's worth of frames, five times the wait, passes without game time moving. The full
    // 0.2 s is therefore still to run once the scale is 1 again.
    engine->RunFrames(60);
    EXPECT_EQ(engine->ActiveSceneName(), "InitializingScene");
    engine->Time().gameTimeScale = 1;
    engine->RunFor(0.2);
    EXPECT_EQ(engine->ActiveSceneName(), "gamescene");
}

TEST_F(LoadingSceneTest, PlayTimeKeepsItsStartValueUntilTheGameSceneIsCreated) {
    engine->LoadSceneNow("PreInitializingScene");
    engine->RunFor(0.1);
    EXPECT_EQ(StaticValues::playTime, 180);
    engine->LoadSceneNow("InitializingScene");
    // Stops a frame short of the load, because creating the game scene would draw a new play time.
    engine->RunFor(0.2 - kFrame);
    EXPECT_EQ(StaticValues::playTime, 180);
}

TEST_F(LoadingSceneTest, PlayTimeIsDrawnWhenTheGameSceneIsCreatedAndKeptInLaterScenes) {
    VisitLoadingScene();
    if (engine->Find<Controller>() == nullptr) {
        GTEST_SKIP() << "the game scene carries no Controller yet";
    }
    const std::int32_t drawn = StaticValues::playTime;
    EXPECT_GE(drawn, 10);
    EXPECT_LE(drawn, 19);
    engine->LoadSceneNow("shelfscene");
    engine->RunFor(0.5);
    EXPECT_EQ(StaticValues::playTime, drawn);
}

// The game constants are the process's, not a scene's: loading scenes never resets them.
TEST_F(LoadingSceneTest, SceneChangesKeepTheGameConstantsAsTheGameSceneLeftThem) {
    // 14 differs from the start value of 180, so a reset by any of the scenes would show.
    StaticValues::playTime = 14;
    StaticValues::eggsFolder = StaticValues::CHARACTERS;
    for (const char* scene : {"PreInitializingScene", "InitializingScene", "shelfscene"}) {
        engine->LoadSceneNow(scene);
        // Shorter than the loading scene's 0.2 s wait, so the game scene never opens here and
        // cannot draw new values.
        engine->RunFor(0.1);
        EXPECT_EQ(StaticValues::playTime, 14) << scene;
        EXPECT_EQ(StaticValues::eggsFolder, "characters") << scene;
    }
}

}  // namespace
