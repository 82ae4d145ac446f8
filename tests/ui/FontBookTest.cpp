#include <gtest/gtest.h>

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

}  // namespace
