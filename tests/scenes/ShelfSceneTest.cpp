/*
 * Plays the shelf scene as a child would and checks pages, the opened toy, its showcase motions,
 * closing, leaving and touch input. Apart from the test of opening itself, each test starts with
 * OpenShelf, whose list of bag indices decides which slots are found. Input is queued and takes
 * effect when a frame runs, so tweens, bursts and sounds are checked after a set number of frames.
 * Ads and sounds add up in the record until ClearRecord, so a test clears it just before the
 * action it wants to measure.
 */
#include <algorithm>
#include <cmath>

#include "egg/ResourceBank.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "tests/scenes/ShelfFixture.h"

using platform::Button;
using platform::Camera;
using platform::Input;
using platform::RuntimePlatform;
using platform::SceneObject;
using platform::SoundPlayer;
using platform::SpriteDrawer;
using platform::SpriteRef;
using platform::TouchPhase;
using platform::Tweens;
using platform::UiRect;
using platform::Vec2;
using platform::Vec3;

namespace {

using Strings = std::vector<std::string>;

// Points compare within a hundredth of a world unit.
void ExpectNearPoint(Vec3 actual, Vec3 expected, std::size_t which) {
    // The streamed number is a label for the failure message, telling which of several compared
    // points was off.
    EXPECT_NEAR(actual.x, expected.x, 0.01) << which;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << which;
    EXPECT_NEAR(actual.z, expected.z, 0.01) << which;
}

// ---- pages ----------------------------------------------------------------------------------

// Page 0 holds bag indices 0 to 3 and page 1 indices 4 to 7, each found toy in colour and
// tappable, the others black; a page change asks for a native ad, a press that changes
// nothing does not.
TEST_F(ShelfSceneTest, TwoPagesOfFourWithTheirLabelsAndAnAdOnlyOnARealChange) {
    // Index 1 is found twice, giving the count of 2 checked below. Index 5 is slot 1 of page 1 (5
    // - 4), so slot 1 is the coloured one on both pages.
    OpenShelf({1, 1, 5});
    EXPECT_EQ(shelf.PageLabel(), "0/1");
    for (int i = 0; i < 4; ++i) {
        shelf.ExpectSlot(i, i, i == 1);
    }
    EXPECT_EQ(shelf.Count(1), "2");
    EXPECT_EQ(shelf.Count(0), "0");

    struct Step {
        const char* operation;
        int page;
        // A running total since OpenShelf cleared the record, not the ads of this step alone.
        int adsSoFar;
    };
    // Each press is repeated at the end of its range: the second ScrollDown stays on page 1 with 1
    // ad, the second ScrollUp on page 0 with 2.
    const Step steps[] = {
        {"ScrollDown", 1, 1}, {"ScrollDown", 1, 1}, {"ScrollUp", 0, 2}, {"ScrollUp", 0, 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.operation);
        shelf.Ctl().Call(step.operation);
        EXPECT_EQ(shelf.Ctl().currentIndex, step.page);
        EXPECT_EQ(shelf.PageLabel(), std::to_string(step.page) + "/1");
        for (int i = 0; i < 4; ++i) {
            shelf.ExpectSlot(i, i + 4 * step.page, i == 1);
        }
        EXPECT_EQ(shelf.NativeAds(), step.adsSoFar);
    }
}

TEST_F(ShelfSceneTest, ThePageButtonsClickTurnPagesWithTheirSound) {
    // Bag index 6 lies on page 1 in slot 2 (6 - 4), so it can be seen after one turn.
    OpenShelf({6});
    shelf.ClickElement("Canvas/NavButtons/NextButton");
    shelf.ExpectSlot(2, 6, true);
    EXPECT_EQ(shelf.PageLabel(), "1/1");
    shelf.ClickElement("Canvas/NavButtons/PrevButton");
    EXPECT_EQ(shelf.PageLabel(), "0/1");
    EXPECT_EQ(shelf.Sounds(),
              (Strings{"button_click@ShelfController", "button_click@ShelfController"}));
    EXPECT_EQ(shelf.NativeAds(), 2);
    EXPECT_TRUE(shelf.Copies().empty()) << "a button press is not a tap on the toys behind it";
}

TEST_F(ShelfSceneTest, OpeningShowsTheInterstitialLineABankBackgroundAndCompletesTheCollection) {
    // The scene is loaded by hand because OpenShelf clears the record after the first frame, which
    // would drop what was recorded while opening.
    game.Frame();
    game->LoadScene("shelfscene");
    game.Frame();
    game.Frame();
    EXPECT_TRUE(game.Logged("INTERSTITIAL DISPLAYED"));
    const auto& backgrounds = game->GetAssets().Get<ResourceBank>("ResourceBank")->backGrounds;
    const SpriteRef shown = game.Find("Background").Get<SpriteDrawer>()->GetSprite();
    // Which background is shown is left open; it just has to be one from the bank.
    EXPECT_NE(std::find(backgrounds.begin(), backgrounds.end(), shown), backgrounds.end());
    // The fixture reset the gallery and this test counts no finds, so the eight entries (two pages
    // of four) do not depend on toys having been found.
    EXPECT_EQ(Gallery::Collection().Entries().size(), 8u) << "every toy number has its entry";
    EXPECT_EQ(game.TimeScale(), 1.0f);
    EXPECT_TRUE(shelf.Errors().empty());
}

// ---- showing a toy --------------------------------------------------------------------------

// A press that lands on an interface element belongs to it, even over a found toy.
TEST_F(ShelfSceneTest, APressOnAButtonOverAToyIsTheButtonsOnly) {
    OpenShelf({0});
    SceneObject& cover = game->CreateObject("Cover", &game.Find("Canvas"));
    // Stretched on both axes with no extra size, the cover spans the canvas and so lies over slot
    // 0.
    cover.Add<UiRect>().SetStretch(true, true);
    cover.Get<UiRect>()->SetSize({0, 0});
    int clicks = 0;
    cover.Add<Button>().AddClickHandler([&] { ++clicks; });
    shelf.ClickSlot(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(shelf.Copies().empty());

    // The same click with the cover hidden opens the toy, which proves that the cover was what
    // held it back before.
    cover.Hide();
    shelf.ClickSlot(0);
    EXPECT_EQ(shelf.Copies().size(), 1u);
}

TEST_F(ShelfSceneTest, AQuickClickWithinOneFrameStillOpensTheToy) {
    OpenShelf({3});
    const Vec2 screen = Camera::Main(*game)->WorldToScreen(shelf.Slot(3).Position());
    Input& input = *game->System<Input>();
    // Press and release are both queued before the one frame, unlike ClickSlot, which gives each
    // its own frame. Code that looked just at whether the pointer is still down would miss this
    // click.
    input.QueuePointer(true, screen);
    input.QueuePointer(false, screen);
    game.Frame();
    EXPECT_EQ(shelf.Copies().size(), 1u);
}

TEST_F(ShelfSceneTest, ANeverFoundToyIgnoresTaps) {
    OpenShelf({2});
    shelf.ClickSlot(0);
    // Half a second leaves time for a delayed opening or sound to show up.
    shelf.RunFor(0.5);
    EXPECT_TRUE(shelf.Copies().empty());
    EXPECT_TRUE(shelf.Sounds().empty());
    EXPECT_FALSE(shelf.Ctl().showingToy);
}

TEST_F(ShelfSceneTest, AFoundToyComesToTheMiddleAsABigCopyWithNineSparklesOneAFrame) {
    OpenShelf({2});
    const Vec3 slotPosition = shelf.Slot(2).Position();
    Input& input = *game->System<Input>();
    // Just the press is queued, so the toy must open without waiting for the release. ClickSlot
    // would also run a second frame and shift the burst counts below.
    input.QueuePointer(true, Camera::Main(*game)->WorldToScreen(slotPosition));
    game.Frame();

    ASSERT_EQ(shelf.Copies().size(), 1u);
    SceneObject& copy = *shelf.Copies()[0];
    EXPECT_NE(copy.Name().find("Clone"), std::string::npos);
    EXPECT_EQ(copy.Parent(), nullptr) << "the copy stands at the top level, not on the shelf";
    EXPECT_FALSE(copy.FirstChild()->IsShownSelf()) << "its count bubble stays behind";
    EXPECT_EQ(copy.Get<SpriteDrawer>()->GetSprite(), ToyBag::GetToySprite(2));
    EXPECT_FALSE(game.Find("Shelf").IsShown());
    EXPECT_FALSE(game.Find("Canvas/NavButtons").IsShown());
    EXPECT_TRUE(game.Find("Canvas/BackButton").IsShown()) << "the way back stays";
    EXPECT_TRUE(shelf.Ctl().showingToy);
    EXPECT_EQ(shelf.Sounds(), Strings{"shelf_trinkle@ShelfController"});
    EXPECT_EQ(Tweens(copy).CountOn(copy), 3);
    const float startAngle = copy.Rotation();
    const auto& angles = ShelfController::kStartAngles;
    // One frame of the turn back has passed.
    EXPECT_TRUE(std::any_of(angles.begin(), angles.end(),
                            [&](float a) {
                                // The turn moves towards rest, so the angle may have shrunk by up
                                // to a tenth but not grown. For a start angle of 30 this accepts
                                // 27 to 30, for -30 it accepts -30 to -27.
                                return std::abs(a - startAngle) <= 0.1f * std::abs(a) &&
                                       std::abs(startAngle) <= std::abs(a);
                            }))
        << "it starts turned by one of the start angles: " << startAngle;

    // The bursts come from 0.05 s on, one each frame, around the middle.
    std::vector<std::size_t> perFrame;
    // The count is taken before each frame, so entry 0 is the tap's own frame and entry 3 is three
    // frames later. The last entries repeat 9 to show that the spawning ends.
    for (int frame = 0; frame < 14; ++frame) {
        perFrame.push_back(shelf.Bursts().size());
        game.Frame();
    }
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}))
        << "3 frames after the tap (0.05 s), then one a frame";
    const auto& bursts = shelf.Ctl().sparklesBlastObjects;
    // The spread differs between runs, so it is read back from burst 3, expected at (r, r), and
    // the other places are derived from it. With r = 3, burst 5 belongs at (-5, 0) and burst 8 at
    // (0, 4).
    const float r = bursts[3]->Position().x;
    EXPECT_GE(r, 2.0f);
    EXPECT_LE(r, 4.0f);
    const Vec3 expected[] = {{0, 0, 0},     {-r, -r, 0},    {-r, r, 0},
                             {r, r, 0},     {r, -r, 0},     {-r - 2, 0, 0},
                             {r + 2, 0, 0}, {0, -r - 1, 0}, {0, r + 1, 0}};
    // Bursts are compared in the order the controller lists them; a tenth burst would need its own
    // entry in the table.
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        ExpectNearPoint(bursts[i]->Position(), expected[i], i);
    }

    // With the 14 frames above this is past the 1.6 s that OpenToy waits, so the end values are
    // read with no tween left running.
    shelf.RunFor(1.5);
    EXPECT_EQ(Tweens(copy).CountOn(copy), 0);
    // 99 is a label that cannot be mistaken for a burst's index.
    ExpectNearPoint(copy.Position(), shelf.Ctl().toyPos, 99);
    EXPECT_EQ(copy.LocalScale(), ShelfController::kShownScale);
    EXPECT_NEAR(copy.Rotation(), shelf.Slot(2).Rotation(), 1e-3);
}

