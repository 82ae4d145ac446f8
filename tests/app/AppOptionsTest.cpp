/*
 * Checks the two text parsers the application starts from: command-line options and the timed
 * script that plays input. ParseAppOptions turns a list of words into AppOptions and throws
 * std::invalid_argument on words it cannot use, with a message that names the option or the value.
 * ScriptPlayer::Parse turns lines into steps sorted by time and reports errors as file and line.
 * The tests give the words or text directly, so no application is started.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/ScriptPlayer.h"

using platform::Key;
using platform::RuntimePlatform;
using platform::TouchPhase;
using platform::Vec2;

namespace {

// Switches such as --headless and --keep-log take no value, so the word after them must be read as
// the next option. One window value fills two fields.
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

// The Java host brings Android as its default platform, while a platform given by hand wins.
TEST(AppOptionsTest, AJavaHostPlaysAsOnAndroidUnlessAPlatformIsGiven) {
    const AppOptions java = ParseAppOptions(
        {"--host", "java", "--host-setting", "answer=fail", "--host-setting", "channel=MI"});
    EXPECT_EQ(java.host, HostKind::Java);
    EXPECT_EQ(java.platform, RuntimePlatform::Android);
    EXPECT_EQ(java.hostSettings, (std::vector<std::string>{"answer=fail", "channel=MI"}));
    // Here --platform comes before --host, so the host's default must not overwrite a choice
    // already made.
    EXPECT_EQ(ParseAppOptions({"--platform", "editor", "--host", "java"}).platform,
              RuntimePlatform::WindowsEditor);
    EXPECT_EQ(ParseAppOptions({}).host, HostKind::None);
    EXPECT_EQ(ParseAppOptions({}).platform, RuntimePlatform::Desktop);
}

TEST(AppOptionsTest, RejectsWhatItCannotUse) {
    // The first list spells out its type because the loop deduces the element type from it; the
    // bare braces after it carry none. The cases range from a missing value to two settings packed
    // into one word, as --host-setting takes one pair at a time.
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

// Every number must be whole text, finite and in range, and the error names the value.
TEST(AppOptionsTest, ChecksEveryNumberAndNamesTheValue) {
    struct Case {
        std::vector<std::string> args;
        // A piece of text the error message must contain: the option, the rule or the rejected
        // value.
        const char* named;
    };
    // Some rows pass a simple number parse and must still fail. 1e-300 is finite and above zero
    // but too small for a frame step. The window text is cut at its first x, so 1280x720x5 leaves
    // 720x5 as the height. A seed of twenty nines is above the largest 64-bit value,
    // 18446744073709551615.
    const std::vector<Case> cases = {
        {{"--seconds", "nan"}, "--seconds must be a finite number"},
        {{"--seconds", "inf"}, "got 'inf'"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "0.5xyz"}, "got '0.5xyz'"},
        {{"--frame-step", "nan"}, "--frame-step"},
        {{"--frame-step", "1e-300"}, "got '1e-300'"},
        {{"--frame-step", "0"}, "--frame-step"},
        {{"--at", "nan"}, "--at"},
        {{"--window", "20000x20000"}, "--window width must be a whole number from 64 to 8192"},
        {{"--window", "1280x20000"}, "--window height"},
        {{"--window", "1280.5x720"}, "got '1280.5'"},
        {{"--window", "1280x720x5"}, "got '720x5'"},
        {{"--seed", "1e30"}, "--seed must be a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"--data-dir", ""}, "--data-dir needs a value, got ''"},
        {{"--record", ""}, "--record"},
        {{"--screenshot", ""}, "--screenshot"},
    };
    for (const Case& c : cases) {
        try {
            ParseAppOptions(c.args);
            // Reached only when the parser accepted the value, as a throw skips it.
            ADD_FAILURE() << c.args[0] << " " << c.args[1] << " was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

// Counterpart to the rejected values: the limits themselves are allowed. The seed is 2^64 - 1,
// which a double cannot hold exactly, so it has to be read as an integer to come back unchanged.
TEST(AppOptionsTest, TakesTheEdgesOfEachRange) {
    const AppOptions options =
        ParseAppOptions({"--seconds", "0", "--frame-step", "1", "--window", "8192x64", "--seed",
                         "18446744073709551615", "--at", "1e7"});
    EXPECT_EQ(*options.seconds, 0);
    EXPECT_EQ(options.frameStep, 1);
    EXPECT_EQ(options.windowWidth, 8192);
    EXPECT_EQ(options.windowHeight, 64);
    EXPECT_EQ(options.seed, 18446744073709551615u);
    EXPECT_EQ(options.screenshotAt, 1e7);
}

// Repeated single values overwrite one another, while --host-setting appends and keeps the order
// given.
TEST(AppOptionsTest, AValueGivenTwiceTakesTheLastAndHostSettingsAddUp) {
    const AppOptions options =
        ParseAppOptions({"--seconds", "1", "--seconds", "2", "--platform", "editor", "--platform",
                         "iphone", "--host-setting", "a=1", "--host-setting", "b=2"});
    EXPECT_EQ(*options.seconds, 2);
    EXPECT_EQ(options.platform, RuntimePlatform::IPhone);
    EXPECT_EQ(options.hostSettings, (std::vector<std::string>{"a=1", "b=2"}));
    EXPECT_EQ(ParseAppOptions({"--lang", "en"}).language, "en");
    EXPECT_THROW(ParseAppOptions({"--lang", "fr"}), std::invalid_argument);
    // A word that belongs to no option is an error and is not skipped.
    EXPECT_THROW(ParseAppOptions({"stray"}), std::invalid_argument);
}

// Help is asked for with -h or --help, and the usage names every option with what it takes.
TEST(AppOptionsTest, HelpNamesEveryOption) {
    EXPECT_TRUE(ParseAppOptions({"--help"}).help);
    // Help is recognised after other options too, in its short form as well.
    EXPECT_TRUE(ParseAppOptions({"--headless", "-h"}).help);
    EXPECT_FALSE(ParseAppOptions({"--headless"}).help);
    const std::string usage = AppUsage();
    // Each entry is looked up as written, placeholder included, so the usage must keep one space
    // between an option and what it takes. The placeholder also tells --host KIND apart from
    // --host-setting K=V.
    for (const char* option :
         {"--headless", "--seconds N", "--seed N", "--record FILE", "--script FILE",
          "--data-dir DIR", "--scene NAME", "--window WxH", "--platform KIND", "--lang LANG",
          "--keep-log", "--screenshot FILE", "--at T", "--frame-step S", "--assets DIR",
          "--host KIND", "--host-setting K=V", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option << " in\n" << usage;
    }
    for (const char* choice : {"desktop", "editor", "android", "iphone", "java", "zh", "en"}) {
        EXPECT_NE(usage.find(choice), std::string::npos) << choice;
    }
}

// The comment and the blank line give no step, so eight lines yield six. The first three are
// written as 2.0, 0.5 and 1 and must come back as 0.5, 1 and 2.
TEST(ScriptPlayerTest, ParsesStepsInTimeOrder) {
    const auto steps = ScriptPlayer::Parse(
        "# a comment\n\n2.0 key escape\n0.5 tap @Eggs/Egg1\n1 tap 1.5 -2\n"
        "3 touch began 0 640 360\n4 screenshot a.png\n5 quit\n",
        "test");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].action, "tap");
    // The @ marks an object path and is not part of the target; a tap without it takes two
    // coordinates, as in the next step.
    EXPECT_EQ(steps[0].target, "Eggs/Egg1");
    EXPECT_EQ(steps[1].point, (Vec2{1.5f, -2}));
    EXPECT_EQ(steps[2].key, Key::Escape);
    EXPECT_EQ(steps[3].phase, TouchPhase::Began);
    EXPECT_EQ(steps[3].point, (Vec2{640, 360}));
    EXPECT_EQ(steps[4].file, "a.png");
    EXPECT_EQ(steps[5].action, "quit");
}

// Covers bad times, unknown words, missing arguments and numbers out of range. 1e40 is finite as a
// double but exceeds the largest float, about 3.4e38, and a finger number must be whole and not
// negative.
TEST(ScriptPlayerTest, NamesTheLineAtFault) {
    for (const char* text :
         {"soon tap 1 2", "1 dance", "1 tap 1", "1 key enter", "1 touch wiggled 0 1 2",
          // A time of nan sorts nowhere and is never reached: every later step would wait.
          "nan tap 1 2", "inf quit", "-1 quit", "0.5xyz quit", "1 tap nan 2", "1 tap 1 1e40",
          "1 touch began 1.5 1 2", "1 touch began -1 1 2"}) {
        try {
            ScriptPlayer::Parse(std::string("# ok\n") + text, "s.txt");
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& error) {
            // rfind with position 0 can match only at the start, so the message must begin with
            // the file and line.
            EXPECT_EQ(std::string(error.what()).rfind("s.txt:2:", 0), 0u) << error.what();
        }
    }
}

}  // namespace
