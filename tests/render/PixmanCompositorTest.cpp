/*
 * Holds the pixman compositor to what SDL's software renderer draws, from single steps up to whole
 * game scenes. A single step is drawn by each into a 64 x 64 frame over the same two-colour
 * background, and the limit on the difference depends on whether the step is upright at its own
 * size. Further groups check the sampling filters, tinting against colours made in beforehand, and
 * a part of a frame against the whole. The scene tests play a moment twice on new engines, once
 * per compositor, with the game's statics reset around each play.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/PixmanCompositor.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SdlCompositor.h"
#include "tests/support/FrameDifference.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

using platform::Blend;
using platform::Color;
using platform::Compositor;
using platform::Filter;
using platform::FrameImage;
using platform::PixmanCompositor;
using platform::Renderer;
using platform::ScreenCapture;
using platform::SdlCompositor;

namespace {

// ---- one drawing step, drawn by both compositors ---------------------------------------------

constexpr int kSide = 64;

// A 16 x 16 picture with every kind of pixel: opaque red and green, half-transparent blue,
// a clear corner.
SDL_Surface* MakePicture() {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 16; ++y) {
        // Rows lie pitch bytes apart, so the step is made on a byte pointer before the cast to
        // pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * picture->pitch);
        for (int x = 0; x < 16; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 255;
            if (x < 8 && y < 8) {
                r = 230;
            } else if (x >= 8 && y < 8) {
                g = 200;
                r = 40;
            } else if (x < 8) {
                b = 255;
                a = 128;
            } else {
                a = 0;
            }
            row[x] = SDL_MapRGBA(picture->format, r, g, b, a);
        }
    }
    return picture;
}

struct Step {
    const char* name;
    std::function<void(Compositor&, SDL_Texture*)> draw;
    bool exact;  // upright at the picture's own size: the same to a rounding
};

// Each step first paints a background of two colours, then draws.
const Step kSteps[] = {
    {"translucent fill",
     [](Compositor& c, SDL_Texture*) {
         // Spans y 8 to 38 and so blends over both background colours, which meet at y 32.
         c.Fill({10, 8, 40, 30}, {0.2f, 0.8f, 0.4f, 0.5f});
     },
     true},
    {"copy at its size",
     [](Compositor& c, SDL_Texture* t) {
         c.Copy(t, nullptr, {8, 8, 16, 16}, 0, nullptr, SDL_FLIP_NONE, Color::White(), Blend::Over);
     },
     true},
    {"copy tinted and faded",
     [](Compositor& c, SDL_Texture* t) {
         // The tint multiplies colour and alpha: in the blue quarter alpha goes from 128 to 128 *
         // 0.75 = 96, and blue from 255 to 255 * 0.25 = 64.
         c.Copy(t, nullptr, {30, 20, 16, 16}, 0, nullptr, SDL_FLIP_NONE, {1, 0.5f, 0.25f, 0.75f},
                Blend::Over);
     },
     true},
    {"copy faded",
     [](Compositor& c, SDL_Texture* t) {
         c.Copy(t, nullptr, {30, 20, 16, 16}, 0, nullptr, SDL_FLIP_NONE, {1, 1, 1, 0.4f},
                Blend::Over);
     },
     true},
    {"added light",
     [](Compositor& c, SDL_Texture* t) {
         // Added light has to stop at full: over the lower background, 230 in red, the red quarter
         // adds 230 * 0.5 * 0.6 = 69, and 299 must end as 255.
         c.Copy(t, nullptr, {20, 30, 16, 16}, 0, nullptr, SDL_FLIP_NONE, {0.5f, 1, 1, 0.6f},
                Blend::Add);
     },
     true},
    {"replaced, darkened",
     [](Compositor& c, SDL_Texture* t) {
         // Only the opaque upper half is taken, as nothing is blended here: red 230 becomes 230 *
         // 0.7 = 161 whatever lies below.
         const SDL_Rect opaque{0, 0, 16, 8};
         c.Copy(t, &opaque, {10, 10, 16, 8}, 0, nullptr, SDL_FLIP_NONE, {0.7f, 0.7f, 0.7f, 1},
                Blend::None);
     },
     true},
    {"part of the picture",
     [](Compositor& c, SDL_Texture* t) {
         // The right half is green above and clear below, so the lower 8 rows must leave the
         // background as it was.
         const SDL_Rect part{8, 0, 8, 16};
         c.Copy(t, &part, {40, 10, 8, 16}, 0, nullptr, SDL_FLIP_NONE, Color::White(), Blend::Over);
     },
     true},
    {"clipped",
     [](Compositor& c, SDL_Texture* t) {
         // The picture's quarters meet at (16, 16), inside this 9 x 7 clip, so a bit of each is
         // within it. The fill names the whole frame and must still colour only these 63 pixels.
         const SDL_Rect clip{12, 12, 9, 7};
         c.ClipTo(&clip);
         c.Copy(t, nullptr, {8, 8, 16, 16}, 0, nullptr, SDL_FLIP_NONE, Color::White(), Blend::Over);
         c.Fill({0, 0, 64, 64}, {1, 1, 0, 0.5f});
         c.ClipTo(nullptr);
     },
     true},
    {"scaled up",
     [](Compositor& c, SDL_Texture* t) {
         c.Copy(t, nullptr, {4, 6, 48, 40}, 0, nullptr, SDL_FLIP_NONE, Color::White(), Blend::Over);
     },
     false},
    {"scaled down",
     [](Compositor& c, SDL_Texture* t) {
         c.Copy(t, nullptr, {20, 20, 11, 9}, 0, nullptr, SDL_FLIP_NONE, Color::White(),
                Blend::Over);
     },
     false},
    {"mirrored",
     [](Compositor& c, SDL_Texture* t) {
         c.Copy(t, nullptr, {8, 8, 32, 32}, 0, nullptr, SDL_FLIP_HORIZONTAL, Color::White(),
                Blend::Over);
     },
     false},
    {"turned about a corner",
     [](Compositor& c, SDL_Texture* t) {
         // The point is relative to the target rectangle, so the turn is about (30, 20) in the
         // frame.
         const SDL_FPoint corner{0, 0};
         c.Copy(t, nullptr, {30, 20, 32, 32}, 30, &corner, SDL_FLIP_NONE, {1, 0.8f, 0.8f, 0.9f},
                Blend::Over);
     },
     false},
    {"turned light",
     [](Compositor& c, SDL_Texture* t) {
         c.Copy(t, nullptr, {16, 16, 32, 24}, -75, nullptr, SDL_FLIP_NONE, {1, 1, 0.5f, 0.7f},
                Blend::Add);
     },
     false},
    {"scaled up, nearest",
     [](Compositor& c, SDL_Texture* t) {
         c.SampleWith(Filter::Nearest);
         c.Copy(t, nullptr, {4, 6, 48, 40}, 0, nullptr, SDL_FLIP_NONE, Color::White(), Blend::Over);
         // The filter stays set for later copies, so it is put back.
         c.SampleWith(Filter::Smooth);
     },
     false},
    {"turned streak, nearest",
     [](Compositor& c, SDL_Texture* t) {
         c.SampleWith(Filter::Nearest);
         c.Copy(t, nullptr, {10, 24, 40, 12}, 35, nullptr, SDL_FLIP_NONE, {1, 0.45f, 0.95f, 0.8f},
                Blend::Over);
         c.SampleWith(Filter::Smooth);
         // Sampled smoothly again from here.
         c.Copy(t, nullptr, {30, 30, 24, 24}, 0, nullptr, SDL_FLIP_NONE, Color::White(),
                Blend::Over);
     },
     false},
};

// Carries two tests, which both run for each step: SDL against pixman, and a part against the
// whole frame.
class CompositorStepTest : public ::testing::TestWithParam<Step> {};

// Draws the step with SDL's software renderer or with pixman; the frame as RGBA bytes.
std::vector<std::uint8_t> DrawStep(const Step& step, bool pixman) {
    // Surfaces, texture and compositors are made anew in each call, so no clip or filter set by
    // one step reaches another.
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    SDL_Surface* picture = MakePicture();
    SDL_Texture* texture = pixman ? platform::MakePixelTexture(renderer, picture)
                                  : SDL_CreateTextureFromSurface(renderer, picture);
    EXPECT_NE(texture, nullptr);
    // SDL textures default to nearest sampling, while the steps that set no filter are meant to be
    // smooth.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    PixmanCompositor pixmanCompositor;
    SdlCompositor sdlCompositor(renderer);
    // The cast gives both arms a common type; the two compositor classes would not fit one
    // conditional expression without it.
    Compositor& compositor = pixman ? static_cast<Compositor&>(pixmanCompositor) : sdlCompositor;
    if (pixman) {
        EXPECT_TRUE(pixmanCompositor.Begin(frame));
    }
    compositor.Clear({0.1f, 0.2f, 0.3f, 1});
    compositor.Fill({0, 32, 64, 32}, {0.9f, 0.9f, 0.6f, 1});
    step.draw(compositor, texture);
    // Called on the SDL path too, where Begin has not run, so End has to accept that.
    pixmanCompositor.End();
    // SDL queues drawing commands; without the flush the frame could be read before they are
    // carried out.
    SDL_RenderFlush(renderer);
    // RGBA32 is red, green, blue, alpha in byte order on any machine, so the bytes compared do not
    // depend on the frame's own format.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0);
    // Taken as one block: at 32 bits a pixel the rows of 64 are 256 bytes with no padding between
    // them.
    std::vector<std::uint8_t> bytes(
        static_cast<std::uint8_t*>(rgba->pixels),
        static_cast<std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(kSide) * kSide * 4);
    SDL_FreeSurface(rgba);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    return bytes;
}

TEST_P(CompositorStepTest, PixmanDrawsWhatSdlsSoftwareRendererDraws) {
    const std::vector<std::uint8_t> sdl = DrawStep(GetParam(), false);
    const std::vector<std::uint8_t> pixman = DrawStep(GetParam(), true);
    const Difference difference = Compare(sdl.data(), pixman.data(), kSide * kSide);
    if (GetParam().exact) {
        // Upright at their own size: the same pixels, to a rounding of the blend.
        EXPECT_LE(difference.largest, 3) << difference.Text();
    } else {
        // Scaled and turned: both filter, each its own way (pixman smooths the edges of a
        // turned picture, SDL leaves them jagged): only edges may differ.
        EXPECT_LE(difference.mean, 4.0) << difference.Text();
        EXPECT_LE(difference.shareOver16, 0.08) << difference.Text();
    }
}

// A picture of two opaque pixels, red and green, scaled up and turned: sampled at the nearest
// pixel every pixel is red, green or the background; sampled smoothly, the two blend.
struct Sampling {
    const char* name;
    bool pixman;
    Filter filter;
    double degrees;
    bool blends;  // some pixels are a mix
};

// Seven of the eight combinations of compositor, filter and turn; SDL's smooth turned copy is the
// one not listed.
const Sampling kSamplings[] = {
    {"sdl_nearest_upright", false, Filter::Nearest, 0, false},
    {"sdl_nearest_turned", false, Filter::Nearest, 30, false},
    {"sdl_smooth_upright", false, Filter::Smooth, 0, true},
    {"pixman_nearest_upright", true, Filter::Nearest, 0, false},
    {"pixman_nearest_turned", true, Filter::Nearest, 30, false},
    {"pixman_smooth_upright", true, Filter::Smooth, 0, true},
    {"pixman_smooth_turned", true, Filter::Smooth, 30, true},
};

class SamplingTest : public ::testing::TestWithParam<Sampling> {};

TEST_P(SamplingTest, NearestSamplingKeepsThePicturesOwnColours) {
    const Sampling& sampling = GetParam();
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    // One row of two pixels, so they can be written without regard to pitch.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    pixels[0] = SDL_MapRGBA(picture->format, 255, 0, 0, 255);
    pixels[1] = SDL_MapRGBA(picture->format, 0, 255, 0, 255);
    SDL_Texture* texture = sampling.pixman ? platform::MakePixelTexture(renderer, picture)
                                           : SDL_CreateTextureFromSurface(renderer, picture);
    ASSERT_NE(texture, nullptr);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    PixmanCompositor pixmanCompositor;
    SdlCompositor sdlCompositor(renderer);
    Compositor& compositor =
        sampling.pixman ? static_cast<Compositor&>(pixmanCompositor) : sdlCompositor;
    if (sampling.pixman) {
        ASSERT_TRUE(pixmanCompositor.Begin(frame));
    }
    compositor.Clear(Color::Black());
    compositor.SampleWith(sampling.filter);
    // Each source pixel becomes a 24 x 24 block, 576 pixels, of which the test asks for more than
    // 400. The box is centred in the 64 x 64 frame, which leaves room for the turned picture.
    compositor.Copy(texture, nullptr, {8, 20, 48, 24}, sampling.degrees, nullptr, SDL_FLIP_NONE,
                    Color::White(), Blend::Over);
    pixmanCompositor.End();
    SDL_RenderFlush(renderer);
    int red = 0;
    int green = 0;
    int mixed = 0;
    for (int y = 0; y < kSide; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * frame->pitch);
        for (int x = 0; x < kSide; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(row[x], frame->format, &r, &g, &b);
            // Exact values will do, as the picture has only pure red and green and the background
            // is black. A halfway blend such as (128, 127, 0) counts as mixed, and so does an edge
            // smoothed into the background such as (128, 0, 0), so nearest sampling has to leave
            // turned edges hard. Black is not counted.
            if (r == 255 && g == 0 && b == 0) {
                ++red;
            } else if (r == 0 && g == 255 && b == 0) {
                ++green;
            } else if (r != 0 || g != 0 || b != 0) {
                ++mixed;
            }
        }
    }
    if (sampling.blends) {
        EXPECT_GT(mixed, 100);
    } else {
        // Each half covers about half of the 48 x 24 box, upright or turned.
        EXPECT_GT(red, 400);
        EXPECT_GT(green, 400);
        EXPECT_EQ(mixed, 0);
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}

INSTANTIATE_TEST_SUITE_P(Filters, SamplingTest, ::testing::ValuesIn(kSamplings),
                         [](const ::testing::TestParamInfo<Sampling>& sampling) {
                             return std::string(sampling.param.name);
                         });

// A white soft dot drawn with a colour (a spark's halo, a streak) against the same dot with the
// colour multiplied into its pixels beforehand, drawn white: the same pixels, to a level.
struct TintedDot {
    const char* name;
    Blend blend;
    SDL_FRect target;
    double degrees;
    Filter filter;
    Color tint;
};

const TintedDot kTintedDots[] = {
    {"halo_at_its_size", Blend::Add, {10, 12, 24, 24}, 0, Filter::Smooth, {1, 0.4f, 0.2f, 0.6f}},
    {"white_halo_faded", Blend::Add, {30, 28, 24, 24}, 0, Filter::Smooth, {1, 1, 1, 0.3f}},
    {"halo_stretched", Blend::Add, {6, 6, 50, 44}, 0, Filter::Smooth, {0.3f, 0.9f, 1, 0.8f}},
    {"streak_turned_nearest",
     Blend::Over,
     {8, 26, 48, 10},
     35,
     Filter::Nearest,
     {1, 0.45f, 0.95f, 0.8f}},
    {"spark_laid_over", Blend::Over, {20, 20, 24, 24}, 0, Filter::Smooth, {0.2f, 0.6f, 1, 1}},
    {"light_turned_smooth", Blend::Add, {16, 16, 32, 20}, -75, Filter::Smooth, {1, 1, 0.5f, 0.7f}},
};

class TintedDotTest : public ::testing::TestWithParam<TintedDot> {};

// A 24 x 24 dot, soft from a bright core to clear corners, premultiplied: each channel is the
// colour's times the dot's alpha (white: all four the same).
SDL_Texture* MakeDot(SDL_Renderer* renderer, Color colour) {
    constexpr int kDot = 24;
    return platform::MakeFilledPixelTexture(
        renderer, SDL_PIXELFORMAT_ARGB8888, kDot, kDot, [&](void* pixels, int pitch) {
            for (int y = 0; y < kDot; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * pitch);
                for (int x = 0; x < kDot; ++x) {
                    // Pixel centres are mapped to the range -1 to 1 across the dot: x 0 gives
                    // -0.96 and x 12 gives 0.04.
                    const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2 - 1;
                    const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2 - 1;
                    // Full within a sixth of the radius, as 1.2 * (1 - 1/6) = 1, and zero from the
                    // radius outwards: a corner pixel at distance 1.36 gives a negative value,
                    // clamped to 0.
                    const float coverage =
                        std::clamp(1.2f * (1 - std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
                    // The white dot's own level, then the colour made into it.
                    const float white = std::round(coverage * 255);
                    // Starts from the rounded white level, so the coloured dot is built from the
                    // same 8-bit steps as the white one. With white 255 and the tint {1, 0.4, 0.2,
                    // 0.6}, alpha and red are 153, green 61 and blue 31.
                    const auto level = [&](float channel) {
                        return static_cast<Uint32>(std::lround(white * channel * colour.a));
                    };
                    row[x] = level(1) << 24 | level(colour.r) << 16 | level(colour.g) << 8 |
                             level(colour.b);
                }
            }
            return true;
        });
}

TEST_P(TintedDotTest, AWhiteDotTintedIsTheDotWithItsColourMadeIn) {
    const TintedDot& dot = GetParam();
    auto draw = [&](bool tintedBefore) {
        std::vector<Uint32> pixels(static_cast<std::size_t>(kSide) * kSide);
        // The surface only wraps the vector's memory, so the pixels remain after SDL_FreeSurface
        // and can be returned.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
        // The colour enters in exactly one place: in the dot's pixels here, or as the tint of Copy
        // below.
        SDL_Texture* texture = MakeDot(renderer, tintedBefore ? dot.tint : Color::White());
        EXPECT_NE(texture, nullptr);
        PixmanCompositor compositor;
        EXPECT_TRUE(compositor.Begin(frame));
        compositor.Clear({0.1f, 0.2f, 0.3f, 1});
        compositor.Fill({0, 32, 64, 32}, {0.9f, 0.9f, 0.6f, 1});
        compositor.SampleWith(dot.filter);
        // Twice, so that a second copy of the same picture draws as the first.
        for (int time = 0; time < 2; ++time) {
            const SDL_FRect target{dot.target.x + static_cast<float>(time) * 5, dot.target.y,
                                   dot.target.w, dot.target.h};
            compositor.Copy(texture, nullptr, target, dot.degrees, nullptr, SDL_FLIP_NONE,
                            tintedBefore ? Color::White() : dot.tint, dot.blend);
        }
        compositor.End();
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(frame);
        return pixels;
    };
    const std::vector<Uint32> tinted = draw(false);
    const std::vector<Uint32> madeIn = draw(true);
    int largest = 0;
    int changed = 0;
    for (std::size_t i = 0; i < tinted.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>(tinted[i] >> shift & 0xff);
            const int b = static_cast<int>(madeIn[i] >> shift & 0xff);
            largest = std::max(largest, std::abs(a - b));
        }
        // The background as Clear and Fill leave it in the upper and lower 32 rows: 0.1, 0.2 and
        // 0.3 of 255 round to 26, 51 and 77 (1a, 33, 4d), and 0.9, 0.9 and 0.6 to 230, 230 and 153
        // (e6, e6, 99).
        const Uint32 background = i < tinted.size() / 2 ? 0xff1a334d : 0xffe6e699;
        changed += tinted[i] != background ? 1 : 0;
    }
    // A level of rounding for each of the two copies, where they overlap.
    EXPECT_LE(largest, 2);
    // Without this, two frames with no dot on them would match and pass.
    EXPECT_GT(changed, 100) << "the dot was not drawn";
}

INSTANTIATE_TEST_SUITE_P(Dots, TintedDotTest, ::testing::ValuesIn(kTintedDots),
                         [](const ::testing::TestParamInfo<TintedDot>& dot) {
                             return std::string(dot.param.name);
                         });

// Draws the step with pixman into a frame of `width` x `height` whose top-left corner is at
// `origin` of a 64 x 64 drawing; the frame's pixels, native 32-bit values.
std::vector<Uint32> DrawStepPart(const Step& step, SDL_Point origin, int width, int height) {
    // This surface and its renderer serve only to make the texture; the drawing goes into the
    // vector below.
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    SDL_Surface* picture = MakePicture();
    SDL_Texture* texture = platform::MakePixelTexture(renderer, picture);
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
    PixmanCompositor compositor;
    EXPECT_TRUE(compositor.Begin(pixels.data(), width, height, width * 4, SDL_PIXELFORMAT_ARGB8888,
                                 origin));
    // Coordinates stay those of the whole drawing. With the origin at (13, 21), the lower
    // background, which starts at y 32, begins in row 11 of the part.
    compositor.Clear({0.1f, 0.2f, 0.3f, 1});
    compositor.Fill({0, 32, 64, 32}, {0.9f, 0.9f, 0.6f, 1});
    step.draw(compositor, texture);
    compositor.End();
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    return pixels;
}

// A part of a frame drawn on its own (a turned copy trimmed to what it paints) has the very
// pixels of that part of the whole frame: everything is placed and sampled as in the whole.
TEST_P(CompositorStepTest, APartDrawnOnItsOwnIsThatPartOfTheWholeFrame) {
    // The part covers x 13 to 42 and y 21 to 45, so its edges cut through several of the copies
    // and the seam of the background lies inside it.
    constexpr SDL_Point kOrigin{13, 21};
    constexpr int kWidth = 30;
    constexpr int kHeight = 25;
    const std::vector<Uint32> whole = DrawStepPart(GetParam(), {0, 0}, kSide, kSide);
    const std::vector<Uint32> part = DrawStepPart(GetParam(), kOrigin, kWidth, kHeight);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Part pixel (0, 0) is whole pixel 21 * 64 + 13 = 1357.
            const Uint32 expected = whole[static_cast<std::size_t>(y + kOrigin.y) * kSide +
                                          static_cast<std::size_t>(x + kOrigin.x)];
            differing += part[static_cast<std::size_t>(y) * kWidth + x] != expected ? 1 : 0;
        }
    }
    // No tolerance, not even for the steps marked inexact: both frames are drawn by pixman.
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, CompositorStepTest, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<Step>& step) {
                             std::string name = step.param.name;
                             // GoogleTest names may hold only letters, digits and underscores:
                             // "scaled up, nearest" becomes scaled_up__nearest, the comma and the
                             // space each giving one. Step names have to remain distinct after
                             // this.
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     // The cast is needed because isalnum is undefined for
                                     // negative char values.
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

// ---- whole scenes, drawn by both -----------------------------------------------------------

struct Moment {
    const char* name;
    const char* scene;
    double seconds;  // played after the scene is loaded
    bool reveal;     // the front egg tapped open first
};

// For the row with a reveal, the seconds are counted after the taps: 2 s of waiting, 8 frames of
// tapping, then 1.2 s.
const Moment kMoments[] = {
    {"launch", "PreInitializingScene", 1.0, false},
    {"game_with_chest_panel", "gamescene", 2.5, false},
    {"reveal_with_fireworks", "gamescene", 1.2, true},
    {"shelf", "shelfscene", 2.0, false},
    {"bonus_with_falling_eggs", "bonusscene", 9.0, false},
};

class SceneCompositorTest : public ::testing::TestWithParam<Moment> {
protected:
    // Plays the moment on a new engine, drawn by pixman or by SDL's renderer; its last frame.
    static FrameImage Play(const Moment& moment, bool sdl) {
        // Statics outlive an engine, so they are reset before a play; otherwise the second play
        // could differ from the first for reasons other than the drawing.
        ResetGameStatics();
        FrameImage image;
        {
            // The inner block ends the engine's life before the statics are reset again below.
            TestEngine engine(TestEngineOptions{.assets = "assets", .drawHeadless = true});
            if (sdl) {
                // Chosen before a scene is loaded, so that the whole play is drawn by one
                // compositor.
                engine->System<Renderer>()->DrawWithSdlRenderer();
            }
            // The other scenes are entered through this one too; the condition below keeps the
            // launch moment from loading it twice.
            engine->LoadSceneNow("PreInitializingScene");
            if (std::string(moment.scene) != "PreInitializingScene") {
                engine->LoadSceneNow(moment.scene);
            }
            auto frames = [&](double seconds) {
                // The same floating-point sum runs in both plays, so they get the same number of
                // frames and their pictures show the same moment.
                for (double t = 0; t < seconds; t += 1.0 / 60) {
                    engine->Frame(1.0 / 60);
                }
            };
            if (moment.reveal) {
                frames(2.0);
                const platform::Vec2 centre{640, 360};
                // Press and release get a frame each, so the taps reach the game as four separate
                // ones.
                for (int tap = 0; tap < 4; ++tap) {
                    engine->System<platform::Input>()->QueuePointer(true, centre);
                    engine->Frame(1.0 / 60);
                    engine->System<platform::Input>()->QueuePointer(false, centre);
                    engine->Frame(1.0 / 60);
                }
            }
            frames(moment.seconds);
            auto frame = engine->System<ScreenCapture>()->LastFrame();
            EXPECT_TRUE(frame.has_value());
            if (frame) {
                // Copied out, as the engine is gone by the time the picture is returned. With no
                // frame the image stays empty, and the test stops on that.
                image = *frame;
            }
        }
        ResetGameStatics();
        return image;
    }
};

TEST_P(SceneCompositorTest, PixmanDrawsTheSceneAsSdlsRendererDoes) {
    // Headless and windowed frames with SDL's software renderer are drawn by pixman; a GPU
    // renderer draws them itself, as SDL's renderer does here.
    const FrameImage pixman = Play(GetParam(), false);
    const FrameImage sdl = Play(GetParam(), true);
    // Sizes are checked first, as the comparison goes through width * height pixels of both
    // buffers.
    ASSERT_EQ(pixman.rgba.size(), sdl.rgba.size());
    ASSERT_FALSE(pixman.rgba.empty());
    const Difference difference =
        Compare(sdl.rgba.data(), pixman.rgba.data(), pixman.width * pixman.height);
    // Only the edges of turned and scaled pictures differ (the tumbling eggs: under 1 %).
    EXPECT_LE(difference.mean, 1.5) << difference.Text();
    EXPECT_LE(difference.shareOver16, 0.02) << difference.Text();
}

INSTANTIATE_TEST_SUITE_P(Moments, SceneCompositorTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& moment) {
                             return std::string(moment.param.name);
                         });

}  // namespace
