#include "tests/scenes/RevealFixture.h"
#include "tests/scenes/ShelfFixture.h"

using platform::SceneObject;
using platform::SpriteDrawer;
using platform::Tweens;

namespace {

// A child plays the game scene, opens the shelf from the pause panel, goes back, finds a toy
// and looks at the shelf again.
class ShelfVisitTest : public RevealTest {
protected:
    void SetUp() override { StartPlaying(); }

    // Opens the shelf from the pause panel and lets it have its first frame.
    void OpenShelfFromThePausePanel() {
        TapElement("GameCanvas/PauseButton");
        TapElement("GameCanvas/PausePanel/ShelfButton");
        ASSERT_EQ(game->ActiveSceneName(), "shelfscene");
        game.Frame();
    }
    // Plays the front egg open and waits until the toy has flown to the shelf and the carousel
    // is idle again; returns the bag index found.
    int FindAToy() {
        const std::vector<std::int32_t> before = BagCounts();
        OpenFrontEgg();
        RunTo(Now() + 6);
        const std::vector<std::int32_t> after = BagCounts();
        for (std::size_t index = 0; index < after.size(); ++index) {
            if (after[index] != before[index]) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }
    // The slot and page that show a bag index.
    static int SlotOf(int bagIndex) { return bagIndex % (ToyBag::GetToyMaxCount() / 2); }
    static int PageOf(int bagIndex) { return bagIndex / (ToyBag::GetToyMaxCount() / 2); }

    ShelfView shelf{game};
};

TEST_F(ShelfVisitTest, AToyFoundInTheGameIsInColourWithItsCountOnTheNextVisit) {
    OpenShelfFromThePausePanel();
    for (int page = 0; page < 2; ++page) {
        if (page == 1) {
            shelf.Ctl().ScrollDown();
        }
        for (int i = 0; i < 4; ++i) {
            shelf.ExpectSlot(i, i + 4 * page, false);
            EXPECT_EQ(shelf.Count(i), "0");
        }
    }

    shelf.ClickElement("Canvas/BackButton");
    ASSERT_EQ(game->ActiveSceneName(), "gamescene");
    game.Frame();
    created = game->Time().time;
    StartPlaying();
    const int found = FindAToy();
    ASSERT_GE(found, 0);
    ASSERT_EQ(ToyBag::GetToygetCount(found), 1);

    game.ClearRecord();
    OpenShelfFromThePausePanel();
    if (PageOf(found) == 1) {
        shelf.Ctl().ScrollDown();
    }
    shelf.ExpectSlot(SlotOf(found), found, true);
    EXPECT_EQ(shelf.Count(SlotOf(found)), "1");

    // And the found toy opens and dances.
    shelf.ClickSlot(SlotOf(found));
    shelf.RunFor(1.6);
    ASSERT_EQ(shelf.Copies().size(), 1u);
    SceneObject& copy = *shelf.Copies()[0];
    EXPECT_EQ(copy.Get<SpriteDrawer>()->GetSprite(), ToyBag::GetToySprite(found));
    shelf.ClickWorld(copy.Position());
    EXPECT_GT(Tweens(copy).CountOn(copy), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
