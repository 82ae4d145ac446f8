#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/PixmanCompositor.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "tests/support/TestEngine.h"

using platform::Blend;
using platform::Color;
using platform::Log;
using platform::PixmanCompositor;
using platform::Texture;
using platform::TextureCache;

namespace {

// A picture cache over SDL's software renderer on a small surface, with the test square.
class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          square_(Texture::FromFile(TestEngine::SourceDir() +
                                    "/tests/data/render/pictures/square.svg")) {
        log_.SetQuiet(true);
        cache_ = std::make_unique<TextureCache>(renderer_, log_);
    }
    ~TextureCacheTest() override {
        cache_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    Log log_;
    std::shared_ptr<Texture> square_;
    std::unique_ptr<TextureCache> cache_;
};

TEST_F(TextureCacheTest, OnePictureStillAtTwoSizesGetsARasterOfEachSize) {
    // The front egg and the eggs behind it: one picture, drawn at two sizes in every frame.
    TextureCache::Drawable large;
    TextureCache::Drawable small;
    for (int frame = 0; frame < 12; ++frame) {
        large = cache_->GetExact(square_, 90, 90);
        small = cache_->GetExact(square_, 40, 40);
        cache_->EndFrame();
    }
    EXPECT_TRUE(large.exact);
    EXPECT_EQ(large.width, 90);
    EXPECT_TRUE(small.exact);
    EXPECT_EQ(small.width, 40);
}

TEST_F(TextureCacheTest, APictureStillInABoxOfOtherProportionsGetsARasterOfTheBox) {
    // A panel stretched to its place, wider or taller than its picture.
    const auto bar = Texture::FromFile(TestEngine::SourceDir() +
                                       "/tests/data/render/pictures/bar.svg");  // 200 x 50
    TextureCache::Drawable taller;
    TextureCache::Drawable wider;
    for (int frame = 0; frame < 12; ++frame) {
        taller = cache_->GetExact(bar, 100, 60);
        wider = cache_->GetExact(square_, 120, 40);
        cache_->EndFrame();
    }
    ASSERT_TRUE(taller.exact);
    EXPECT_EQ(taller.width, 100);
    EXPECT_EQ(taller.height, 60);
    ASSERT_TRUE(wider.exact);
    EXPECT_EQ(wider.width, 120);
    EXPECT_EQ(wider.height, 40);
}

// Pictures zooming up at once are rasterised a budget of pixels a frame; the others draw at the
// nearest size they have until a later frame makes theirs. A picture with no raster at all is
// made at once: there is nothing else to draw it from.
TEST_F(TextureCacheTest, AFrameRasterisesOnlyABudgetOfPixels) {
    const std::string pictures = TestEngine::SourceDir() + "/tests/data/render/pictures/";
    const auto bar = Texture::FromFile(pictures + "bar.svg");  // 200 x 50
    ASSERT_TRUE(cache_->Get(square_, 0.5f).texture);
    ASSERT_TRUE(cache_->Get(bar, 0.5f).texture);
    cache_->EndFrame();

    // 500 x 500 and 1000 x 250 pixels: more than a frame rasterises.
    EXPECT_NEAR(cache_->Get(square_, 5).scale, 5, 1);
    EXPECT_LT(cache_->Get(bar, 5).scale, 1) << "drawn from its small raster meanwhile";
    const auto newcomer = Texture::FromFile(pictures + "stripes.svg");
    EXPECT_TRUE(cache_->Get(newcomer, 5).texture);
    cache_->EndFrame();
    EXPECT_NEAR(cache_->Get(bar, 5).scale, 5, 1);
}

// A soft picture drawn large is rasterised small and stretched; where pixman draws, a size it
// holds gets an exact copy stretched from that raster as soon as the next frame.
TEST_F(TextureCacheTest, ASoftPictureIsRasterisedSmallAndStretched) {
    const auto glow =
        Texture::FromFile(TestEngine::SourceDir() + "/tests/data/render/pictures/glow.svg");
    ASSERT_TRUE(glow->IsSoft());
    EXPECT_LT(cache_->Get(glow, 8).scale, 3) << "a soft picture is not rasterised at its size";
    EXPECT_NEAR(cache_->Get(square_, 8).scale, 8, 1.5);

    TextureCache pixman(renderer_, log_, {}, {}, true);
    TextureCache::Drawable held;
    for (int frame = 0; frame < 2; ++frame) {
        held = pixman.GetExact(glow, 800, 800);
        pixman.EndFrame();
    }
    ASSERT_TRUE(held.exact);
    EXPECT_EQ(held.width, 800);
    EXPECT_EQ(held.height, 800);
    // The stretched copy and the small raster; no 800-pixel ladder raster.
    EXPECT_LT(pixman.BytesHeld(), std::int64_t{800} * 800 * 4 * 5 / 4);
}

// A soft picture turned at a size larger than its small raster is turned at the raster's size,
// and that one copy serves every drawn size at its angle: a zoom makes no copy per size.
TEST_F(TextureCacheTest, ASoftPictureDrawnLargeIsTurnedAtItsSmallRastersSize) {
    const auto glow =
        Texture::FromFile(TestEngine::SourceDir() + "/tests/data/render/pictures/glow.svg");
    TextureCache pixman(renderer_, log_, {}, {}, true);
    const TextureCache::Drawable large = pixman.GetTurned(glow, 800, 800, 30);
    pixman.EndFrame();
    ASSERT_TRUE(large.texture);
    EXPECT_FALSE(large.exact) << "drawn stretched";
    EXPECT_LT(large.madeWidth, 400);
    EXPECT_EQ(large.madeWidth, large.madeHeight);
    EXPECT_LT(large.boxWidth, 600) << "the copy is of the small raster, not of the drawn size";
    const TextureCache::Drawable smaller = pixman.GetTurned(glow, 700, 700, 31);
    EXPECT_EQ(smaller.texture, large.texture);
    EXPECT_EQ(smaller.madeWidth, large.madeWidth);
    pixman.EndFrame();
    // At or under its raster's size, and any picture that is not soft: turned at the drawn size.
    const TextureCache::Drawable small = pixman.GetTurned(glow, 90, 90, 30);
    ASSERT_TRUE(small.texture);
    EXPECT_TRUE(small.exact);
    EXPECT_EQ(small.madeWidth, 90);
    const TextureCache::Drawable square = pixman.GetTurned(square_, 500, 500, 30);
    ASSERT_TRUE(square.texture);
    EXPECT_TRUE(square.exact);
    EXPECT_EQ(square.madeWidth, 500);
}

TEST_F(TextureCacheTest, APictureThatKeepsGrowingGetsNoRasterOfItsPassingSizes) {
    for (int frame = 0; frame < 30; ++frame) {
        const int side = 40 + frame;
        const TextureCache::Drawable growing = cache_->GetExact(square_, side, side);
        EXPECT_FALSE(growing.exact) << "at " << side << " pixels";
        cache_->EndFrame();
    }
}

}  // namespace

