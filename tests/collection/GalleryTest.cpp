/*
 * Follows toy counts from AddAll through saving, loading and the two sorted lists. Entries keep
 * the order in which toys were first found, and that order decides ties in the score list and is
 * written to the file. A save or a score list fills a collection of fewer than eight entries with
 * zero counts; the list by number does not. The last tests cover Suspend, which writes only when
 * there are changes and does not replace an earlier file this run has not tried to load.
 */
#include <limits>

#include "tests/collection/GalleryTestFixture.h"

namespace {

// The finds 3, 3, 1 after completion: found toys first, in order of first find, then the missing
// numbers up to 8 in ascending order with count 0.
const Pairs kThreeThenOne = {{3, 2}, {1, 1}, {2, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};

class GalleryTest : public GalleryTestBase {};

TEST_F(GalleryTest, SaveCompletesAShortCollectionAfterItsEntriesInOrder) {
    AddAll({3, 3, 1});
    EXPECT_EQ(Entries(), (Pairs{{3, 2}, {1, 1}}));
    Gallery::SaveGallery();
    // The 2 is the number of entries before completion, not the three finds or the eight entries
    // afterwards.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"2 inside SaveGallery method"});
    EXPECT_EQ(Entries(), kThreeThenOne);
    EXPECT_EQ(SavedPairs(), kThreeThenOne);
    EXPECT_EQ(SavedPaths(), std::vector<std::string>{SavePath()});
    // What the reference serialiser writes for the same collection, byte for byte.
    EXPECT_EQ(SavedBytes(), Fixture("insertion_order"));
}

TEST_F(GalleryTest, ScoreSortedListIsStableOverTheEntryOrder) {
    AddAll({3, 3, 1});
    EXPECT_EQ(Gallery::GetGallerySortedByScore(), kThreeThenOne);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"2"});
    EXPECT_EQ(Entries(), kThreeThenOne);  // completed in memory as well

    // Ties of a longer collection keep the order of first entry, not of toy number.
    Gallery::ResetForTests();
    // Counts are 3 for toy 8, 2 for toys 6 and 2, and 1 for the others. Toy 6 was found before toy
    // 2, so it stays ahead at the same score.
    AddAll({6, 2, 6, 4, 2, 7, 1, 3, 5, 8, 8, 8});
    EXPECT_EQ(Gallery::GetGallerySortedByScore(),
              (Pairs{{8, 3}, {6, 2}, {2, 2}, {4, 1}, {7, 1}, {1, 1}, {3, 1}, {5, 1}}));
}

TEST_F(GalleryTest, ReloadInAFreshRunKeepsTheEntryOrderAndSoTheTies) {
    AddAll({3, 3, 1});
    Gallery::SaveGallery();
    const auto before = Gallery::GetGallerySortedByScore();
    // Clears the collection in memory but leaves the file, which stands in for a new start of the
    // app.
    Gallery::ResetForTests();
    Gallery::LoadGallery();
    EXPECT_EQ(Entries(), kThreeThenOne);
    EXPECT_EQ(Gallery::GetGallerySortedByScore(), before);
}

