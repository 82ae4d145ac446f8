/*
 * Draws small interfaces headlessly and reads colours back from the finished frame. The fixture
 * makes a canvas whose reference size equals the screen, so the tests place elements and sample
 * pixels with the same numbers. Each drawing test builds elements through Element or Label, calls
 * DrawFrame, then samples single points or measures areas with CountNear and InkCentre. Changes
 * made to an element show up only in a frame drawn afterwards, so tests that alter something draw
 * again.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/render/DrawingFixture.h"

using platform::Canvas;
using platform::Color;
using platform::FrameImage;
using platform::Image;
using platform::PictureView;
using platform::SceneObject;
using platform::Sprite;
using platform::Text;
using platform::Texture;
using platform::UiRect;
using platform::Vec2;

namespace {

// An interface of reference size 320 x 180 on a 320 x 180 screen, so one reference pixel is
// one screen pixel.
class InterfaceDrawingTest : public DrawingTest {
protected:
    // The canvas member is initialised before this body runs, so it can already take its component
    // here.
    InterfaceDrawingTest() { canvas.Add<Canvas>().SetReferenceSize({320, 180}); }

    // An element of a size centred on a screen point.
    SceneObject& Element(const std::string& name, Vec2 centre, Vec2 size) {
        // Anchor {0, 0} is the bottom-left corner of the canvas, which makes the offset a screen
        // position. The rect keeps its default pivot in the middle, so a 200 wide element at x =
        // 160 covers 60 to 260.
        SceneObject& object = engine->CreateObject(name, &canvas);
        UiRect& rect = object.Add<UiRect>();
        rect.SetAnchor({0, 0});
        rect.SetOffset(centre);
        rect.SetSize(size);
        return object;
    }
    Text& Label(const std::string& text, Vec2 centre, Text::Align align = Text::Align::Centre) {
        // The box is much wider than the short texts put in it, which leaves room for the
        // alignment to move them visibly.
        SceneObject& object = Element("Label", centre, {300, 60});
        Text& label = object.Add<Text>();
        label.SetValue(text);
        label.SetColor(Color::White());
        label.SetAlignment(align);
        label.SetFontSize(40);
        return label;
    }
    // The pixels of a screen rectangle whose colour is near the given one.
    static int CountNear(const FrameImage& frame, int left, int bottom, int width, int height,
                         Color color) {
        int count = 0;
        for (int y = bottom; y < bottom + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                // The tolerance of 0.2 leaves out most of the blended pixels at glyph edges, so
                // counts of text are lower bounds rather than exact areas.
                count += ColorNear(frame.At(x, y), color, 0.2f) ? 1 : 0;
            }
        }
        return count;
    }
    // The mean x of the pixels that are not black.
    static float InkCentre(const FrameImage& frame) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const Color c = frame.At(x, y);
                // A pixel counts when its channels add up to more than 1.5. White text (3)
                // qualifies while pure red (1) does not, so this measures white labels only.
                if (c.r + c.g + c.b > 1.5f) {
                    sum += x;
                    ++count;
                }
            }
        }
        // Without any bright pixel the result is -1, which lies outside the frame and avoids a
        // division by zero.
        return count ? static_cast<float>(sum / count) : -1;
    }

    // Declared with an initialiser so that it exists before the constructor bodies of this class
    // and of those derived from it; the engine comes from the base fixture.
    SceneObject& canvas = engine->CreateObject("Canvas");
};

// The drawing fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FillAmountTest : public InterfaceDrawingTest, public ::testing::WithParamInterface<float> {};

TEST_P(FillAmountTest, AFilledPictureShowsItsShareFromTheLeft) {
    const float fill = GetParam();
    Image& image = Element("Bar", {160, 90}, {200, 20}).Add<Image>();
    image.SetSprite(engine->GetAssets().Get<Sprite>("square"));
    image.SetColor({0, 1, 0, 1});
    image.SetFilled(true);
    image.SetFillAmount(fill);
    const FrameImage frame = DrawFrame();
    // The bar runs from x = 60 to 260; its left `fill` share is green, the rest background.
    const int shown = CountNear(frame, 60, 85, 200, 10, {0, 1, 0, 1});
    // The counted area is 200 x 10 = 2000 pixels, so a fill of 0.25 should give about 500. The
    // slack of 40 pixels equals four columns at the moving edge.
    EXPECT_NEAR(shown, 2000 * fill, 40);
    // The end samples are taken only where the answer is clear: an empty bar has no green at its
    // left end, and a full one no background at its right end.
    if (fill > 0.1f) {
        EXPECT_TRUE(ColorNear(frame.At(62, 90), {0, 1, 0, 1}));
    }
    if (fill < 0.9f) {
        EXPECT_TRUE(ColorNear(frame.At(258, 90), Color::Black()));
    }
}

INSTANTIATE_TEST_SUITE_P(Amounts, FillAmountTest, ::testing::Values(0.0f, 0.25f, 0.5f, 1.0f));

// Setting a value out of range is not an error: 1.5 is stored as 1 and -0.5 as 0.
TEST_F(InterfaceDrawingTest, FillAmountsStayWithinZeroAndOne) {
    Image& image = Element("Bar", {160, 90}, {200, 20}).Add<Image>();
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.FillAmount(), 0);
}

TEST_F(InterfaceDrawingTest, PicturesAndPictureViewsTakeTheirColour) {
    // No sprite is set here, and the image still has to fill its rectangle with the plain colour.
    Element("Plain", {60, 90}, {40, 40}).Add<Image>().SetColor({1, 0, 0, 1});
    PictureView& raw = Element("Raw", {160, 90}, {40, 40}).Add<PictureView>();
    raw.SetTexture(engine->GetAssets().Get<Texture>("halves"));
    Image& faint = Element("Faint", {260, 90}, {40, 40}).Add<Image>();
    faint.SetColor({0, 1, 0, 0.5f});
    const FrameImage frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.At(60, 90), {1, 0, 0, 1}));
    // The view spans x = 140 to 180, so 150 and 170 fall in the middle of its two halves.
    EXPECT_TRUE(ColorNear(frame.At(150, 90), {1, 0, 0, 1}));  // the texture's red half
    EXPECT_TRUE(ColorNear(frame.At(170, 90), {0, 0, 1, 1}));  // and its blue half
    // Green at half opacity over the black background gives 0.5 x 1 + 0.5 x 0 = 0.5.
    EXPECT_TRUE(ColorNear(frame.At(260, 90), {0, 0.5f, 0, 1}));
}

TEST_F(InterfaceDrawingTest, ChineseTextIsDrawnInItsColourAndAlignment) {
    Text& label = Label("惊喜蛋", {160, 90});
    const FrameImage white = DrawFrame();
    EXPECT_GT(CountNear(white, 10, 60, 300, 60, Color::White()), 150);
    EXPECT_NEAR(InkCentre(white), 160, 8);

    label.SetColor({1, 0, 0, 1});
    const FrameImage red = DrawFrame();
    // No white may remain: a text already drawn once has to take its new colour in the next frame.
    EXPECT_EQ(CountNear(red, 10, 60, 300, 60, Color::White()), 0);
    EXPECT_GT(CountNear(red, 10, 60, 300, 60, {1, 0, 0, 1}), 150);

    label.SetColor(Color::White());
    label.SetAlignment(Text::Align::Left);
    // The label's box runs from x = 10 to 310. Text of about 120 pixels at its left edge centres
    // near 70, and at its right edge near 250.
    EXPECT_LT(InkCentre(DrawFrame()), 100);
    label.SetAlignment(Text::Align::Right);
    EXPECT_GT(InkCentre(DrawFrame()), 220);

    label.SetValue("");
    EXPECT_EQ(CountNear(DrawFrame(), 0, 0, 320, 180, Color::White()), 0);
}

TEST_F(InterfaceDrawingTest, TheInterfaceIsDrawnOverTheWorld) {
    AddCamera();
    AddPicture("World", "square", {0, 0, 0}, 4, {0, 0, 1, 1}, "default", 1000);
    Element("Panel", {160, 90}, {20, 20}).Add<Image>().SetColor({1, 1, 0, 1});
    const FrameImage frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.At(160, 90), {1, 1, 0, 1}));
    // The panel covers x = 150 to 170, so this point at 180 lies beside it and proves the world
    // square was drawn at all.
    EXPECT_TRUE(ColorNear(frame.At(160 + 20, 90), {0, 0, 1, 1}));
}

TEST_F(InterfaceDrawingTest, HiddenElementsAndTheirChildrenAreNotDrawn) {
    SceneObject& panel = Element("Panel", {160, 90}, {100, 100});
    panel.Add<Image>().SetColor({1, 0, 0, 1});
    SceneObject& child = engine->CreateObject("Child", &panel);
    child.Add<UiRect>().SetSize({20, 20});
    child.Add<Image>().SetColor({0, 1, 0, 1});
    // Both elements cover this point, so green also shows that a child is drawn over its parent.
    EXPECT_TRUE(ColorNear(DrawFrame().At(160, 90), {0, 1, 0, 1}));
    panel.Hide();
    // Black rather than green: hiding the panel removes the child too, though the child itself was
    // not hidden.
    EXPECT_TRUE(ColorNear(DrawFrame().At(160, 90), Color::Black()));
}

}  // namespace