// What one scene drew and the next does not draw is freed once the next has drawn a few frames:
// its exact sizes and its ladder rasters, and the sizes of a picture that both scenes draw but
// the new one no longer draws at.
TEST_F(TextureCacheTest, ASceneChangeFreesWhatTheNewSceneDoesNotDraw) {
    const auto bar =
        Texture::FromFile(TestEngine::SourceDir() + "/tests/data/render/pictures/bar.svg");
    for (int frame = 0; frame < 12; ++frame) {
        cache_->GetExact(square_, 90, 90);
        cache_->Get(square_, 0.5f);
        cache_->GetTurned(square_, 60, 60, 30);
        ASSERT_TRUE(cache_->GetExact(bar, 100, 25).texture);
        cache_->EndFrame();
    }
    const std::int64_t barExact = std::int64_t{100} * 25 * 4;
    cache_->SceneChanged();
    const std::int64_t oldScene = cache_->BytesHeld();
    ASSERT_GT(oldScene, 2 * barExact);
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 2) {
            EXPECT_EQ(cache_->BytesHeld(), oldScene) << "nothing goes before the scene settles";
        }
        EXPECT_TRUE(cache_->GetExact(bar, 100, 25).exact);
        cache_->EndFrame();
    }
    EXPECT_EQ(cache_->BytesHeld(), barExact);
}

