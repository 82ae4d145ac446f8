/*
 * Drives a scroll view and its scroll bar with queued pointer input and checks the scroll value,
 * the content's position and the drawn pixels. The fixture reloads the scene for each test, so a
 * test starts at the top of the text. Queued input takes effect when a frame runs, so the helpers
 * run a frame after what they queue. The vertical value is 1 at the top and 0 at the bottom, and
 * screen y grows upward.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiRect.h"
#include "tests/render/DrawingFixture.h"

using platform::Color;
using platform::FrameImage;
using platform::Input;
using platform::Lerp;
using platform::SceneObject;
using platform::Scrollbar;
using platform::ScrollView;
using platform::UiRect;
using platform::Vec2;
using platform::Vec3;

namespace {

// The "scroll" scene on 320 x 180 (one reference pixel per screen pixel), all white: a 200 x 100
// view in the middle (x 60 to 260, y 40 to 140) showing ten lines of black text, and its
// scroll bar to the right.
class ScrollViewTest : public DrawingTest {
protected:
    void SetUp() override {
        engine->LoadSceneNow("scroll");
        engine->Frame(1.0 / 60);
    }
    ScrollView& View() { return *engine->FindPath("Canvas/Panel")->Get<ScrollView>(); }
    Scrollbar& Bar() { return *engine->FindPath("Canvas/Bar")->Get<Scrollbar>(); }
    SceneObject& Content() { return *engine->FindPath("Canvas/Panel/Content"); }
    float ContentHeight() { return Content().Get<UiRect>()->LaidOutSize().y; }
    Input& TheInput() { return *engine->System<Input>(); }
    // Runs a frame after the press, after each move and after the release. The last step lands
    // exactly on the target: from y 60 to 100 in five steps the pointer passes 68, 76, 84, 92 and
    // 100.
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        TheInput().QueuePointer(true, from);
        engine->Frame(1.0 / 60);
        for (int i = 1; i <= steps; ++i) {
            TheInput().QueuePointerMove(
                Lerp(Vec3{from.x, from.y, 0}, Vec3{to.x, to.y, 0}, static_cast<float>(i) / steps)
                    .XY());
            engine->Frame(1.0 / 60);
        }
        TheInput().QueuePointer(false, to);
        engine->Frame(1.0 / 60);
    }
    // Dark pixels (text) in a screen rectangle.
    static int Ink(const FrameImage& frame, int left, int bottom, int width, int height) {
        int count = 0;
        for (int y = bottom; y < bottom + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                const Color c = frame.At(x, y);
                // White sums to 3 over the three channels, so a pixel counts as ink when it is
                // darker than half of that.
                count += c.r + c.g + c.b < 1.5f ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(ScrollViewTest, TheHandleShowsTheVisibleShareAndTheTopIsShownFirst) {
    ASSERT_GT(ContentHeight(), 150) << "ten lines of text are taller than the view";
    EXPECT_NEAR(Bar().HandleSize(), 100 / ContentHeight(), 1e-3);
    EXPECT_FLOAT_EQ(View().VerticalValue(), 1);
    // The content's top edge is the view's top edge.
    EXPECT_NEAR(Content().Position().y, 140, 1e-3);
}

TEST_F(ScrollViewTest, DraggingUpShowsWhatIsBelowAndTheBarFollows) {
    const float excess = ContentHeight() - 100;
    Drag({160, 60}, {160, 100});
    // The content follows the pointer one for one, and the value falls by the share of the hidden
    // height that was moved: with 100 pixels hidden, a 40 pixel drag would leave 0.6.
    EXPECT_NEAR(View().VerticalValue(), 1 - 40 / excess, 0.02f);
    EXPECT_FLOAT_EQ(Bar().Value(), View().VerticalValue());
    EXPECT_NEAR(Content().Position().y, 180, 1);
    // It stops at the bottom, however far it is dragged.
    Drag({160, 50}, {160, 170});
    EXPECT_FLOAT_EQ(View().VerticalValue(), 0);
    EXPECT_NEAR(Content().Position().y, 140 + excess, 1e-2);
}

TEST_F(ScrollViewTest, DraggingTheBarMovesTheView) {
    // x 275 lies right of the view's edge at 260, so the press lands on the bar. Here dragging
    // down moves towards the end of the text, the opposite of dragging the content.
    Drag({275, 130}, {275, 41});
    EXPECT_LT(View().VerticalValue(), 0.05f);
    Drag({275, 41}, {275, 139});
    EXPECT_GT(View().VerticalValue(), 0.95f);
}

TEST_F(ScrollViewTest, TheViewShowsOnlyWhatIsInside) {
    const FrameImage top = DrawFrame();
    EXPECT_GT(Ink(top, 60, 40, 200, 100), 100);
    // The strip covers rows 0 to 37, two rows short of the view's edge at 40.
    EXPECT_EQ(Ink(top, 60, 0, 200, 38), 0) << "text below the view is clipped";
    View().SetVerticalValue(0);
    const FrameImage bottom = DrawFrame();
    EXPECT_GT(Ink(bottom, 60, 40, 200, 100), 100);
    EXPECT_EQ(Ink(bottom, 60, 142, 200, 38), 0) << "text above the view is clipped";
}

TEST_F(ScrollViewTest, APressInTheViewBelongsToTheInterface) {
    TheInput().QueuePointer(true, {160, 90});
    engine->Frame(1.0 / 60);
    EXPECT_TRUE(TheInput().PointerConsumed());
}

}  // namespace