TEST_F(ShelfSceneTest, TheCopyIgnoresTapsWhileItComesInAndDancesAfter) {
    OpenShelf({0});
    shelf.ClickSlot(0);
    SceneObject& copy = *shelf.Copies().at(0);
    shelf.RunFor(0.3);
    // Drops the sound of the opening, so an empty list afterwards speaks for the early tap alone.
    game.ClearRecord();
    shelf.ClickWorld(copy.Position());
    shelf.RunFor(0.9);
    EXPECT_TRUE(shelf.Sounds().empty()) << "no motion, so no motion sound";
    EXPECT_EQ(shelf.Copies().size(), 1u) << "a tap on the copy never opens another";

    shelf.RunFor(0.5);
    // The second tap means something only once the arrival has ended; otherwise leftover tweens
    // would pass for a started motion.
    ASSERT_EQ(Tweens(copy).CountOn(copy), 0);
    game.ClearRecord();
    shelf.ClickWorld(copy.Position());
    EXPECT_GT(Tweens(copy).CountOn(copy), 0) << "a motion started";
    shelf.RunFor(0.8);
    const Strings sounds = shelf.Sounds();
    ASSERT_FALSE(sounds.empty());
    // Which motion a tap starts is not fixed here, so any of the three clips may come first.
    EXPECT_TRUE(sounds[0] == "showcase_1@ShelfController" ||
                sounds[0] == "showcase_2@ShelfController" ||
                sounds[0] == "showcase_3@ShelfController")
        << sounds[0];
}