// A turning picture larger than a small part of the screen is turned as it is drawn: its copies
// would take several MiB at every step of its turn.
TEST_F(TextureCacheTest, OnlyPicturesOfModestSizeGetTurnedCopies) {
    struct Case {
        int side;
        bool copied;
    };
    for (const Case& each : {Case{60, true}, Case{500, true}, Case{1000, false}}) {
        EXPECT_EQ(cache_->GetTurned(square_, each.side, each.side, 30).texture != nullptr,
                  each.copied)
            << each.side << " pixels";
        cache_->EndFrame();
    }
}

// A turned copy drawn in one frame only goes once it was not drawn for two seconds (a picture
// zooming as it turns makes one a frame), one drawn in several frames (a tumbling egg's angle,
// which the other eggs come back to) once it was not drawn for five, and one drawn again and
// again at its angle stays.
TEST_F(TextureCacheTest, ATurnedCopyNotDrawnForAWhileIsFreed) {
    const auto bytes = [](const TextureCache::Drawable& copy) {
        return std::int64_t{copy.width} * copy.height * 4;
    };
    ASSERT_TRUE(cache_->GetTurned(square_, 60, 60, 30).texture);
    const TextureCache::Drawable once = cache_->GetTurned(square_, 60, 60, 45);
    const TextureCache::Drawable twice = cache_->GetTurned(square_, 60, 60, 60);
    ASSERT_TRUE(once.texture && twice.texture);
    cache_->EndFrame();
    ASSERT_EQ(cache_->GetTurned(square_, 60, 60, 61).texture, twice.texture);
    cache_->EndFrame();
    const std::int64_t all = cache_->BytesHeld();
    for (int frame = 2; frame <= 400; ++frame) {
        if (frame % 50 == 0) {
            const std::int64_t before = cache_->BytesHeld();
            ASSERT_TRUE(cache_->GetTurned(square_, 60, 60, 30).texture);
            EXPECT_EQ(cache_->BytesHeld(), before) << "the copy at 30 degrees was made again";
        }
        if (frame == 200) {
            EXPECT_EQ(cache_->BytesHeld(), all - bytes(once))
                << "after three seconds only the copy drawn once is freed";
        }
        cache_->EndFrame();
    }
    EXPECT_EQ(cache_->BytesHeld(), all - bytes(once) - bytes(twice));
    ASSERT_TRUE(cache_->GetTurned(square_, 60, 60, 45).texture);
    EXPECT_EQ(cache_->BytesHeld(), all - bytes(twice));
}

// The old scene's large pictures and its turned copies go as soon as a new scene is loaded,
// before it rasterises what it shows; small pictures wait until it has drawn a few frames, in
// case it shows them too. A turned copy the new scene draws is made again as it is asked for.
TEST_F(TextureCacheTest, ASceneChangeFreesTheOldScenesLargePicturesAndTurnedCopiesAtOnce) {
    for (int frame = 0; frame < 12; ++frame) {
        ASSERT_TRUE(cache_->GetExact(square_, 600, 600).texture);
        ASSERT_TRUE(cache_->GetExact(square_, 40, 40).texture);
        ASSERT_TRUE(cache_->GetTurned(square_, 60, 60, 30).texture);
        ASSERT_TRUE(cache_->GetTurned(square_, 60, 60, 45).texture);
        cache_->EndFrame();
    }
    const std::int64_t small = std::int64_t{40} * 40 * 4;
    ASSERT_GT(cache_->BytesHeld(), small + std::int64_t{600} * 600 * 4);
    cache_->SceneChanged();
    EXPECT_EQ(cache_->BytesHeld(), small);
    const TextureCache::Drawable turned = cache_->GetTurned(square_, 60, 60, 30);
    ASSERT_TRUE(turned.texture);
    EXPECT_GT(cache_->BytesHeld(), small);
}