TEST_F(GalleryTest, CollectionOfEightEntriesIsNotCompletedEvenWithGaps) {
    // Eight different toys, with 1 and 8 missing. Completion depends on the number of entries, not
    // on which numbers are present.
    AddAll({0, 2, 3, 4, 5, 6, 7, 9, 2});
    const Pairs eight = {{0, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {9, 1}};
    Gallery::SaveGallery();
    EXPECT_EQ(Gallery::GetGallerySortedByScore()->size(), 8u);
    EXPECT_EQ(Entries(), eight);
    EXPECT_EQ(SavedPairs(), eight);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(GalleryTest, LoadWithoutAFileKeepsTheCountsOfThisRun) {
    AddAll({4, 4});
    Gallery::LoadGallery();
    EXPECT_EQ(Entries(), (Pairs{{4, 2}}));
    EXPECT_TRUE(Gallery::HasUnsavedChanges());
}

TEST_F(GalleryTest, LoadWithAFileReplacesTheCollectionWhole) {
    AddAll({1});
    Gallery::SaveGallery();
    AddAll({1, 9});
    Gallery::LoadGallery();
    // Loading does not merge: the second find of toy 1 and the entry for toy 9 are both gone.
    EXPECT_EQ(Entries(), (Pairs{{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}));
    EXPECT_FALSE(Gallery::HasUnsavedChanges());
}

TEST_F(GalleryTest, IdSortedListNeitherCompletesNorLogs) {
    EXPECT_EQ(Gallery::GetGallerySortedByID(), Pairs{});
    EXPECT_TRUE(Entries().empty());
    AddAll({8, 0, 3, -7, 3});
    EXPECT_EQ(Gallery::GetGallerySortedByID(), (Pairs{{-7, 1}, {0, 1}, {3, 2}, {8, 1}}));
    // Sorting works on a copy, so the collection keeps its entry order.
    EXPECT_EQ(Entries(), (Pairs{{8, 1}, {0, 1}, {3, 2}, {-7, 1}}));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(GalleryTest, CountAtTheLargestValueStaysThere) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // Writing the count to a file reaches the limit without two billion calls. One more find must
    // not wrap round to a negative number.
    PutSaveFile(nrbf::WriteInt32Dictionary({{5, most}}));
    Gallery::LoadGallery();
    Gallery::AddtoGallery(5);
    EXPECT_EQ(Entries(), (Pairs{{5, most}}));
}

// ---- saving when the app quits or goes to the background ----

TEST_F(GalleryTest, SuspendSavesFindsMadeSinceTheLastSave) {
    AddAll({2});
    Gallery::SaveGallery();
    // Back to the menu without a save, then the app is closed.
    AddAll({5, 5});
    engine->Suspend();
    EXPECT_EQ(SavedPaths().size(), 2u);
    EXPECT_FALSE(Gallery::HasUnsavedChanges());
    Gallery::ResetForTests();
    Gallery::LoadGallery();
    // The first save had already filled in toy 5 with 0, so its two finds raise that entry in
    // place instead of adding it at the end.
    EXPECT_EQ(Entries(), (Pairs{{2, 1}, {1, 0}, {3, 0}, {4, 0}, {5, 2}, {6, 0}, {7, 0}, {8, 0}}));
}

TEST_F(GalleryTest, SuspendOfAFreshInstallWritesTheFirstSave) {
    // There is no file yet, but the load has been tried, and Suspend may then write.
    Gallery::LoadGallery();
    AddAll({7});
    engine->Suspend();
    EXPECT_EQ(SavedPairs(),
              (Pairs{{7, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {8, 0}}));
}

TEST_F(GalleryTest, SuspendWritesNothingWhenNothingChanged) {
    engine->Suspend();  // nothing found yet
    AddAll({1});
    Gallery::SaveGallery();
    engine->Suspend();  // saved already
    Gallery::LoadGallery();
    engine->Suspend();  // just loaded
    EXPECT_EQ(SavedPaths().size(), 1u);
}

TEST_F(GalleryTest, SuspendNeverReplacesASaveThisRunHasNotLoaded) {
    const Bytes earlier = Fixture("one_to_eight");
    PutSaveFile(earlier);
    AddAll({3});  // a run that started past the game scene, which loads the collection
    engine->Suspend();
    // The find of toy 3 stays unsaved here, because writing it would wipe out the earlier counts.
    EXPECT_EQ(SavedBytes(), earlier);
    EXPECT_TRUE(SavedPaths().empty());
}

TEST_F(GalleryTest, SuspendAfterARefusedLoadReplacesTheUnreadableFile) {
    PutSaveFile({0x00, 0x01});
    // A refused load still counts as a try, which is what sets this case apart from the one above.
    Gallery::LoadGallery();
    AddAll({3});
    engine->Suspend();  // as the way to the shelf would
    EXPECT_EQ(SavedPairs(),
              (Pairs{{3, 1}, {1, 0}, {2, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}));
}

TEST_F(GalleryTest, ScoreListCompletionCountsAsAChangeToSave) {
    Gallery::LoadGallery();
    // Nothing was found, yet the list fills the empty collection with eight zero entries, and that
    // alone is a change to save.
    ASSERT_TRUE(Gallery::GetGallerySortedByScore());
    EXPECT_TRUE(Gallery::HasUnsavedChanges());
    engine->Suspend();
    EXPECT_EQ(SavedPairs()->size(), 8u);
}

}  // namespace
