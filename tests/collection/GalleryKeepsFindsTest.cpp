/*
 * Checks that neither an earlier save file nor the finds in memory are lost when loading or saving
 * goes wrong. The tests put bytes at the save path and run LoadGallery and SaveGallery, then
 * compare the file, the collection and the logged warnings. A load leaves an unreadable file where
 * it is; the next save moves it to a side name and writes a new one. When a save fails, the finds
 * stay in memory, and a later load does not replace them until a save has worked.
 */
#include <sys/stat.h>

#include <algorithm>

#include "tests/collection/GalleryTestFixture.h"

using platform::RecordedEvent;
namespace atomic_file = platform::atomic_file;

namespace {

// The usual save with a byte flipped inside the dictionary's class name.
Bytes DamagedSave() {
    std::ifstream file(TestEngine::SourceDir() + "/tests/data/collection/nrbf/one_to_eight.gd",
                       std::ios::binary);
    Bytes bytes(std::istreambuf_iterator<char>(file), {});
    // at() throws if the file was not found or is too short, so a missing fixture cannot pass for
    // a damaged one.
    bytes.at(30) ^= 0xFF;
    return bytes;
}

class GalleryKeepsFindsTest : public GalleryTestBase {
protected:
    std::string AsidePath(int number = 1) const {
        // The first kept file has no number: the names run ".unreadable", ".unreadable-2",
        // ".unreadable-3".
        return SavePath() + ".unreadable" + (number > 1 ? "-" + std::to_string(number) : "");
    }
    // Returns nullopt for a file that cannot be opened, which differs from zero bytes. The "Empty"
    // case needs this: its kept file must exist and be empty.
    std::optional<Bytes> BytesAt(const std::string& path) const {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        return Bytes(std::istreambuf_iterator<char>(file), {});
    }
    // Looks for the part in warnings only, so the same text logged at another level does not
    // count.
    bool Warned(const std::string& part) {
        for (const RecordedEvent& event : engine->GetRecorder().OfKind("log")) {
            if (event.Text("level") == "warning" &&
                event.Text("text").find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

struct UnreadableFile {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique
    // in the list.
    std::string name;
    std::function<Bytes()> content;
    std::string reason;  // a part of the logged reason
};

class GalleryUnreadableFileTest : public GalleryKeepsFindsTest,
                                  public ::testing::WithParamInterface<UnreadableFile> {};

// The file of another run that this run cannot read is never written over: it is kept beside
// the new save under a name that says so, and the log says why.
TEST_P(GalleryUnreadableFileTest, IsMovedAsideBeforeTheFirstSaveAndTheReasonLogged) {
    const Bytes unreadable = GetParam().content();
    PutSaveFile(unreadable);
    Gallery::LoadGallery();
    EXPECT_TRUE(Warned("cannot be read"));
    EXPECT_TRUE(Warned(GetParam().reason));
    EXPECT_EQ(SavedBytes(), unreadable) << "a load leaves the file alone";

    AddAll({4, 4, 7});
    Gallery::SaveGallery();
    EXPECT_EQ(BytesAt(AsidePath()), unreadable);
    EXPECT_TRUE(Warned("kept as " + AsidePath()));
    ASSERT_TRUE(SavedPairs());
    EXPECT_EQ(SavedPairs(), Entries());

    // A readable save is replaced as usual; nothing more is moved aside.
    AddAll({4});
    Gallery::SaveGallery();
    EXPECT_EQ(SavedPairs(), Entries());
    // The first side name is already in use, so another move would show up under number 2.
    EXPECT_FALSE(std::filesystem::exists(AsidePath(2)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, GalleryUnreadableFileTest,
    ::testing::Values(UnreadableFile{"DamagedBytes", DamagedSave, "holds no collection"},
                      UnreadableFile{"AnotherFormat",
                                     [] {
                                         const std::string json = R"({"toys": {"1": 3}})";
                                         return Bytes(json.begin(), json.end());
                                     },
                                     "holds no collection"},
                      UnreadableFile{"Empty", [] { return Bytes{}; }, "holds no collection"}),
    [](const ::testing::TestParamInfo<UnreadableFile>& one) { return one.param.name; });

TEST_F(GalleryKeepsFindsTest, AFileWithoutReadPermissionIsMovedAsideToo) {
    const Bytes save = Fixture("one_to_eight");
    PutSaveFile(save);
    ::chmod(SavePath().c_str(), 0);
    // Some users, such as root, can open a file whatever its mode. The file would then be readable
    // and the case could not arise.
    if (std::ifstream(SavePath())) {
        GTEST_SKIP() << "this user reads files without permission";
    }
    Gallery::LoadGallery();
    EXPECT_TRUE(Warned("cannot be opened"));
    AddAll({1});
    Gallery::SaveGallery();
    ::chmod(AsidePath().c_str(), 0600);
    // BytesAt needs permission to open the kept file, hence the change of mode just before this
    // comparison.
    EXPECT_EQ(BytesAt(AsidePath()), save);
    EXPECT_EQ(SavedPairs(), Entries());
}

// No load runs here, so SaveGallery itself has to notice that the file in its way is unreadable.
TEST_F(GalleryKeepsFindsTest, EveryUnreadableFileKeepsItsOwnName) {
    PutSaveFile(DamagedSave());
    Gallery::SaveGallery();
    const Bytes second = {1, 2, 3};
    // Overwrites the good save just written, so the second save meets a new unreadable file while
    // the first side name is taken.
    PutSaveFile(second);
    Gallery::SaveGallery();
    EXPECT_EQ(BytesAt(AsidePath(1)), DamagedSave());
    EXPECT_EQ(BytesAt(AsidePath(2)), second);
    EXPECT_TRUE(SavedPairs());
}

// The reference reader stops at the message end; a file with bytes after it is a good save.
TEST_F(GalleryKeepsFindsTest, BytesAfterTheMessageEndDoNotMakeASaveUnreadable) {
    Bytes padded = Fixture("one_to_eight");
    padded.insert(padded.end(), 512, 0);
    PutSaveFile(padded);
    Gallery::LoadGallery();
    EXPECT_EQ(Entries(), FixturePairs("one_to_eight"));
    Gallery::SaveGallery();
    EXPECT_FALSE(std::filesystem::exists(AsidePath()));
}

// ---- a save that fails ----

TEST_F(GalleryKeepsFindsTest, AFailedSaveIsLoggedAndALoadKeepsTheFindsItCouldNotWrite) {
    AddAll({1, 2});
    Gallery::SaveGallery();
    AddAll({5, 5, 5});
    const Pairs found = Entries();
    // The hook stays set until it is replaced, so it has to be cleared before a save can work
    // again.
    atomic_file::SetFaultHookForTests([](atomic_file::Stage stage) {
        if (stage == atomic_file::Stage::Written) {
            throw std::runtime_error("no space left on device");
        }
    });
    Gallery::SaveGallery();
    EXPECT_TRUE(Warned("collection not saved"));
    EXPECT_TRUE(Warned("no space left on device"));

    // The shelf loads at its creation: the file's older counts must not win.
    Gallery::LoadGallery();
    // The file still has toy 5 at 0, filled in by the first save, while memory has 3; the 3 must
    // survive the load.
    EXPECT_EQ(Entries(), found);
    EXPECT_TRUE(Warned("holds finds that the last save could not write"));

    // The next save point writes them.
    atomic_file::SetFaultHookForTests(nullptr);
    Gallery::SaveGallery();
    EXPECT_EQ(SavedPairs(), found);
    // This find is unsaved too, but no save has failed since the last good one, so the load drops
    // it.
    AddAll({3});
    Gallery::LoadGallery();
    EXPECT_EQ(Entries(), found) << "after a save that worked, a load reads the file as before";
}

TEST_F(GalleryKeepsFindsTest, AFolderInTheFilesPlaceFailsTheSaveWithALogLine) {
    std::filesystem::create_directory(SavePath());
    AddAll({6});
    Gallery::SaveGallery();
    EXPECT_TRUE(Warned("collection not saved"));
    // Unlike an unreadable file, a folder is not moved aside; saving works again once it is gone.
    EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
    EXPECT_TRUE(Gallery::HasUnsavedChanges());

    std::filesystem::remove(SavePath());
    Gallery::SaveGallery();
    EXPECT_EQ(SavedPairs(), Entries());
}

}  // namespace
