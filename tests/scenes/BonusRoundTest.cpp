#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "tests/scenes/BonusSceneFixture.h"
#include "tests/scenes/RevealFixture.h"
#include "tests/scenes/ShelfFixture.h"

using platform::SceneObject;

namespace {

using Counts = std::map<std::int32_t, std::int32_t>;

Counts NonZero(const Gallery::SortedList& pairs) {
    Counts counts;
    for (const auto& [toy, count] : pairs) {
        if (count != 0) {
            counts[toy] = count;
        }
    }
    return counts;
}

class BonusRoundTest : public RevealTest {};

// A whole round with a finger: the play time runs out in the game scene, the next toy leads to
// the bonus game, the child catches eggs there, and the shelf opens. Every toy of the round is
// in the bag, in the collection and in the save file the shelf visit leaves, also once the
// shelf has read the collection back from that file.
TEST_F(BonusRoundTest, EveryToyOfTheRoundReachesTheShelfAndTheSaveFile) {
    StartPlaying();
    RunTo(Ctl().playTime + 0.5);
    ASSERT_TRUE(Ctl().bonusQualified);
    SceneObject& front = Role(1);
    const double tap = OpenFrontEgg();
    const int gameToy = ShownToy(front);
    ASSERT_GE(gameToy, 0);
    std::vector<std::int32_t> bag = BagCounts();
    Counts expected{{gameToy + 1, 1}};

    RunTo(tap + 4.3 + kFrame);
    ASSERT_EQ(game->ActiveSceneName(), "bonusscene");
    const double bonusStart = Now();
    int caught = 0;
    while (game->ActiveSceneName() == "bonusscene" && Now() < bonusStart + 40) {
        FallingEgg* egg = ReachableFallingEgg(*game);
        if (!egg) {
            game.Frame();
            continue;
        }
        SceneObject& object = egg->Object();
        TapWorld(object.Position());
        ASSERT_TRUE(egg->Opened());
        const int toy = ShownToy(object);
        ASSERT_GE(toy, 0);
        ++bag[static_cast<std::size_t>(toy)];
        ++expected[toy + 1];
        ++caught;
        RunTo(Now() + 0.7);
    }
    ASSERT_EQ(game->ActiveSceneName(), "shelfscene");
    EXPECT_GE(caught, 10) << "a child tapping every 0.7 s catches many eggs";
    EXPECT_EQ(BagCounts(), bag);
    EXPECT_EQ(NonZero(Gallery::Collection().Entries()), expected);

    // The shelf's visit: it reads the collection back from the save file.
    RunTo(Now() + 1);
    Gallery::LoadGallery();
    EXPECT_EQ(NonZero(Gallery::Collection().Entries()), expected);
    EXPECT_EQ(BagCounts(), bag);
    const auto saved = SavedCollection();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(NonZero(*saved), expected);
    EXPECT_EQ(std::accumulate(bag.begin(), bag.end(), 0), caught + 1);

    // What the child sees there: every toy of the round in colour with its count.
    ShelfView shelf(game);
    for (int page = 0; page < 2; ++page) {
        if (page == 1) {
            shelf.Ctl().ScrollDown();
        }
        for (int slot = 0; slot < 4; ++slot) {
            const int index = slot + 4 * page;
            shelf.ExpectSlot(slot, index, bag[static_cast<std::size_t>(index)] != 0);
            EXPECT_EQ(shelf.Count(slot), std::to_string(bag[static_cast<std::size_t>(index)]));
        }
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
