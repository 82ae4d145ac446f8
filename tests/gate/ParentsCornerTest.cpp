/*
 * Plays the way from the corner button through the gate to the parents' panel with pointer input
 * alone. The fixture turns paths into screen points, presses there for a given time and lets the
 * game settle, and the tests read visibility and recorded events. One side shows that a held
 * finger and a right answer reach each entry of the panel; the other sends hundreds of random
 * short taps through several runs and expects no link-out at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ads/ExtraInfoModule.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "tests/gate/GateFixture.h"
#include "tests/support/ButtonWalk.h"

using platform::Image;
using platform::Input;
using platform::InterfaceSystem;
using platform::Random;
using platform::RecordedEvent;
using platform::SceneObject;
using platform::Vec2;

namespace {

using Strings = std::vector<std::string>;

const char* const kCornerButton = "ParentsCorner/CornerButton";
const char* const kPanel = "ParentsCorner/ParentsPanel";
const std::string kRows = "ParentsCorner/ParentsPanel/Viewport/Rows/";

// The launch scene played with a finger: taps and holds at the centre of what is on screen.
class ParentsCornerTest : public GateFixture {
protected:
    // Throwing ends the whole test, even from inside nested helpers, where a failed ASSERT would
    // leave just the innermost one. An element that is off screen therefore cannot be tapped by
    // mistake.
    Vec2 CentreOf(const std::string& path) {
        auto centre = game->System<InterfaceSystem>()->ScreenPointOfElement(game.Find(path));
        if (!centre) {
            throw std::runtime_error(path + " is not on screen");
        }
        return *centre;
    }
    // The finger stays down for one frame plus the given seconds, so zero seconds is still a real
    // tap. The point is fixed beforehand, and the release lands there even if the press has
    // changed what is shown.
    void Press(Vec2 point, double seconds) {
        Input& input = *game->System<Input>();
        input.QueuePointer(true, point);
        game.Frame();
        game->RunFor(seconds);
        input.QueuePointer(false, point);
        game.Frame();
    }
    void Tap(const std::string& path) {
        Press(CentreOf(path), 0);
        // Long enough for the half-second growth to finish, so an element revealed by this tap has
        // its full size for the next one.
        game->RunFor(0.6);
    }
    void Hold(const std::string& path, double seconds) { Press(CentreOf(path), seconds); }
    // Opens the gate from the corner and gives its one right answer.
    void PassTheGate() {
        // The bar takes about two seconds to fill, so 2.2 s is past the opening point.
        Hold(kCornerButton, 2.2);
        game->RunFor(0.6);
        ASSERT_TRUE(Dialog().IsShown());
        // Read at this moment because the right option's place and object name depend on the
        // question.
        const std::string answer = Gate().optionObjects[RightOption()]->Path();
        Tap(answer);
        Tap("ParentsCorner/GateDialog/GuardedButton");
    }
    std::vector<RecordedEvent> LinkOuts() {
        std::vector<RecordedEvent> out;
        for (const RecordedEvent& event : game->GetRecorder().Events()) {
            if (IsLinkOut(event)) {
                out.push_back(event);
            }
        }
        return out;
    }
};

TEST_F(ParentsCornerTest, AQuickTapOnTheCornerClicksButOpensNothing) {
    game.ClearRecord();
    Tap(kCornerButton);
    EXPECT_FALSE(Dialog().IsShown());
    // The whole list is compared, so any further sound would fail the test as well.
    EXPECT_EQ(Clips(), Strings{"button_click"});
    // Well over half the needed time, yet the gate stays shut and the bar must vanish with the
    // release.
    Hold(kCornerButton, 1.2);
    EXPECT_FALSE(Dialog().IsShown()) << "let go too early";
    EXPECT_FALSE(game.Find("ParentsCorner/CornerButton/HoldBar").IsShown());
}

TEST_F(ParentsCornerTest, HoldingTheCornerFillsTheBarAndOpensTheGate) {
    Input& input = *game->System<Input>();
    const Vec2 corner = CentreOf(kCornerButton);
    // The pointer is queued by hand here, since Hold() would return after the release and give no
    // chance to look at the bar on the way.
    input.QueuePointer(true, corner);
    game->RunFor(1.0);
    SceneObject& bar = game.Find("ParentsCorner/CornerButton/HoldBar");
    EXPECT_TRUE(bar.IsShown());
    // One second of about two gives half a bar; the tolerance absorbs the odd frame.
    EXPECT_NEAR(bar.Get<Image>()->FillAmount(), 0.5f, 0.05f);
    EXPECT_FALSE(Dialog().IsShown());
    // At 2.1 s in all the gate opens with the finger still down, so the later release falls on the
    // open dialog.
    game->RunFor(1.1);
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_FALSE(bar.IsShown());
    input.QueuePointer(false, corner);
    game->RunFor(0.6);
    EXPECT_TRUE(Dialog().IsShown()) << "letting go over the dialog leaves it open";
    EXPECT_FALSE(Gate().guardedButton->IsShown());
}

TEST_F(ParentsCornerTest, AParentReachesEveryEntryAfterOneRightAnswer) {
    PassTheGate();
    EXPECT_TRUE(game.Find(kPanel).IsShown());
    EXPECT_TRUE(Gate().successMsgObject->IsShown()) << "the gate says the way is open";
    // PassTheGate() already ran 0.6 s after the guarded button, so this makes about 3.2 s, past
    // the message's close at 2.5 s.
    game->RunFor(2.6);
    EXPECT_FALSE(Dialog().IsShown());

    // Drops the clicks made on the way through the gate, so the counts below cover the five rows
    // alone.
    game.ClearRecord();
    Tap(kRows + "PrivacyPolicy");
    Tap(kRows + "MoreGames");
    Tap(kRows + "RateThisApp");
    Tap(kRows + "MoreContent");
    Tap(kRows + "PrivacyLists");
    EXPECT_TRUE(game.Find("ExtraInfoModule/ExtraInfoPanel").IsShown());
    EXPECT_TRUE(game.Find(kPanel).IsShown()) << "the panel waits under the lists";

    Strings outs;
    for (const RecordedEvent& event : LinkOuts()) {
        // A link-out is either an opened address or a call to the Java side, and each is named by
        // its own field. Four come from five rows, as the lists open inside the app.
        outs.push_back(event.kind == "url" ? event.Text("url") : event.Text("method"));
    }
    EXPECT_EQ(outs, (Strings{"YinSiZhengCe",
                             "https://apps.example.com/store/apps/dev?id=SurpriseEggsStudio",
                             "https://apps.example.com/store/apps/details?id=com.surpriseeggs.app",
                             "MoreExciting"}));
    EXPECT_EQ(Count("button_click"), 5);
    EXPECT_EQ(Count("gate_wrong"), 0);
}

TEST_F(ParentsCornerTest, ClosingThePanelPutsTheGateBackInFront) {
    PassTheGate();
    game->RunFor(2.6);
    Tap("ParentsCorner/ParentsPanel/CloseButton");
    EXPECT_FALSE(game.Find(kPanel).IsShown());
    // The answer given earlier must not carry over: the gate comes back with its guarded button
    // hidden and the panel stays closed.
    Hold(kCornerButton, 2.2);
    game->RunFor(0.6);
    EXPECT_TRUE(Dialog().IsShown());
    EXPECT_FALSE(Gate().guardedButton->IsShown());
    EXPECT_FALSE(game.Find(kPanel).IsShown());
}

// A child let loose on the app: taps anywhere, now and then resting a finger for up to two
// thirds of a second, in whatever scene the taps lead to, and again after the app was quit.
TEST(ParentsCornerChildTest, AChildTappingAtRandomReachesNoneOfTheLinkOuts) {
    ParentalControlScript::answered = false;
    Random finger(2016);
    int taps = 0;
    int gatesOpened = 0;
    std::vector<std::string> linkOuts;
    std::set<std::string> scenes;
    // Each pass is one run of the app. When the taps make it quit, a new game starts and the tap
    // count goes on from where it was.
    while (taps < 800) {
        HostedGame game;
        game.Frame();
        const float width = static_cast<float>(game->Device().screenWidth);
        const float height = static_cast<float>(game->Device().screenHeight);
        Input& input = *game->System<Input>();
        for (; taps < 800 && !game->QuitRequested(); ++taps) {
            // Braces fix the order of the two draws, x before y, so the same seed gives the same
            // points with any compiler.
            const Vec2 point{finger.Range(0.0f, width), finger.Range(0.0f, height)};
            input.QueuePointer(true, point);
            // At most 40 frames, about 0.67 s, is far below the two seconds that the corner needs.
            game->RunFrames(finger.Range(1, 40));
            input.QueuePointer(false, point);
            game->RunFrames(finger.Range(1, 8));
            scenes.insert(game->ActiveSceneName());
            for (ParentalControlScript* gate : game->FindAll<ParentalControlScript>()) {
                // Adds one for each look that finds a dialog showing, so a gate left open would be
                // counted after each further tap.
                gatesOpened += gate->parentalControlDialog->IsShown();
            }
        }
        // Read before the game is destroyed at the end of this pass; the JSON text outlives it for
        // the failure message.
        for (const RecordedEvent& event : game->GetRecorder().Events()) {
            if (IsLinkOut(event)) {
                linkOuts.push_back(event.ToJson().dump());
            }
        }
    }
    // The streamed part is evaluated on failure alone, when the list has a first element.
    EXPECT_TRUE(linkOuts.empty()) << linkOuts.front();
    EXPECT_EQ(gatesOpened, 0) << "a quick tap never opens the gate";
    // Without this, a child stuck in the first scene would pass the checks above and prove little.
    EXPECT_GT(scenes.size(), 1u) << "the child played beyond the menu";
}

}  // namespace