// A picture still at a new large size lets go of its earlier large sizes not drawn lately (a
// glow zoomed from one still size to the next), and a size let go is made again at once when
// it is asked for again, as it was drawn before.
TEST_F(TextureCacheTest, ALargeExactSizeNotDrawnLatelyGoesWhenThePictureIsStillAtAnother) {
    const auto glow =
        Texture::FromFile(TestEngine::SourceDir() + "/tests/data/render/pictures/glow.svg");
    TextureCache pixman(renderer_, log_, {}, {}, true);
    const auto holdStill = [&](int side, int frames) {
        TextureCache::Drawable held;
        for (int frame = 0; frame < frames; ++frame) {
            held = pixman.GetExact(glow, side, side);
            pixman.EndFrame();
        }
        return held;
    };
    const std::int64_t first = std::int64_t{800} * 800 * 4;
    const std::int64_t second = std::int64_t{700} * 700 * 4;
    ASSERT_TRUE(holdStill(800, 2).exact);
    ASSERT_GE(pixman.BytesHeld(), first);
    for (int frame = 0; frame < 5; ++frame) {
        pixman.EndFrame();  // drawn elsewise meanwhile (zooming, turned)
    }
    ASSERT_TRUE(holdStill(700, 2).exact);
    EXPECT_GE(pixman.BytesHeld(), second);
    EXPECT_LT(pixman.BytesHeld(), first) << "the 800-pixel copy is still held";

    const TextureCache::Drawable back = pixman.GetExact(glow, 800, 800);
    EXPECT_TRUE(back.exact) << "the size drawn before waited for frames to be made again";
    EXPECT_EQ(back.width, 800);
    // Both still sizes were drawn within the last frames: neither goes.
    pixman.EndFrame();
    EXPECT_TRUE(pixman.GetExact(glow, 700, 700).exact);
    EXPECT_GE(pixman.BytesHeld(), first + second);
}

// A still picture keeps only its exact raster: the ladder's sizes it was drawn at while it
// moved go once the exact one is made.
TEST_F(TextureCacheTest, AStillPicturesExactRasterTakesThePlaceOfItsLadderRasters) {
    TextureCache::Drawable still;
    for (int frame = 0; frame < 12; ++frame) {
        still = cache_->GetExact(square_, 90, 90);
        cache_->EndFrame();
    }
    ASSERT_TRUE(still.exact);
    EXPECT_EQ(cache_->BytesHeld(), std::int64_t{90} * 90 * 4);
}

namespace {

// The pixels of a pixman texture, laid into a clear frame of `width` x `height` at (left, top).
std::vector<Uint32> LaidInto(SDL_Texture* texture, int width, int height, int left, int top) {
    std::vector<Uint32> frame(static_cast<std::size_t>(width) * height, 0);
    int w = 0;
    int h = 0;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < w; ++x) {
            EXPECT_TRUE(x + left < width && y + top < height) << "outside the box";
            if (x + left < width && y + top < height) {
                frame[static_cast<std::size_t>(y + top) * width + x + left] = row[x];
            }
        }
    }
    SDL_UnlockTexture(texture);
    return frame;
}

