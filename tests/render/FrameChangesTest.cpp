/*
 * Builds short lists of drawing steps by hand, passes two frames of them in turn to one
 * FrameChanges, and checks the rectangles it reports. Each table case states which pixels the
 * report must cover and how many it may hold in total, so reporting too little and reporting too
 * much both fail. Two further tests limit the number of parts and check when the whole frame has
 * to be reported. The last test plays the real game offscreen and compares successive frames pixel
 * by pixel with the parts the renderer reported. The order matters throughout: a report only means
 * something relative to the frame noted just before it, into the same pixels.
 */
#include "platform/render/FrameChanges.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/module/ChestPanel.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

using platform::FrameChanges;
using platform::FrameImage;
using platform::Renderer;
using platform::ScreenCapture;
using Step = FrameChanges::Step;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;
// Bytes from one row to the next at four bytes a pixel: 200 * 4 = 800.
constexpr int kPitch = kWidth * 4;

// Any address will do as a texture: FrameChanges only compares what the steps say.
SDL_Texture* FakeTexture(int n) {
    // Static, so the addresses stay the same for the whole run and equal numbers give equal
    // textures in both frames. The call to at() throws for a number outside 0 to 15.
    static std::array<char, 16> textures{};
    return reinterpret_cast<SDL_Texture*>(&textures.at(static_cast<std::size_t>(n)));
}

// The red value is the only part of the colour a caller can vary, which is enough to make two
// fills of the same area differ.
Step Fill(SDL_Rect area, float red = 1) {
    Step step;
    step.kind = Step::Kind::Fill;
    step.target = {static_cast<float>(area.x), static_cast<float>(area.y),
                   static_cast<float>(area.w), static_cast<float>(area.h)};
    step.tint = {red, 0, 0, 1};
    step.area = area;
    return step;
}

// A copy of texture `texture`, whose pixels are known by a serial of their own unless told.
Step Copy(SDL_Rect area, int texture = 1, std::uintptr_t serial = 0) {
    Step step;
    step.texture = FakeTexture(texture);
    // The default serial depends only on the texture number, so texture 4 gets 104 in every frame
    // and an untouched copy compares equal. An argument of 0 means "use the default"; a case that
    // wants a serial of 0 sets it on the finished step.
    step.serial = serial != 0 ? serial : 100 + static_cast<std::uintptr_t>(texture);
    step.target = {static_cast<float>(area.x), static_cast<float>(area.y),
                   static_cast<float>(area.w), static_cast<float>(area.h)};
    step.tint = platform::Color::White();
    step.area = area;
    return step;
}

// The kept backdrop's pixels copied over the whole frame.
Step Kept(std::uintptr_t serial) {
    Step step;
    step.kind = Step::Kind::Kept;
    step.serial = serial;
    // The area is always the full frame, so two of these steps differ in nothing but their serial.
    step.area = {0, 0, kWidth, kHeight};
    return step;
}

// The background comes first and the three pictures neither overlap nor touch one another, so a
// change to one of them can be bounded by its own rectangle. Cases edit a copy by index: 0 is the
// fill, 1 to 3 are the pictures with textures 1 to 3.
const std::vector<Step> kScene = {Fill({0, 0, kWidth, kHeight}), Copy({10, 10, 20, 20}, 1),
                                  Copy({50, 40, 30, 30}, 2), Copy({150, 60, 10, 10}, 3)};

// A row of eight eggs of one picture, apart, and a score over them that changes with them.
constexpr SDL_Rect kScore{150, 80, 40, 15};

SDL_Rect InTheRow(int egg, int down = 0) {
    // Eggs are 20 wide and start 24 apart, which leaves a gap of 4 pixels: egg 0 spans x 5 to 25,
    // egg 1 starts at 29, and egg 7 ends at 193, inside the frame of 200.
    return {5 + egg * 24, 10 + down, 20, 20};
}