// The shelf's showcase is the egg's with the shelf's sizes and a fixed rest point.
TEST_F(ShelfSceneTest, TheShowcaseZoomsToThreeAndFourAndHopsBackToTheToyPosition) {
    OpenShelf({3});
    SceneObject& copy = OpenToy(3);
    ShelfController& ctl = shelf.Ctl();

    // The routine is started directly, since a tap would not settle which motion runs. The copy
    // has reached kZoomOutScale at 0.8 s and rests at kZoomInScale by 1.65 s.
    ctl.StartRoutine(ctl.ToyZoom());
    shelf.RunFor(0.8);
    EXPECT_NEAR(copy.LocalScale().x, ShelfController::kZoomOutScale, 1e-3);
    shelf.RunFor(0.85);
    EXPECT_EQ(copy.LocalScale(), Vec3::All(ShelfController::kZoomInScale));

    // Moving the copy away first shows that the hop ends at toyPos and not where it began.
    copy.SetPosition({1, 1, 0});
    ctl.StartRoutine(ctl.ToyMove());
    shelf.RunFor(1.6);
    ExpectNearPoint(copy.Position(), ctl.toyPos, 0);
}

// ---- closing and leaving --------------------------------------------------------------------

TEST_F(ShelfSceneTest, EscapeClosesTheCopyLeavingItsSparklesThenASecondOneLeavesWithoutAnAd) {
    OpenShelf({4});
    // Index 4 is slot 0 of page 1, so the page is turned before the toy can be opened.
    shelf.Ctl().ScrollDown();
    OpenToy(0);
    ASSERT_EQ(shelf.Bursts().size(), 9u);

    shelf.PressEscape();
    EXPECT_TRUE(shelf.Copies().empty());
    EXPECT_EQ(shelf.Bursts().size(), 9u) << "the key leaves the sparkles to run out";
    EXPECT_TRUE(game.Find("Shelf").IsShown());
    EXPECT_TRUE(game.Find("Canvas/NavButtons").IsShown());
    EXPECT_FALSE(shelf.Ctl().showingToy);
    EXPECT_EQ(game->ActiveSceneName(), "shelfscene");
    EXPECT_EQ(shelf.Ctl().currentIndex, 1) << "the page stays";

    // The page turn above already asked for an ad; without clearing, the zero below would not be
    // about leaving.
    game.ClearRecord();
    shelf.PressEscape();
    game.Frame();
    EXPECT_EQ(game->ActiveSceneName(), "gamescene");
    EXPECT_EQ(shelf.NativeAds(), 0);
}