// A turned copy keeps only the part of its box that the picture paints, and drawn at its place
// in the box it is pixel for pixel the picture turned into the whole box: a tumbling egg, and
// the bonus game's round sunburst, whose box at 45 degrees is twice its painted part.
TEST(TurnedCopyTest, ATrimmedCopyIsTheWholeTurnedPictureWithoutItsClearEdges) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Log log;
    log.SetQuiet(true);
    const std::string pictures = TestEngine::SourceDir() + "/assets/pictures/bonus/";
    const auto egg = Texture::FromFile(pictures + "falling_egg.svg");
    const auto sunburst = Texture::FromFile(pictures + "sunburst.svg");
    // The pictures at the sizes a child sees in a window of the frame's height; how much of its
    // box the copy may keep: an egg upright fills most of it, an egg turned by about 45 degrees
    // half.
    struct Turn {
        std::shared_ptr<Texture> picture;
        int width;
        int height;
        int frameHeight;
        float degrees;
        double share;
    };
    const Turn turns[] = {
        {egg, 86, 108, 720, 5, 0.8},          {egg, 86, 108, 720, 45, 0.55},
        {egg, 86, 108, 720, 90, 0.85},        {egg, 86, 108, 720, 130, 0.55},
        {egg, 86, 108, 720, 215, 0.55},       {egg, 86, 108, 720, 310, 0.55},
        {sunburst, 756, 756, 1080, 45, 0.55}, {sunburst, 756, 756, 1080, 10, 0.8},
        {sunburst, 538, 538, 768, 45, 0.55},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(std::to_string(turn.width) + " pixels at " + std::to_string(turn.degrees) +
                     " degrees");
        TextureCache cache(renderer, log, {}, {}, true);
        cache.SetFrameHeight(turn.frameHeight);
        const TextureCache::Drawable copy =
            cache.GetTurned(turn.picture, turn.width, turn.height, turn.degrees);
        ASSERT_NE(copy.texture, nullptr);
        EXPECT_LT(copy.width * copy.height, turn.share * copy.boxWidth * copy.boxHeight)
            << "the clear corners are kept";
        const std::vector<Uint32> trimmed =
            LaidInto(copy.texture, copy.boxWidth, copy.boxHeight, copy.left, copy.top);

        // The same picture turned by pixman into a clear box of the whole copy's size.
        const TextureCache::Drawable upright =
            cache.Get(turn.picture,
                      static_cast<float>(turn.width) / static_cast<float>(turn.picture->Width()));
        std::vector<Uint32> whole(static_cast<std::size_t>(copy.boxWidth) * copy.boxHeight, 0);
        PixmanCompositor compositor;
        ASSERT_TRUE(compositor.Begin(whole.data(), copy.boxWidth, copy.boxHeight, copy.boxWidth * 4,
                                     SDL_PIXELFORMAT_ARGB8888));
        const SDL_FRect target{(copy.boxWidth - turn.width) / 2.0f,
                               (copy.boxHeight - turn.height) / 2.0f,
                               static_cast<float>(turn.width), static_cast<float>(turn.height)};
        compositor.Copy(upright.texture, nullptr, target, -turn.degrees, nullptr, SDL_FLIP_NONE,
                        Color::White(), Blend::Over);
        compositor.End();

        int differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            differing += trimmed[i] != whole[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Pictures are drawn in proportion to the frame's height, and so is the largest turned copy:
// the same pictures get copies at every window size. The bonus game's sunburst, 0.7 of the
// height across, keeps its turned copy at every size and angle (turned pixel by pixel on every
// frame instead, it cost 5 ms at 2400 x 1080), while a picture as large as the frame, or a toy
// shown large and turning, is turned as it is drawn at every size.
TEST(TurnedCopyTest, TheLargestTurnedCopyGrowsWithTheFrame) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Log log;
    log.SetQuiet(true);
    const auto sunburst =
        Texture::FromFile(TestEngine::SourceDir() + "/assets/pictures/bonus/sunburst.svg");
    const auto square =
        Texture::FromFile(TestEngine::SourceDir() + "/tests/data/render/pictures/square.svg");
    struct Case {
        std::shared_ptr<Texture> picture;
        int side;
        int frameHeight;
        float degrees;
        bool copied;
    };
    const Case cases[] = {
        {sunburst, 504, 720, 45, true},  {sunburst, 538, 768, 45, true},
        {sunburst, 538, 768, 40, true},  {sunburst, 756, 1080, 0, true},
        {sunburst, 756, 1080, 45, true}, {sunburst, 1008, 1440, 45, true},
        {square, 500, 720, 30, true},    {square, 750, 1080, 30, true},
        {square, 576, 720, 45, false},   {square, 864, 1080, 45, false},
        {square, 720, 720, 30, false},   {square, 1080, 1080, 30, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.side) + " pixels at " + std::to_string(each.degrees) +
                     " degrees in a frame " + std::to_string(each.frameHeight) + " high");
        TextureCache cache(renderer, log, {}, {}, true);
        cache.SetFrameHeight(each.frameHeight);
        const TextureCache::Drawable copy =
            cache.GetTurned(each.picture, each.side, each.side, each.degrees);
        EXPECT_EQ(copy.texture != nullptr, each.copied);
        if (!copy.texture) {
            continue;
        }
        cache.EndFrame();
        // Kept: the next frames, a little further on in the same step, draw the same copy.
        for (int frame = 1; frame <= 3; ++frame) {
            const TextureCache::Drawable again =
                cache.GetTurned(each.picture, each.side, each.side,
                                each.degrees + 0.4f * static_cast<float>(frame));
            EXPECT_EQ(again.texture, copy.texture);
            cache.EndFrame();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