std::vector<Step> Row() {
    // The order fixes the indices the cases rely on: 0 is the fill, egg n is at 1 + n, and the
    // score is last at 9.
    std::vector<Step> steps{Fill({0, 0, kWidth, kHeight})};
    for (int egg = 0; egg < 8; ++egg) {
        steps.push_back(Copy(InTheRow(egg), 4));
    }
    steps.push_back(Copy(kScore, 5));
    return steps;
}

// The row with the score's pixels made again, as a new score is.
std::vector<Step> RowWithANewScore() {
    auto steps = Row();
    // The default would be 105, so 9 makes the last step differ while its place and texture stay
    // the same. With the last step changed, the two frames have no common tail, and a change
    // earlier in the row has to be found by matching steps in the middle.
    steps.back().serial = 9;
    return steps;
}

// Runs one complete frame. The steps must be noted in drawing order between Begin and End, and the
// same FrameChanges has to be passed again for the next frame to be compared with this one.
// Callers pass the address of a single char for an 80000-byte frame, so this works only while that
// address is compared and not read through.
std::vector<SDL_Rect> Draw(FrameChanges& changes, const std::vector<Step>& steps,
                           const void* pixels) {
    changes.Begin(pixels, kWidth, kHeight, kPitch);
    for (const Step& step : steps) {
        changes.Note(step);
    }
    return changes.End();
}

// Whether every pixel of `area` lies in one of `parts`.
bool Covered(const std::vector<SDL_Rect>& parts, const SDL_Rect& area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The bounds are half open like SDL's own: a rectangle at x 10 with width 20 holds 10 to
        // 29. An area without pixels counts as covered.
        for (int x = area.x; x < area.x + area.w; ++x) {
            const SDL_Point point{x, y};
            if (std::none_of(parts.begin(), parts.end(), [&](const SDL_Rect& part) {
                    return SDL_PointInRect(&point, &part) == SDL_TRUE;
                })) {
                return false;
            }
        }
    }
    return true;
}

// Adds the sizes without removing overlaps, so a pixel held by two parts counts twice. The sum
// equals the number of reported pixels only because the table test also requires the parts to be
// disjoint.
long Area(const std::vector<SDL_Rect>& parts) {
    long area = 0;
    for (const SDL_Rect& part : parts) {
        area += static_cast<long>(part.w) * part.h;
    }
    return area;
}

// One row of the table. The two frames are functions rather than lists, so they are built when the
// test runs and each case edits its own copy of the scene.
struct ChangeCase {
    std::string name;
    std::function<std::vector<Step>()> next;  // the second frame, after kScene
    std::vector<SDL_Rect> mustCover;          // pixels that may have changed
    int largestArea;                          // at most this many pixels reported
    // Kept last with a default, so most cases can leave it out and start from kScene.
    std::function<std::vector<Step>()> first = [] { return kScene; };
};

class FrameChangesCases : public ::testing::TestWithParam<ChangeCase> {};

// The second frame after the first (kScene unless told): every pixel that may differ is
// reported, and little more.
TEST_P(FrameChangesCases, ReportsWhatMayDiffer) {
    const ChangeCase& change = GetParam();
    char pixels = 0;
    FrameChanges changes;
    // This frame only sets the starting point, so its report is dropped. The next call must pass
    // the same address, or the whole frame would count as new.
    Draw(changes, change.first(), &pixels);
    const std::vector<SDL_Rect> parts = Draw(changes, change.next(), &pixels);
    for (const SDL_Rect& area : change.mustCover) {
        EXPECT_TRUE(Covered(parts, area))
            << area.x << "," << area.y << " " << area.w << "x" << area.h;
    }
    // The upper limit is what stops a report of the whole frame, which would cover everything,
    // from passing each case.
    EXPECT_LE(Area(parts), change.largestArea);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            // Parts may share an edge, since SDL counts that as no intersection, but they may not
            // share a pixel.
            EXPECT_FALSE(SDL_HasIntersection(&parts[i], &parts[j]));
        }
    }
}

