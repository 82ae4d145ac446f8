#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/render/DrawingFixture.h"

using platform::Color;
using platform::FrameImage;
using platform::Sprite;
using platform::SpriteDrawer;
using platform::Texture;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

struct Overlap {
    const char* name;
    std::string firstLayer;  // the first picture is red and comes first in the scene
    int firstOrder;
    std::string secondLayer;  // the second is blue
    int secondOrder;
    bool firstInFront;
};

class DrawingOrderTest : public DrawingTest, public ::testing::WithParamInterface<Overlap> {};

TEST_P(DrawingOrderTest, LayerThenOrderThenSceneOrderDecidesWhatIsInFront) {
    const Overlap& overlap = GetParam();
    AddCamera();
    AddPicture("First", "square", {0, 0, 0}, 2, kRed, overlap.firstLayer, overlap.firstOrder);
    AddPicture("Second", "square", {0, 0, 0}, 2, kBlue, overlap.secondLayer, overlap.secondOrder);
    const FrameImage frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.At(160, 90), overlap.firstInFront ? kRed : kBlue));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingOrderTest,
    ::testing::Values(Overlap{"DefaultOverBottomWhateverTheOrder", "default", -10, "bottom", 50,
                              true},
                      Overlap{"MiddleOverBottom", "bottom", 9, "middle", 0, false},
                      Overlap{"DefaultOverMiddle", "middle", 99, "default", -99, false},
                      Overlap{"HigherOrderInFront", "middle", 3, "middle", 1, true},
                      Overlap{"LowerOrderBehind", "default", -1, "default", 0, false},
                      Overlap{"EqualPlacesKeepSceneOrder", "middle", 2, "middle", 2, false},
                      Overlap{"UnknownLayerDrawsAsDefault", "sky", 5, "default", 4, true}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(DrawingTest, TintMultipliesAndAlphaBlendsOverWhatIsBehind) {
    AddCamera();
    AddPicture("Green", "square", {-3, 0, 0}, 2, kGreen, "bottom");
    AddPicture("HalfRed", "square", {-3, 0, 0}, 2, {1, 0, 0, 0.5f}, "default");
    AddPicture("Orange", "square", {3, 0, 0}, 2, {1, 0.5f, 0, 1});
    AddPicture("Invisible", "square", {3, 0, 0}, 2, {1, 1, 1, 0});
    const FrameImage frame = DrawFrame();
    // Half red over green, and orange untouched by a fully transparent white on top of it.
    EXPECT_TRUE(ColorNear(frame.At(160 - 54, 90), {0.5f, 0.5f, 0, 1}));
    EXPECT_TRUE(ColorNear(frame.At(160 + 54, 90), {1, 0.5f, 0, 1}));
    EXPECT_TRUE(ColorNear(frame.At(160, 90), Color::Black()));
}

TEST_F(DrawingTest, SwitchedOffAndHiddenPicturesAreNotDrawn) {
    AddCamera();
    AddPicture("Off", "square", {-3, 0, 0}, 2, kRed).SetEnabled(false);
    AddPicture("Hidden", "square", {3, 0, 0}, 2, kRed).Object().Hide();
    const FrameImage frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.At(160 - 54, 90), Color::Black()));
    EXPECT_TRUE(ColorNear(frame.At(160 + 54, 90), Color::Black()));
}

TEST_F(DrawingTest, RotationTurnsCounterClockwiseAboutThePivot) {
    AddCamera();
    // A bar 2 units long whose pivot is its left end, turned a quarter: it points up.
    auto bar = Sprite::Create(engine->GetAssets().Get<Texture>("bar"), {0, 0, 200, 50}, {0, 0.5f});
    SpriteDrawer& drawer = AddPicture("Bar", "bar", {0, 0, 0}, 1, kRed);
    drawer.SetSprite(bar);
    drawer.Object().SetRotation(90);
    const FrameImage frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.At(160, 90 + 27), kRed));  // 1.5 units up
    EXPECT_TRUE(ColorNear(frame.At(160, 90 - 27), Color::Black()));
    EXPECT_TRUE(ColorNear(frame.At(160 + 27, 90), Color::Black()));
    EXPECT_TRUE(ColorNear(frame.At(160 - 27, 90), Color::Black()));
}

// Whole pictures that turn are drawn from turned copies: the same picture as turning it each
// time, from the first frame on, for every turn, including half-transparent tints.
TEST_F(DrawingTest, TurnedWholePicturesLandWhereTheyPoint) {
    AddCamera();
    SpriteDrawer& bar = AddPicture("Bar", "bar", {-4, 0, 0}, 1, kRed);
    SpriteDrawer& faint = AddPicture("Faint", "bar", {4, 0, 0}, 1, {0, 0, 1, 0.5f});
    struct Turn {
        float degrees;
        int dx;  // a pixel 0.75 units along the bar from its centre
        int dy;
    };
    for (const Turn& turn : {Turn{90, 0, 13}, Turn{-90, 0, -13}, Turn{45, 10, 10}, Turn{400, 13, 9},
                             Turn{180, -13, 0}}) {
        SCOPED_TRACE(turn.degrees);
        bar.Object().SetRotation(turn.degrees);
        faint.Object().SetRotation(turn.degrees);
        for (int frame = 0; frame < 2; ++frame) {
            const FrameImage image = DrawFrame();
            EXPECT_TRUE(ColorNear(image.At(88 + turn.dx, 90 + turn.dy), kRed));
            EXPECT_TRUE(ColorNear(image.At(88 - turn.dx, 90 - turn.dy), kRed));
            // Across the bar, nothing.
            EXPECT_TRUE(ColorNear(image.At(88 - turn.dy, 90 + turn.dx), Color::Black()));
            EXPECT_TRUE(ColorNear(image.At(232 + turn.dx, 90 + turn.dy), {0, 0, 0.5f, 1}));
            EXPECT_TRUE(ColorNear(image.At(232 - turn.dy, 90 + turn.dx), Color::Black()));
        }
    }
}

