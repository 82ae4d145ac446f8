#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/PixmanCompositor.h"
#include "platform/render/TextCache.h"
#include "platform/ui/FontBook.h"
#include "tests/support/SurfacePixels.h"

using platform::FontBook;
using platform::TextCache;
using Align = platform::Text::Align;

namespace {

// Texts for pixman, drawn by SDL's software renderer on a small surface.
class TextCacheTest : public ::testing::Test {
protected:
    TextCacheTest()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          texts_(renderer_, true) {}
    ~TextCacheTest() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    FontBook fonts_;
    TextCache texts_;
};

// Rendered straight into its texture, a text has the pixels that a rendered surface copied
// into a texture has, for every alignment.
TEST_F(TextCacheTest, ATextIsRenderedIntoItsTextureAsIntoASurface) {
    ASSERT_TRUE(fonts_.HasFont());
    const std::string text = "Surprise eggs\nfor little children, with a longer second line";
    for (Align align : {Align::Left, Align::Centre, Align::Right}) {
        const TextCache::Drawn* drawn = texts_.Get(fonts_, text, 24, 200, false, align);
        ASSERT_TRUE(drawn && drawn->texture);
        const FontBook::Block block = fonts_.Layout(text, 24, false, 200);
        SDL_Surface* surface = fonts_.Render(block, 24, false, align);
        ASSERT_TRUE(surface);
        SDL_Texture* copied = platform::MakePixelTexture(renderer_, surface);
        SDL_FreeSurface(surface);
        ASSERT_TRUE(copied);
        EXPECT_EQ(drawn->width, block.width);
        EXPECT_EQ(drawn->height, block.height);
        EXPECT_EQ(TexturePixelsOf(drawn->texture), TexturePixelsOf(copied))
            << "alignment " << static_cast<int>(align);
        SDL_DestroyTexture(copied);
    }
}

// A long text (a page of a list) goes once undrawn for a few frames; a short one is kept for
// a couple of seconds.
TEST_F(TextCacheTest, ALongTextUndrawnGoesSoonAndAShortOneStays) {
    std::string page;
    for (int line = 0; line < 60; ++line) {
        page += "A line of the privacy list that is long enough to fill the width\n";
    }
    ASSERT_TRUE(texts_.Get(fonts_, page, 24, 0, false, Align::Left));
    ASSERT_TRUE(texts_.Get(fonts_, "Play", 24, 0, false, Align::Left));
    ASSERT_EQ(texts_.Size(), 2u);
    for (int frame = 0; frame < 30; ++frame) {
        texts_.EndFrame();
    }
    EXPECT_EQ(texts_.Size(), 1u);
    ASSERT_TRUE(texts_.Get(fonts_, page, 24, 0, false, Align::Left));
    EXPECT_EQ(texts_.Size(), 2u) << "the long text was still kept, and the short one not";
}

}  // namespace