// Limits are written as the products they come from, usually the box around a picture's old and
// new place. Where the required pixels fill the limit completely, as in the merged cases, the
// report must be exactly that rectangle.
INSTANTIATE_TEST_SUITE_P(
    FrameChangesTest, FrameChangesCases,
    ::testing::Values(ChangeCase{"Unchanged", [] { return kScene; }, {}, 0},
                      ChangeCase{"OnePictureMoved",
                                 [] {
                                     auto steps = kScene;
                                     // Old and new places together span x 50 to 90 and y 40 to 75,
                                     // hence the limit of 40 * 35 = 1400. The two squares alone
                                     // hold 1300 pixels, so one box around both is accepted.
                                     steps[2] = Copy({60, 45, 30, 30}, 2);
                                     return steps;
                                 },
                                 {{50, 40, 30, 30}, {60, 45, 30, 30}},
                                 40 * 35},
                      ChangeCase{"NewPixelsUnderTheSameTexture",
                                 [] {
                                     auto steps = kScene;
                                     // Texture, place and tint all stay equal; only the serial
                                     // goes from 101 to 8. Comparing texture addresses alone would
                                     // miss this.
                                     steps[1].serial = 8;
                                     return steps;
                                 },
                                 {{10, 10, 20, 20}},
                                 20 * 20},
                      ChangeCase{"UnknownPixelsAreNeverTheSame",
                                 [] {
                                     auto steps = kScene;
                                     steps[3].serial = 0;
                                     return steps;
                                 },
                                 {{150, 60, 10, 10}},
                                 10 * 10},
                      ChangeCase{"KeptPixelsMadeAgain",
                                 [] {
                                     auto steps = kScene;
                                     // Both frames start with a kept backdrop, and only the serial
                                     // goes from 3 to 4. It lies under everything, so the whole
                                     // frame must be reported.
                                     steps[0] = Kept(4);
                                     return steps;
                                 },
                                 {{0, 0, kWidth, kHeight}},
                                 kWidth* kHeight,
                                 [] {
                                     auto steps = kScene;
                                     steps[0] = Kept(3);
                                     return steps;
                                 }},
                      ChangeCase{"TintChanged",
                                 [] {
                                     auto steps = kScene;
                                     steps[1].tint.a = 0.5f;
                                     return steps;
                                 },
                                 {{10, 10, 20, 20}},
                                 20 * 20},
                      ChangeCase{"SampledOtherwise",
                                 [] {
                                     auto steps = kScene;
                                     steps[2].filter = platform::Filter::Nearest;
                                     return steps;
                                 },
                                 {{50, 40, 30, 30}},
                                 30 * 30},
                      ChangeCase{"TurnedPictureMovedWithinItsPixels",
                                 [] {
                                     auto steps = kScene;
                                     steps[2].degrees = 30;
                                     return steps;
                                 },
                                 {{50, 40, 30, 30}},
                                 30 * 30,
                                 [] {
                                     auto steps = kScene;
                                     steps[2].degrees = 30;
                                     // The first frame has the picture a quarter of a pixel to the
                                     // right, but its area is left alone. Both frames touch the
                                     // same whole pixels, so only the target tells them apart.
                                     steps[2].target.x += 0.25f;
                                     return steps;
                                 }},
                      ChangeCase{"ClippedOtherwise",
                                 [] {
                                     auto steps = kScene;
                                     steps[2].clip = {50, 40, 15, 30};
                                     // The picture now stops at x 65. The strip from 65 to 80
                                     // shows the background again, so the old area must be
                                     // reported as well as the new one.
                                     steps[2].area = {50, 40, 15, 30};
                                     return steps;
                                 },
                                 {{50, 40, 30, 30}},
                                 30 * 30},
                      // Told by the pixels a step says it touched, not by what it was asked.
                      ChangeCase{"TheSameCallTouchingOtherPixels",
                                 [] {
                                     auto steps = kScene;
                                     // Only the area shrinks, from 10 rows to 5, while target,
                                     // texture and serial stay equal. Rows 65 to 69 are no longer
                                     // drawn over, so the full 10 by 10 must be reported.
                                     steps[3].area = {150, 60, 10, 5};
                                     return steps;
                                 },
                                 {{150, 60, 10, 10}},
                                 10 * 10},
                      ChangeCase{"PictureAddedBetween",
                                 [] {
                                     auto steps = kScene;
                                     // Every later step moves one index along. Comparing step by
                                     // index would report those too and exceed the limit of 64
                                     // pixels.
                                     steps.insert(steps.begin() + 2, Copy({100, 5, 8, 8}, 4));
                                     return steps;
                                 },
                                 {{100, 5, 8, 8}},
                                 8 * 8},
                      ChangeCase{"PictureGone",
                                 [] {
                                     auto steps = kScene;
                                     // Removes the picture with texture 1. The steps after it move
                                     // down one index but draw the same, so only the 20 by 20
                                     // pixels it used to cover may be reported.
                                     steps.erase(steps.begin() + 1);
                                     return steps;
                                 },
                                 {{10, 10, 20, 20}},
                                 20 * 20},
                      ChangeCase{"ClearColourChanged",
                                 [] {
                                     auto steps = kScene;
                                     steps[0] = Fill({0, 0, kWidth, kHeight}, 0.5f);
                                     return steps;
                                 },
                                 {{0, 0, kWidth, kHeight}},
                                 kWidth* kHeight},
                      ChangeCase{"OverlappingChangesMerged",
                                 [] {
                                     auto steps = kScene;
                                     // The old square spans 10 to 30 and the new one 12 to 32 in
                                     // both directions, so the box is 22 by 22. The case requires
                                     // the whole box, including two corners that neither square
                                     // touches, so two overlapping changes must come back as one
                                     // rectangle.
                                     steps[1] = Copy({12, 12, 20, 20}, 1);
                                     return steps;
                                 },
                                 {{10, 10, 22, 22}},
                                 22 * 22},
                      ChangeCase{"ManySmallChangesGoAsOneRectangle",
                                 [] {
                                     auto steps = kScene;
                                     for (int i = 0; i < 40; ++i) {
                                         // The squares start at x 0, 4 and so on up to 156, and
                                         // the last ends at 158. They hold 160 pixels in all, but
                                         // the case requires the full strip of 158 * 2 = 316, gaps
                                         // included.
                                         steps.push_back(Copy({i * 4, 90, 2, 2}, 5));
                                     }
                                     return steps;
                                 },
                                 {{0, 90, 158, 2}},
                                 158 * 2},
                      // Steps between changed ones that draw the same are left out, though
                      // neither frame's head nor tail holds them.
                      ChangeCase{"OneOfARowMovedWhileTheLastChanges",
                                 [] {
                                     auto steps = RowWithANewScore();
                                     // Index 4 is egg 3, moved down by 2: rows 10 to 30 and 12 to
                                     // 32 make a box of 20 * 22. The score adds 40 * 15, and the
                                     // eggs on either side must stay out of the report.
                                     steps[4] = Copy(InTheRow(3, 2), 4);
                                     return steps;
                                 },
                                 {InTheRow(3), InTheRow(3, 2), kScore},
                                 20 * 22 + 40 * 15,
                                 Row},
                      ChangeCase{"EveryOtherOfARowMoved",
                                 [] {
                                     auto steps = RowWithANewScore();
                                     for (int egg = 0; egg < 8; egg += 2) {
                                         // Moves eggs 0, 2, 4 and 6 down by one pixel, each
                                         // needing 20 * 21 = 420 pixels. The limit of 4 * 420 +
                                         // 600 = 2280 leaves no room for the unmoved eggs between
                                         // them.
                                         steps[1 + egg] = Copy(InTheRow(egg, 1), 4);
                                     }
                                     return steps;
                                 },
                                 {InTheRow(0), InTheRow(0, 1), InTheRow(2), InTheRow(2, 1),
                                  InTheRow(4), InTheRow(4, 1), InTheRow(6), InTheRow(6, 1), kScore},
                                 4 * 20 * 21 + 40 * 15,
                                 Row},
                      ChangeCase{"OneOfARowGoneWhileTheLastChanges",
                                 [] {
                                     auto steps = RowWithANewScore();
                                     // Index 3 is egg 2. The eggs after it each move down one
                                     // index but must still be matched with themselves, since the
                                     // limit only has room for one egg and the score.
                                     steps.erase(steps.begin() + 3);
                                     return steps;
                                 },
                                 {InTheRow(2), kScore},
                                 20 * 20 + 40 * 15,
                                 Row},
                      ChangeCase{"OneAddedToARowWhileTheLastChanges",
                                 [] {
                                     auto steps = RowWithANewScore();
                                     // Goes in between egg 3 and egg 4, below the row on screen,
                                     // so it touches no other picture. The eggs after it are one
                                     // index further on and must still count as unchanged.
                                     steps.insert(steps.begin() + 5, Copy({30, 50, 10, 10}, 6));
                                     return steps;
                                 },
                                 {{30, 50, 10, 10}, kScore},
                                 10 * 10 + 40 * 15,
                                 Row},
                      // An egg moved under another that stays: the pixels of the one over it
                      // where the moved one was or is are reported with the moved one.
                      ChangeCase{"MovedUnderOneThatStays",
                                 [] {
                                     auto steps = RowWithANewScore();
                                     // Egg 1 moves from x 29 to x 39 and now ends at 59, while egg
                                     // 2 starts at 53 and is drawn later. The box from 29 to 59 is
                                     // 30 * 20 and already holds the 6 columns they share, so egg
                                     // 2 needs no rectangle of its own.
                                     steps[2] = Copy({39, 10, 20, 20}, 4);
                                     return steps;
                                 },
                                 {InTheRow(1), {39, 10, 20, 20}, kScore},
                                 30 * 20 + 40 * 15,
                                 Row},
                      // Drawn the other way round, where they overlap the other is on top.
                      ChangeCase{"OverlappingPicturesSwapped",
                                 [] {
                                     auto steps = kScene;
                                     steps[1] = Copy({40, 30, 20, 20}, 1);
                                     return steps;
                                 },
                                 {{50, 40, 10, 10}},
                                 40 * 40,
                                 [] {
                                     auto steps = kScene;
                                     steps[1] = Copy({40, 30, 20, 20}, 1);
                                     // Both frames hold equal steps in a different order. The
                                     // squares share only x 50 to 60 and y 40 to 50, which must be
                                     // reported; the limit of 40 * 40 allows the box around both
                                     // pictures.
                                     std::swap(steps[1], steps[2]);
                                     return steps;
                                 }},
                      ChangeCase{"AreasOutsideTheFrameAreLeftOut",
                                 [] {
                                     auto steps = kScene;
                                     // Reaches 30 pixels past the right and bottom edges. Cut to
                                     // the frame, 10 by 10 pixels remain, and the limit counts
                                     // only those plus the picture's old place.
                                     steps[3] = Copy({190, 90, 40, 40}, 3);
                                     return steps;
                                 },
                                 {{150, 60, 10, 10}, {190, 90, 10, 10}},
                                 10 * 10 + 10 * 10}),
    [](const ::testing::TestParamInfo<ChangeCase>& change) { return change.param.name; });

