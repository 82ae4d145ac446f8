#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/FontBook.h"

using platform::FontBook;

namespace {

TEST(FontBookTest, FindsAFontThatCoversChinese) {
    const FontBook::Face& face = FontBook::InterfaceFace();
    ASSERT_FALSE(face.file.empty());
    EXPECT_TRUE(face.coversChinese) << face.file;
    FontBook fonts;
    EXPECT_TRUE(fonts.HasFont());
}

TEST(FontBookTest, BreaksChineseBetweenCharactersAndLatinAtSpaces) {
    FontBook fonts;
    const int width = 200;
    const FontBook::Block chinese = fonts.Layout(
        "本清单说明惊喜蛋在各渠道版本中使用的系统权限，使用目的和调用时机。", 24, false, width);
    ASSERT_GT(chinese.lines.size(), 2u);
    for (std::size_t i = 0; i < chinese.lines.size(); ++i) {
        EXPECT_LE(chinese.lineWidths[i], width) << chinese.lines[i];
        // Closing punctuation never starts a line.
        EXPECT_FALSE(chinese.lines[i].starts_with("，")) << chinese.lines[i];
        EXPECT_FALSE(chinese.lines[i].starts_with("。")) << chinese.lines[i];
    }
    // Full lines: a Chinese line breaks close to the width, not at the last space.
    EXPECT_GT(chinese.lineWidths[0], width - 30);

    const FontBook::Block latin = fonts.Layout("surprise eggs for little children", 24, false, 150);
    ASSERT_GT(latin.lines.size(), 1u);
    std::string joined;
    for (const std::string& line : latin.lines) {
        EXPECT_FALSE(line.ends_with(" ")) << '"' << line << '"';
        EXPECT_FALSE(line.starts_with(" ")) << '"' << line << '"';
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, "surprise eggs for little children");
}

TEST(FontBookTest, KeepsLineBreaksAndMeasuresEveryLine) {
    FontBook fonts;
    const FontBook::Block block = fonts.Layout("第一行\n\n第三行", 20, false, 0);
    ASSERT_EQ(block.lines.size(), 3u);
    EXPECT_EQ(block.lines[1], "");
    EXPECT_EQ(block.height, 3 * block.lineHeight);
    EXPECT_GT(block.width, 0);
    EXPECT_EQ(fonts.Layout("", 20, false, 100).lines.size(), 0u);
}

// The pixels of a rendered block, row by row without padding.
std::vector<std::uint8_t> PixelsOf(SDL_Surface* surface) {
    std::vector<std::uint8_t> pixels;
    if (!surface) {
        return pixels;
    }
    const auto row = static_cast<std::size_t>(surface->w) * surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        const auto* start = static_cast<const std::uint8_t*>(surface->pixels) +
                            static_cast<std::ptrdiff_t>(y) * surface->pitch;
        pixels.insert(pixels.end(), start, start + row);
    }
    SDL_FreeSurface(surface);
    return pixels;
}

// A text drawn at a hundred pixel sizes (a label growing and shrinking) keeps only a few fonts
// open, and a size whose font was closed renders as it did when first opened, bold or not.
TEST(FontBookTest, KeepsOnlyTheFontsUsedLatelyOpen) {
    const std::string text = "惊喜蛋 eggs";
    for (const bool bold : {false, true}) {
        FontBook fonts;
        const FontBook::Block block = fonts.Layout(text, 20, bold, 0);
        const std::vector<std::uint8_t> first =
            PixelsOf(fonts.Render(block, 20, bold, platform::Text::Align::Left));
        ASSERT_FALSE(first.empty());
        for (int size = 21; size < 121; ++size) {
            fonts.Layout(text, size, bold, 0);
            EXPECT_LE(fonts.OpenFonts(), FontBook::kMaxOpenFonts) << size;
        }
        EXPECT_EQ(PixelsOf(fonts.Render(block, 20, bold, platform::Text::Align::Left)), first)
            << "bold " << bold;

        FontBook fresh;
        EXPECT_EQ(PixelsOf(fresh.Render(fresh.Layout(text, 20, bold, 0), 20, bold,
                                        platform::Text::Align::Left)),
                  first)
            << "bold " << bold;
    }
}

}  // namespace
