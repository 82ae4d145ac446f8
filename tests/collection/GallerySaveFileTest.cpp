#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "tests/collection/GalleryTestFixture.h"

namespace atomic_file = platform::atomic_file;

namespace {

class GallerySaveFileTest : public GalleryTestBase {};

// ---- the reference serialiser's files ----

class GalleryFixtureTest : public GalleryTestBase,
                           public ::testing::WithParamInterface<std::string> {};

TEST_P(GalleryFixtureTest, LoadsToItsPairsAndSavesTheSameFile) {
    const Bytes theirs = Fixture(GetParam());
    const Pairs pairs = FixturePairs(GetParam());
    PutSaveFile(theirs);
    Gallery::LoadGallery();
    EXPECT_EQ(Entries(), pairs);
    EXPECT_EQ(SavedBytes(), theirs);  // loading leaves the file alone
    if (pairs.size() >= 8) {
        // Nothing to complete, so our file for their collection is their file.
        Gallery::SaveGallery();
        EXPECT_EQ(SavedBytes(), theirs);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, GalleryFixtureTest,
                         ::testing::Values("empty", "one_to_eight", "insertion_order",
                                           "extra_keys"));

TEST_F(GallerySaveFileTest, EmptyDictionaryFromTheReferenceIsEmptiedIntoTheCollection) {
    AddAll({4});
    PutSaveFile(Fixture("empty"));
    Gallery::LoadGallery();
    EXPECT_TRUE(Entries().empty());
}

// ---- damaged, hostile and unexpected files ----

// Fills the collection with counts of this run, to show that a failed load keeps them.
class GalleryDamagedFileTest : public GalleryTestBase {
protected:
    void SetUp() override {
        GalleryTestBase::SetUp();
        AddAll({6, 6, 2});
        before = Entries();
    }
    // Loads whatever lies at the save path; a refused file changes nothing at all.
    void ExpectRefused() {
        const auto fileBefore = SavedBytes();
        Gallery::LoadGallery();
        EXPECT_EQ(Entries(), before);
        EXPECT_TRUE(Gallery::HasUnsavedChanges());
        EXPECT_EQ(SavedBytes(), fileBefore);
        EXPECT_TRUE(SavedPaths().empty());
    }
    Pairs before;
};

struct DamagedFile {
    std::string name;
    std::function<Bytes(Bytes)> damage;  // applied to the usual save, one_to_eight.gd
};

class GalleryDamageTest : public GalleryDamagedFileTest,
                          public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(GalleryDamageTest, IsRefusedAndChangesNothing) {
    PutSaveFile(GetParam().damage(Fixture("one_to_eight")));
    ExpectRefused();
}

Bytes Flip(Bytes bytes, std::size_t at) {
    bytes.at(at) ^= 0xFF;
    return bytes;
}

Bytes Replace(Bytes bytes, const std::string& from, const std::string& to) {
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (it == bytes.end()) {
        throw std::invalid_argument("fixture lacks " + from);
    }
    std::copy(to.begin(), to.end(), it);
    return bytes;
}

// A conforming message whose root is a string, not a dictionary.
const Bytes kStringMessage = {0x00, 1, 0, 0,   0,   0xFF, 0xFF, 0xFF, 0xFF, 1,
                              0,    0, 0, 0,   0,   0,    0,    0x06, 1,    0,
                              0,    0, 5, 'h', 'e', 'l',  'l',  'o',  0x0B};

INSTANTIATE_TEST_SUITE_P(
    Files, GalleryDamageTest,
    ::testing::Values(
        DamagedFile{"EmptyFile", [](const Bytes&) { return Bytes{}; }},
        DamagedFile{"FlippedRecordType", [](Bytes b) { return Flip(std::move(b), 0); }},
        DamagedFile{"FlippedMessageEnd",
                    [](Bytes b) {
                        const std::size_t last = b.size() - 1;
                        return Flip(std::move(b), last);
                    }},
        DamagedFile{"FlippedNameLength", [](Bytes b) { return Flip(std::move(b), 22); }},
        DamagedFile{"AnotherRootType", [](const Bytes&) { return kStringMessage; }},
        DamagedFile{"DictionaryOfAnotherClass",
                    [](Bytes b) { return Replace(std::move(b), "Dictionary`2", "Dictionarx`2"); }},
        DamagedFile{"PairWithoutValue",
                    [](Bytes b) { return Replace(std::move(b), "value", "vague"); }}),
    [](const ::testing::TestParamInfo<DamagedFile>& one) { return one.param.name; });

TEST_F(GalleryDamagedFileTest, EveryTruncationIsRefused) {
    const Bytes whole = Fixture("one_to_eight");
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        PutSaveFile(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        ExpectRefused();
    }
}

TEST_F(GalleryDamagedFileTest, EveryFlippedByteIsRefusedOrReadAsPairs) {
    const Bytes whole = Fixture("one_to_eight");
    for (std::size_t at = 0; at < whole.size(); ++at) {
        SCOPED_TRACE(at);
        const Bytes damaged = Flip(whole, at);
        PutSaveFile(damaged);
        Gallery::LoadGallery();
        EXPECT_EQ(SavedBytes(), damaged);
        // A flip inside a number is still a well-formed message with other counts; anything
        // else must leave this run's collection as it was.
        if (Entries() != before) {
            EXPECT_EQ(nrbf::ReadInt32Dictionary(damaged), Entries());
            Gallery::ResetForTests();
            AddAll({6, 6, 2});
        }
    }
}

TEST_F(GalleryDamagedFileTest, FolderPipeAndHugeFileAtTheSavePathAreNotRead) {
    std::filesystem::create_directory(SavePath());
    ExpectRefused();
    EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
    std::filesystem::remove(SavePath());

    // Opening a pipe for reading would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0);
    ExpectRefused();
    EXPECT_TRUE(std::filesystem::is_fifo(SavePath()));
    std::filesystem::remove(SavePath());

    // Sparse, so it costs no disk; far larger than any save.
    PutSaveFile(Fixture("one_to_eight"));
    std::filesystem::resize_file(SavePath(), std::uintmax_t{4} << 30);
    Gallery::LoadGallery();
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(std::filesystem::file_size(SavePath()), std::uintmax_t{4} << 30);
}

// ---- a save cut short ----

class GalleryInterruptedSaveTest : public GalleryTestBase,
                                   public ::testing::WithParamInterface<atomic_file::Stage> {};

TEST_P(GalleryInterruptedSaveTest, LeavesThePreviousFileLoadable) {
    AddAll({1, 1});
    Gallery::SaveGallery();
    const auto previous = SavedBytes();
    ASSERT_TRUE(previous);

    AddAll({1, 4});
    const Pairs unsaved = Entries();
    const atomic_file::Stage stage = GetParam();
    atomic_file::SetFaultHookForTests([stage](atomic_file::Stage reached) {
        if (reached == stage) {
            throw std::runtime_error("power lost");
        }
    });
    Gallery::SaveGallery();
    atomic_file::SetFaultHookForTests(nullptr);

    EXPECT_EQ(SavedBytes(), previous);
    EXPECT_EQ(SavedPaths().size(), 1u);
    EXPECT_EQ(Entries(), unsaved);
    EXPECT_TRUE(Gallery::HasUnsavedChanges());
    // No half-written file is left beside the save.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine.DataDir())) {
        files += entry.path().filename().string().starts_with("toysCount") ? 1 : 0;
    }
    EXPECT_EQ(files, 1u);

    // The unsaved finds go out with the next save that works.
    engine->Suspend();
    EXPECT_EQ(SavedPairs(), unsaved);
}

INSTANTIATE_TEST_SUITE_P(Stages, GalleryInterruptedSaveTest,
                         ::testing::Values(atomic_file::Stage::Opened, atomic_file::Stage::Written,
                                           atomic_file::Stage::Flushed));

TEST_F(GallerySaveFileTest, SaveIntoAMissingFolderFailsSilentlyAndKeepsTheCollection) {
    std::filesystem::remove_all(engine.DataDir());
    AddAll({2});
    Gallery::SaveGallery();
    EXPECT_EQ(Entries().size(), 8u);
    EXPECT_TRUE(Gallery::HasUnsavedChanges());
    EXPECT_TRUE(SavedPaths().empty());
    std::filesystem::create_directories(engine.DataDir());
}

}  // namespace