// The same forty separate squares as in the table, but here the number of rectangles is checked
// rather than their area.
TEST(FrameChangesTest, ManyPartsAreAtMostTheLimit) {
    char pixels = 0;
    FrameChanges changes;
    Draw(changes, kScene, &pixels);
    auto steps = kScene;
    for (int i = 0; i < 40; ++i) {
        steps.push_back(Copy({i * 4, 90, 2, 2}, 5));
    }
    EXPECT_LE(Draw(changes, steps, &pixels).size(), FrameChanges::kMaxParts);
}

// The whole frame is new on the first frame, into other pixels, at another size, and after the
// display lost what it showed.
TEST(FrameChangesTest, TheWholeFrameWhenTheLastOneIsNotWhatThePixelsHold) {
    const std::vector<SDL_Rect> whole{{0, 0, kWidth, kHeight}};
    std::array<char, 2> pixels{};
    FrameChanges changes;
    // One part equal to the full frame is required; several parts that together cover it would not
    // pass.
    auto same = [&](const std::vector<SDL_Rect>& parts) {
        return parts.size() == 1 && SDL_RectEquals(&parts[0], &whole[0]);
    };
    EXPECT_TRUE(same(Draw(changes, kScene, &pixels[0])));
    EXPECT_TRUE(Draw(changes, kScene, &pixels[0]).empty());
    EXPECT_TRUE(same(Draw(changes, kScene, &pixels[1])));
    // Same address and same steps as the call before, so without Forget the next report would be
    // empty.
    changes.Forget();
    EXPECT_TRUE(same(Draw(changes, kScene, &pixels[1])));
    EXPECT_TRUE(Draw(changes, kScene, &pixels[1]).empty());
    // Begin is called directly because Draw always passes kPitch. Address, width, height and steps
    // are unchanged; only the pitch goes from 800 to 804, and that alone must make the whole frame
    // new.
    changes.Begin(&pixels[1], kWidth, kHeight, kPitch + 4);
    for (const Step& step : kScene) {
        changes.Note(step);
    }
    EXPECT_TRUE(same(changes.End()));
    // Ended without a frame begun: nothing was drawn, nothing changed, the last frame stays.
    EXPECT_TRUE(changes.End().empty());
}