TEST_F(ShelfSceneTest, ResumeClosesTheCopyWithItsSoundAndSparklesThenLeavesWithAnAd) {
    OpenShelf({1});
    shelf.ClickSlot(1);
    shelf.RunFor(0.1);  // a few bursts so far
    // At one burst a frame from the third frame after the tap, about five exist by now. The real
    // number is kept because the closing check expects the remainder, for example 9 - 5 = 4.
    const std::size_t spawned = shelf.Bursts().size();
    ASSERT_GT(spawned, 0u);
    ASSERT_LT(spawned, 9u);
    SoundPlayer& audio = *game.Find("ShelfController").Get<SoundPlayer>();
    // Makes sure there is a sound to stop, so that silence after Resume is its doing.
    ASSERT_TRUE(audio.IsPlaying()) << "the trinkle still sounds";

    // No frame runs before the checks, so the closing has to be complete when the call returns;
    // destroyed objects are already left out of Copies and Bursts.
    shelf.Ctl().Resume();
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_TRUE(shelf.Copies().empty());
    EXPECT_TRUE(shelf.Bursts().empty());
    EXPECT_FALSE(shelf.Ctl().showingToy);
    EXPECT_TRUE(game.Find("Shelf").IsShown());
    EXPECT_EQ(game->ActiveSceneName(), "shelfscene");
    // The routine goes on spawning the rest; only those there at the close went.
    shelf.RunFor(0.3);
    EXPECT_EQ(shelf.Bursts().size(), 9u - spawned);

    game.ClearRecord();
    shelf.ClickElement("Canvas/BackButton");
    EXPECT_EQ(game->ActiveSceneName(), "gamescene");
    EXPECT_EQ(shelf.NativeAds(), 1);
}

