/*
 * Checks that what behaviours paint in their overlay pass lands on the frame in the right order
 * and on top of the rest of the picture. A test puts a SquarePainter with a list of squares on a
 * scene object, has the engine draw a frame, and samples pixels whose colour tells which square
 * won there. The painter also counts its passes, so a test can tell being asked to paint from
 * being seen.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/render/OverlayPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/render/DrawingFixture.h"

using platform::BehaviourOf;
using platform::Canvas;
using platform::Color;
using platform::FrameImage;
using platform::Image;
using platform::OverlayPainter;
using platform::SceneObject;
using platform::Texture;
using platform::UiRect;

namespace {

// Paints the squares it is given, in order, in every overlay pass.
class SquarePainter : public BehaviourOf<SquarePainter> {
public:
    static constexpr const char* kTypeName = "SquarePainter";
    struct Square {
        Color color;
        int depth;
        float x;
    };
    std::vector<Square> squares;
    std::shared_ptr<const Texture> texture;
    int passes = 0;

    void OnOverlay(OverlayPainter& painter) override {
        // Counted before the loop, so a painter with an empty list still shows that it was asked.
        ++passes;
        for (const Square& square : squares) {
            painter.SetColor(square.color);
            painter.SetDepth(square.depth);
            painter.DrawTexture(square.x, 40, 100, 100, texture);
        }
    }
};

class OverlayTest : public DrawingTest {
protected:
    // The component stays in the engine; the reference lets a test hide its object or read its
    // passes after frames have run.
    SquarePainter& AddPainter(std::vector<SquarePainter::Square> squares) {
        SquarePainter& painter = engine->CreateObject("Painter").Add<SquarePainter>();
        painter.squares = std::move(squares);
        painter.texture = engine->GetAssets().Get<Texture>("square");
        return painter;
    }
};

TEST_F(OverlayTest, LowerDepthsAreDrawnInFrontWhateverTheOrderOfDrawing) {
    // The squares are 100 wide, so they form three stacks: x 10 to 110, 180 to 280 and 120 to 220.
    // The last two overlap between 180 and 220, which is why the samples below are taken at x 270
    // and 150, inside one stack only.
    AddPainter({{{1, 0, 0, 1}, 0, 10},
                {{0, 0, 1, 1}, 5, 10},  // red in front of blue
                {{0, 0, 1, 1}, -1, 180},
                {{1, 0, 0, 1}, 3, 180},  // blue in front of red
                {{0, 1, 0, 1}, 2, 120},
                {{1, 1, 0, 1}, 2, 120}});  // equal: the later
    const FrameImage frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.At(50, 90), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(frame.At(270, 90), {0, 0, 1, 1}));
    EXPECT_TRUE(ColorNear(frame.At(150, 90), {1, 1, 0, 1}));
}

TEST_F(OverlayTest, OverlaysCoverTheWorldAndTheInterfaceWithTheirColour) {
    AddCamera();
    AddPicture("World", "square", {-6, 0, 0}, 4, {0, 1, 0, 1});
    SceneObject& canvas = engine->CreateObject("Canvas");
    canvas.Add<Canvas>();
    SceneObject& panel = engine->CreateObject("Panel", &canvas);
    panel.Add<UiRect>().SetSize({400, 400});
    panel.Add<Image>().SetColor({0, 1, 0, 1});
    // Half-transparent white over the world picture and a plain colour over the interface.
    AddPainter({{{1, 1, 1, 0.5f}, 0, 10}, {{0, 0, 1, 1}, 0, 150}});
    const FrameImage frame = DrawFrame();
    // Half of white over the green picture: red is 0.5 * 1 + 0.5 * 0 = 0.5, blue the same, and
    // green stays 1.
    EXPECT_TRUE(ColorNear(frame.At(50, 90), {0.5f, 1, 0.5f, 1}));
    EXPECT_TRUE(ColorNear(frame.At(200, 90), {0, 0, 1, 1}));
}

TEST_F(OverlayTest, HiddenBehavioursPaintNothing) {
    SquarePainter& painter = AddPainter({{{1, 0, 0, 1}, 0, 10}});
    // Hidden before the first frame, so not even one pass may be counted.
    painter.Object().Hide();
    const FrameImage frame = DrawFrame();
    EXPECT_EQ(painter.passes, 0);
    EXPECT_TRUE(ColorNear(frame.At(50, 90), Color::Black()));
    painter.Object().Show();
    DrawFrame();
    EXPECT_EQ(painter.passes, 1);
}

// A run that paints only the frames near its captures still asks the overlays every frame
// (a fade counts its steps there), and paints the frame a capture reads.
TEST_F(OverlayTest, EveryFrameAsksTheOverlaysAlsoWhenOnlyTheFramesOfCapturesArePainted) {
    AddCamera();
    SquarePainter& painter = AddPainter({{{1, 0, 0, 1}, 0, 10}});
    Capture().ExpectCapturesAt({30.0});
    engine->RunFrames(600);
    EXPECT_EQ(painter.passes, 600);
    EXPECT_FALSE(Capture().LastFrame().has_value()) << "10 s before the capture: not painted";
    // Just under 20 s at 60 frames a second: 1200 passes on top of the 600 make 1800, which ends
    // at the capture due at 30 s.
    engine->RunFor(20 - 1e-6);
    EXPECT_EQ(painter.passes, 1800);
    const std::optional<FrameImage> frame = Capture().LastFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(ColorNear(frame->At(50, 90), {1, 0, 0, 1}));
}

}  // namespace