// What the game's frames changed, told apart from what the reported parts say.
struct PlayedChanges {
    // Frames that had one before them to compare with, so one fewer than were drawn.
    int frames = 0;
    long changedPixels = 0;  // that differ from the frame before
    long missedPixels = 0;   // of those, outside every reported part
    int stillFrames = 0;     // frames that reported a tenth of the frame or less
};

// Runs before the engine is built and again after its block has ended, so state held in the game's
// statics neither reaches this run from an earlier test nor carries over into a later one.
void ResetGame() {
    ResetGameStatics();
}

// The game drawn offscreen at 640x360 with its frame changes noted, as a window notes them:
// the menu, the game scene with its eggs idle, a whole reveal, the bonus game and the shelf.
// Each frame is read back and compared with the one before it, pixel by pixel.
PlayedChanges PlayTheGame() {
    ResetGame();
    PlayedChanges played;
    {
        constexpr int kW = 640;
        constexpr int kH = 360;
        TestEngine engine(TestEngineOptions{.assets = "assets",
                                            .seed = 7,
                                            .drawHeadless = true,
                                            .screenWidth = kW,
                                            .screenHeight = kH});
        Renderer& renderer = *engine->System<Renderer>();
        ScreenCapture& capture = *engine->System<ScreenCapture>();
        // Switched on before the first frame is drawn, so the parts are there to read from the
        // start.
        renderer.NoteFrameChanges();
        std::optional<FrameImage> last;
        // One byte for each pixel, set where a reported part covers it. It is reused between
        // frames and must be cleared each time, or old parts would hide missed pixels.
        std::vector<std::uint8_t> reported(static_cast<std::size_t>(kW) * kH);
        // Draws one frame, marks what was reported, counts what really changed, then keeps the
        // picture for the next call. A failed ASSERT returns only from this lambda, so the playing
        // goes on and the frame goes uncounted.
        auto frame = [&] {
            engine->Frame(1.0 / 60);
            std::optional<FrameImage> now = capture.LastFrame();
            ASSERT_TRUE(now.has_value());
            ASSERT_EQ(now->width, kW);
            ASSERT_EQ(now->height, kH);
            std::fill(reported.begin(), reported.end(), 0);
            long reportedArea = 0;
            for (const SDL_Rect& part : renderer.ChangedParts()) {
                reportedArea += static_cast<long>(part.w) * part.h;
                // Cut to the frame so that a part reaching past an edge cannot write outside the
                // map.
                for (int y = std::max(0, part.y); y < std::min(kH, part.y + part.h); ++y) {
                    for (int x = std::max(0, part.x); x < std::min(kW, part.x + part.w); ++x) {
                        reported[static_cast<std::size_t>(y) * kW + x] = 1;
                    }
                }
            }
            if (last) {
                ++played.frames;
                // Multiplying by 10 keeps the comparison in whole numbers: 640 * 360 is 230400, so
                // a frame counts as still with 23040 reported pixels or fewer.
                played.stillFrames += reportedArea * 10 <= long{kW} * kH ? 1 : 0;
                const std::uint8_t* a = now->rgba.data();
                const std::uint8_t* b = last->rgba.data();
                constexpr std::size_t kRow = std::size_t{kW} * 4;
                for (std::size_t y = 0; y < kH; ++y) {
                    // Most rows of a quiet frame are equal, so comparing whole rows first saves
                    // the work of going through them pixel by pixel.
                    if (std::memcmp(a + y * kRow, b + y * kRow, kRow) == 0) {
                        continue;
                    }
                    for (std::size_t x = 0; x < kW; ++x) {
                        const std::size_t i = y * kW + x;
                        const bool changed = std::memcmp(a + i * 4, b + i * 4, 4) != 0;
                        played.changedPixels += changed ? 1 : 0;
                        played.missedPixels += changed && !reported[i] ? 1 : 0;
                    }
                }
            }
            // Must come after the comparison, which still reads the old picture. It is not reset
            // between scenes, so the first frame of a new scene is compared with the last of the
            // one before.
            last = std::move(now);
        };
        auto play = [&](double seconds) {
            // The small margin absorbs rounding in the summed time: half a second gives 30 frames,
            // where a sum just under 0.5 would otherwise add another.
            for (double t = 0; t < seconds - 1e-6; t += 1.0 / 60) {
                frame();
            }
        };
        engine->LoadSceneNow("PreInitializingScene");
        play(0.5);
        engine->LoadScene("gamescene");
        play(1.5);
        // The chest the first visit opens would cover the reveal.
        for (auto* panel : engine->FindAll<Brek::AdModule::ChestPanel>()) {
            panel->Object().Hide();
        }
        play(0.5);
        const platform::Vec2 centre{kW / 2.0f, kH / 2.0f};
        for (int tap = 0; tap < 4; ++tap) {
            // Press and release are queued before separate frames, so each tap takes two frames
            // and the four taps take eight.
            engine->System<platform::Input>()->QueuePointer(true, centre);
            frame();
            engine->System<platform::Input>()->QueuePointer(false, centre);
            frame();
        }
        play(5.5);
        engine->LoadScene("bonusscene");
        play(2);
        engine->LoadScene("shelfscene");
        play(1.5);
    }
    ResetGame();
    return played;
}

// A window sends the display only the reported parts of each frame: a changed pixel outside
// them would stay wrong on screen.
TEST(FrameChangesTest, ThePartsHoldEveryPixelTheGameChanges) {
    const PlayedChanges played = PlayTheGame();
    // The calls above draw 698 frames, of which 697 are compared. This limit and the next make
    // sure that zero missed pixels comes from a full run in which something changed.
    EXPECT_GT(played.frames, 600);
    EXPECT_GT(played.changedPixels, 0);
    EXPECT_EQ(played.missedPixels, 0) << "of " << played.changedPixels << " changed pixels";
    // Idle eggs, a still toy and a still shelf change little of the frame.
    EXPECT_GT(played.stillFrames, played.frames / 4);
}

}  // namespace