TEST_F(DrawingTest, SpriteRectanglesAndMirroringPickThePartOfThePicture) {
    AddCamera();
    // The right half of "halves" is blue; a sprite of it alone draws blue only.
    auto right =
        Sprite::Create(engine->GetAssets().Get<Texture>("halves"), {50, 0, 50, 100}, {0.5f, 0.5f});
    AddPicture("Right", "halves", {-4, 0, 0}, 2, Color::White()).SetSprite(right);
    // The whole picture mirrored: red on the right.
    SpriteDrawer& mirrored = AddPicture("Mirrored", "halves", {4, 0, 0}, 2, Color::White());
    mirrored.Object().SetLocalScale({-2, 2, 1});
    const FrameImage frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.At(160 - 72 - 4, 90), kBlue));
    EXPECT_TRUE(ColorNear(frame.At(160 - 72 + 4, 90), kBlue));
    EXPECT_TRUE(ColorNear(frame.At(160 + 72 - 9, 90), kBlue));
    EXPECT_TRUE(ColorNear(frame.At(160 + 72 + 9, 90), kRed));
}

TEST_F(DrawingTest, PicturesScaledUpAreRasterisedAtTheirDrawnSize) {
    AddCamera();
    // "stripes" is 4 pixels wide with white columns 0 and 2. Drawn 200 times its size each
    // column is 36 pixels wide; rasterised at the drawn size its edges stay sharp, where a small
    // raster stretched up would blur them to grey.
    SpriteDrawer& drawer = AddPicture("Stripes", "stripes", {0, 0, 0}, 200, Color::White());
    const FrameImage frame = DrawFrame();
    const int left = 160 - 72;
    EXPECT_TRUE(ColorNear(frame.At(left + 2, 90), Color::White(), 0.1f));
    EXPECT_TRUE(ColorNear(frame.At(left + 36 - 2, 90), Color::White(), 0.1f));
    EXPECT_TRUE(ColorNear(frame.At(left + 36 + 2, 90), Color::Black(), 0.1f));
    EXPECT_NEAR(drawer.BoundsSize().x, 8, 1e-4);
    EXPECT_NEAR(drawer.BoundsSize().y, 8, 1e-4);
}

TEST_F(DrawingTest, AStillPictureStaysInPlaceOnceItHasARasterOfItsOwnSize) {
    AddCamera();
    AddPicture("Halves", "halves", {1.3f, -0.7f, 0}, 3.3f, Color::White());
    // The box of pixels that are more than half lit.
    auto lit = [](const FrameImage& frame) {
        int left = frame.width, right = -1, bottom = frame.height, top = -1;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const Color c = frame.At(x, y);
                if (c.r + c.g + c.b > 0.5f) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
            }
        }
        return std::vector<int>{left, right, bottom, top};
    };
    const FrameImage first = DrawFrame();  // stretched from a near size
    for (int i = 0; i < 12; ++i) {
        DrawFrame();  // still for long enough to be rasterised at exactly its drawn size
    }
    const FrameImage later = DrawFrame();
    // Same left and top edges; the stretched picture's far edges are only softer.
    const std::vector<int> before = lit(first);
    const std::vector<int> after = lit(later);
    EXPECT_EQ(before[0], after[0]);
    EXPECT_EQ(before[3], after[3]);
    EXPECT_NEAR(before[1], after[1], 1);
    EXPECT_NEAR(before[2], after[2], 1);
    EXPECT_TRUE(ColorNear(later.At(160 + 23 - 10, 90 - 13), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(later.At(160 + 23 + 10, 90 - 13), {0, 0, 1, 1}));
}

TEST_F(DrawingTest, PngPicturesAreDrawnToo) {
    // A 4 x 4 PNG, green, written here so the test needs no binary file of its own.
    const std::string path = engine.DataDir() + "/green.png";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    AddCamera();
    auto texture = Texture::FromFile(path);
    EXPECT_EQ(texture->GetKind(), Texture::Kind::Png);
    // 4 pixels at 100 per unit, scaled 50 times: 2 units, 36 screen pixels.
    AddPicture("Png", "square", {0, 0, 0}, 50, Color::White())
        .SetSprite(Sprite::Create(texture, {0, 0, 4, 4}));
    const FrameImage frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame.At(160, 90), {0, 1, 0, 1}));
    EXPECT_TRUE(ColorNear(frame.At(160 + 16, 90 + 16), {0, 1, 0, 1}));
    EXPECT_TRUE(ColorNear(frame.At(160 + 20, 90), Color::Black()));
}

}  // namespace
