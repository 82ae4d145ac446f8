#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/ScriptPlayer.h"

namespace {

TEST(AppOptionsTest, ReadsEveryOption) {
    const AppOptions options = ParseAppOptions(
        {"--headless",   "--seconds", "5",         "--seed",     "9",      "--record",
         "out.jsonl",    "--script",  "s.txt",     "--data-dir", "/tmp/d", "--scene",
         "gamescene",    "--window",  "1920x1080", "--platform", "editor", "--keep-log",
         "--screenshot", "shot.png",  "--at",      "2.5"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(*options.seconds, 5);
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.recordFile, "out.jsonl");
    EXPECT_EQ(options.scriptFile, "s.txt");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.scene, "gamescene");
    EXPECT_EQ(options.windowWidth, 1920);
    EXPECT_EQ(options.windowHeight, 1080);
    EXPECT_EQ(options.platform, RuntimePlatform::WindowsEditor);
    EXPECT_TRUE(options.keepLog);
    EXPECT_EQ(options.screenshotFile, "shot.png");
    EXPECT_EQ(options.screenshotAt, 2.5);
}

TEST(AppOptionsTest, AJavaHostPlaysAsOnAndroidUnlessAPlatformIsGiven) {
    const AppOptions java = ParseAppOptions(
        {"--host", "java", "--host-setting", "answer=fail", "--host-setting", "channel=MI"});
    EXPECT_EQ(java.host, HostKind::Java);
    EXPECT_EQ(java.platform, RuntimePlatform::Android);
    EXPECT_EQ(java.hostSettings, (std::vector<std::string>{"answer=fail", "channel=MI"}));
    EXPECT_EQ(ParseAppOptions({"--platform", "editor", "--host", "java"}).platform,
              RuntimePlatform::WindowsEditor);
    EXPECT_EQ(ParseAppOptions({}).host, HostKind::None);
    EXPECT_EQ(ParseAppOptions({}).platform, RuntimePlatform::Desktop);
}

TEST(AppOptionsTest, RejectsWhatItCannotUse) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--seconds"},
                                                 {"--seconds", "soon"},
                                                 {"--window", "big"},
                                                 {"--platform", "toaster"},
                                                 {"--frobnicate"},
                                                 {"--seed", "-1"},
                                                 {"--host", "python"},
                                                 {"--host-setting", "answer"},
                                                 {"--host-setting", "a=1,b=2"}}) {
        EXPECT_THROW(ParseAppOptions(args), std::invalid_argument) << args[0];
    }
}

TEST(ScriptPlayerTest, ParsesStepsInTimeOrder) {
    const auto steps = ScriptPlayer::Parse(
        "# a comment\n\n2.0 key escape\n0.5 tap @Eggs/Egg1\n1 tap 1.5 -2\n"
        "3 touch began 0 640 360\n4 screenshot a.png\n5 quit\n",
        "test");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].action, "tap");
    EXPECT_EQ(steps[0].target, "Eggs/Egg1");
    EXPECT_EQ(steps[1].point, (Vec2{1.5f, -2}));
    EXPECT_EQ(steps[2].key, Key::Escape);
    EXPECT_EQ(steps[3].phase, TouchPhase::Began);
    EXPECT_EQ(steps[3].point, (Vec2{640, 360}));
    EXPECT_EQ(steps[4].file, "a.png");
    EXPECT_EQ(steps[5].action, "quit");
}

TEST(ScriptPlayerTest, NamesTheLineAtFault) {
    for (const char* text :
         {"soon tap 1 2", "1 dance", "1 tap 1", "1 key enter", "1 touch wiggled 0 1 2"}) {
        try {
            ScriptPlayer::Parse(std::string("# ok\n") + text, "s.txt");
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()).rfind("s.txt:2:", 0), 0u) << error.what();
        }
    }
}

}  // namespace
