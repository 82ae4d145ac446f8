/*
 * Checks the stored preferences and the file layer under them. A store writes its file during each
 * change, so a second store opened on the same path plays the next run of the game and sees only
 * what reached the disk. A fault hook breaks writes at chosen stages, and the recorder collects
 * log lines and preference events for the tests to search. The last tests read files in the
 * background through a routine, whose result arrives at a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Recorder.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Folders.h"
#include "platform/storage/Preferences.h"
#include "tests/support/TestEngine.h"

using platform::BehaviourOf;
using platform::Folders;
using platform::Log;
using platform::LogLevel;
using platform::Preferences;
using platform::Recorder;
using platform::Routine;
using platform::Until;
namespace atomic_file = platform::atomic_file;

namespace {

// A file that cannot be read gives the same empty string as an empty file.
std::string ReadText(const std::string& path) {
    auto bytes = atomic_file::Read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class PreferencesTest : public ::testing::Test {
protected:
    // Quiet must still let lines through to the function given to the log, as the tests look for
    // them in the recorder.
    void SetUp() override { log.SetQuiet(true); }
    // This runs even after a failed ASSERT, so a fault hook cannot outlast its test and break the
    // writes of later ones.
    void TearDown() override {
        atomic_file::SetFaultHookForTests(nullptr);
        std::filesystem::remove_all(folder);
    }
    // The order of these members matters: the path is built from the folder, and the recorder is
    // ready before the log that writes to it.
    std::string folder = MakeTempDir("prefs");
    std::string path = folder + "/preferences.json";
    Recorder recorder;
    Log log{[this](LogLevel, std::string_view text) {
        recorder.Record("log", {{"text", std::string(text)}});
    }};
};

TEST_F(PreferencesTest, KeepsNumbersAcrossRunsAndDeletesAll) {
    {
        Preferences store(path, log, recorder);
        EXPECT_EQ(store.GetInt("missing"), 0);
        EXPECT_EQ(store.GetInt("missing", 7), 7);
        store.SetInt("HasBeenShowChestPanel", 1);
        store.SetInt("other", -4);
    }
    Preferences again(path, log, recorder);
    EXPECT_EQ(again.GetInt("HasBeenShowChestPanel"), 1);
    EXPECT_EQ(again.GetInt("other"), -4);
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("other"));
    // A new store is opened while the old one is alive, so the deletion must already be in the
    // file.
    EXPECT_FALSE(Preferences(path, log, recorder).HasKey("HasBeenShowChestPanel"));
    // The two SetInt calls and the DeleteAll make three; reading values records nothing.
    EXPECT_EQ(recorder.OfKind("pref").size(), 3u);
}

TEST_F(PreferencesTest, AnInterruptedWriteLeavesTheOldFileIntact) {
    Preferences store(path, log, recorder);
    store.SetInt("unlocked", 1);
    const std::string before = ReadText(path);
    for (auto stage :
         {atomic_file::Stage::Opened, atomic_file::Stage::Written, atomic_file::Stage::Flushed}) {
        // Throwing from the hook stops the write at one stage. The test does not catch the
        // exception, so SetInt must deal with it itself.
        atomic_file::SetFaultHookForTests([stage](atomic_file::Stage at) {
            if (at == stage) {
                throw std::runtime_error("power cut");
            }
        });
        store.SetInt("unlocked", 2);
        EXPECT_EQ(ReadText(path), before);
    }
    atomic_file::SetFaultHookForTests(nullptr);
    EXPECT_EQ(Preferences(path, log, recorder).GetInt("unlocked"), 1);
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
    }
    // The one file is preferences.json, after three broken writes.
    EXPECT_EQ(files, 1);
}

TEST_F(PreferencesTest, ADamagedFileIsIgnoredLoggedAndKeptUntilTheNextWrite) {
    {
        std::ofstream damaged(path);
        damaged << "{\"values\": {\"a\": 1";
    }
    Preferences store(path, log, recorder);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(ReadText(path), "{\"values\": {\"a\": 1");
    // ASSERT, not EXPECT, because the next line takes the first element.
    ASSERT_EQ(recorder.OfKind("log").size(), 1u);
    EXPECT_NE(recorder.OfKind("log")[0].Text("text").find("damaged"), std::string::npos);
    store.SetInt("b", 2);
    EXPECT_EQ(Preferences(path, log, recorder).GetInt("b"), 2);
}

// A wrong entry costs only itself: the readable entries stay, and the next write keeps the bad
// entry and the file's other members as they were.
TEST_F(PreferencesTest, OneBadEntryKeepsEveryOtherEntryAndIsWrittenBack) {
    {
        std::ofstream file(path);
        // Three entries are bad in different ways: "label" is text, 3000000000 is above
        // 2147483647, the largest 32-bit signed integer, and 0.5 is not whole.
        file << R"({"format": 2, "values": {"unlock_family_wrappers": 1, "label": "x",)"
             << R"( "huge": 3000000000, "half": 0.5, "HasBeenShowChestPanel": 1}})";
    }
    Preferences store(path, log, recorder);
    EXPECT_EQ(store.GetInt("unlock_family_wrappers"), 1);
    EXPECT_EQ(store.GetInt("HasBeenShowChestPanel"), 1);
    for (const char* bad : {"label", "huge", "half"}) {
        EXPECT_FALSE(store.HasKey(bad)) << bad;
        const auto lines = recorder.Texts("log", "text");
        // The quotes around the key make sure the line names that very entry, not a longer word
        // containing it.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(std::string("'") + bad + "'") != std::string::npos;
        })) << bad;
    }
    store.SetInt("unlock_family_characters", 1);
    // Setting a bad key replaces its entry, while "label" and "huge", left alone, must come back
    // unchanged.
    store.SetInt("half", 3);

    Preferences again(path, log, recorder);
    EXPECT_EQ(again.GetInt("unlock_family_wrappers"), 1);
    EXPECT_EQ(again.GetInt("unlock_family_characters"), 1);
    EXPECT_EQ(again.GetInt("half"), 3);
    const auto written = nlohmann::json::parse(ReadText(path));
    EXPECT_EQ(written["format"], 2);
    EXPECT_EQ(written["values"]["label"], "x");
    EXPECT_EQ(written["values"]["huge"], 3000000000u);
}

// Reads a file through the engine and notes what came back.
class Reader : public BehaviourOf<Reader> {
public:
    static constexpr const char* kTypeName = "Reader";
    std::string text;
    std::int64_t doneAtFrame = -1;
    // The path is taken by value because a coroutine keeps its own copy of such a parameter; a
    // reference could dangle once the routine is suspended. An error message goes into the same
    // text field as the content, so a test can check either outcome there.
    Routine Read(std::string path) {
        auto read = Folders::ReadLocalFile(path);
        const std::function<bool()> done = [read] { return read->Done(); };
        co_await Until(done);
        text = read->Ok() ? std::string(read->Bytes().begin(), read->Bytes().end()) : read->Error();
        doneAtFrame = GetEngine().Time().frameCount;
    }
};

TEST(AtomicFileTest, ReadingSomethingThatIsNoFileGivesNothing) {
    const std::string folder = MakeTempDir("atomic-read");
    EXPECT_FALSE(atomic_file::Read(folder).has_value());
    EXPECT_FALSE(atomic_file::Read(folder + "/missing").has_value());
    std::filesystem::remove_all(folder);
}

TEST(FoldersTest, ReadsOffTheMainThreadAndHandsOverAtAFrame) {
    TestEngine engine;
    const std::string file = engine.DataDir() + "/hello.txt";
    ASSERT_TRUE(atomic_file::Write(file, std::string("你好")));
    auto& reader = engine->CreateObject("R").Add<Reader>();
    reader.StartRoutine(reader.Read(file));
    // However soon the background read ends, nothing may show before a frame has run.
    EXPECT_TRUE(reader.text.empty());
    engine->RunFrames(2);
    EXPECT_EQ(reader.text, "你好");
    EXPECT_EQ(reader.doneAtFrame, 1);  // handed over at the start of frame 1, resumed in it
    auto& missing = engine->CreateObject("M").Add<Reader>();
    missing.StartRoutine(missing.Read(engine.DataDir() + "/nothing.png"));
    engine->RunFrames(2);
    EXPECT_NE(missing.text.find("nothing.png"), std::string::npos);
    EXPECT_EQ(Folders::PersistentData(), engine.DataDir());
    EXPECT_TRUE(Folders::CreateFolder(engine.DataDir() + "/a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(engine.DataDir() + "/a/b/c"));
    // The separator is added only where the folder does not end in one.
    EXPECT_EQ(Folders::Combine("dir", "x.png"), "dir/x.png");
    EXPECT_EQ(Folders::Combine("dir/", "x.png"), "dir/x.png");
}

}  // namespace