TEST_F(ShelfSceneTest, LeavingMidSparklesStopsTheRoutines) {
    OpenShelf({1});
    shelf.ClickSlot(1);
    shelf.RunFor(1.6);
    // A dance is cut short by closing its copy, then a second opening has its bursts still to
    // come, so the scene is left with routines under way.
    shelf.Ctl().ToyDance();
    shelf.PressEscape();
    shelf.ClickSlot(1);
    game.Frame();
    game->LoadScene("gamescene");
    game.Frame();
    // One second is far longer than nine bursts need, so a routine that survived the change would
    // have shown itself.
    shelf.RunFor(1);
    EXPECT_EQ(game->ActiveSceneName(), "gamescene");
    EXPECT_TRUE(shelf.Bursts().empty()) << "no burst came into the game scene";
    EXPECT_EQ(shelf.Errors(), Strings{});
}

// ---- touch devices --------------------------------------------------------------------------

class ShelfTouchTest : public ShelfSceneTest {
protected:
    // The platform reaches the game through the fixture's constructor, before the shelf opens and
    // isTouchDevice is read.
    ShelfTouchTest() : ShelfSceneTest(RuntimePlatform::Android) {}
    // Touches are queued by screen point, because ShelfView's clicks send the pointer, which the
    // shelf does not read on this platform.
    Vec2 ScreenOf(int slot) {
        return Camera::Main(*game)->WorldToScreen(shelf.Slot(slot).Position());
    }
};

TEST_F(ShelfTouchTest, OnlyATouchThatBeginsOnAToyOpensIt) {
    OpenShelf({0});
    Input& input = *game->System<Input>();
    EXPECT_TRUE(shelf.Ctl().isTouchDevice);

    input.QueuePointer(true, ScreenOf(0));
    game.Frame();
    input.QueuePointer(false, ScreenOf(0));
    game.Frame();
    EXPECT_TRUE(shelf.Copies().empty()) << "a phone reads touches, not the mouse";

    // A finger put down beside the toy and slid onto it.
    input.QueueTouch(1, TouchPhase::Began, {5, 5});
    game.Frame();
    input.QueueTouch(1, TouchPhase::Moved, ScreenOf(0));
    game.Frame();
    // The extra frame covers a finger resting on the toy, after the one in which it moved there.
    game.Frame();
    EXPECT_TRUE(shelf.Copies().empty()) << "a touch from an earlier frame opens nothing";
    input.QueueTouch(1, TouchPhase::Ended, ScreenOf(0));
    game.Frame();

    // Same point as the slide, but a new finger in phase Began, so the phase is what makes the
    // difference.
    input.QueueTouch(2, TouchPhase::Began, ScreenOf(0));
    game.Frame();
    EXPECT_EQ(shelf.Copies().size(), 1u);
}

}  // namespace
