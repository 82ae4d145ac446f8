/*
 * Checks which font a FontBook ends up with, and that the bundled font measures text as the full
 * one does. Some tests ask the book owned by a running engine's InterfaceSystem, others build a
 * FontBook straight from bytes. HasFont also holds after a fallback to the system fonts, so each
 * test pairs it with UsesBundledFont to tell the two outcomes apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/FontBook.h"
#include "platform/ui/InterfaceSystem.h"
#include "tests/support/TestEngine.h"

using platform::Engine;
using platform::FontBook;
using platform::InterfaceSystem;

namespace {

std::shared_ptr<const std::vector<std::uint8_t>> BundledFontBytes(Engine& engine) {
    return std::make_shared<const std::vector<std::uint8_t>>(
        engine.GetAssets().Read(FontBook::kBundledFont));
}

TEST(BundledFontTest, TheInterfaceOfTheGameDrawsWithTheFontOfItsAssetPackage) {
    TestEngine engine({.assets = "assets"});
    FontBook& fonts = engine->System<InterfaceSystem>()->Fonts();
    ASSERT_TRUE(fonts.HasFont());
    EXPECT_TRUE(fonts.UsesBundledFont());
}

TEST(BundledFontTest, APackageWithoutAFontFallsBackToTheSystemFonts) {
    TestEngine engine;  // the small test package has no font
    FontBook& fonts = engine->System<InterfaceSystem>()->Fonts();
    ASSERT_TRUE(fonts.HasFont());
    EXPECT_FALSE(fonts.UsesBundledFont());
}

// The subset is the same face as the full font: every text measures the same.
TEST(BundledFontTest, TheSubsetLaysTextOutAsTheFullFontDoes) {
    TestEngine engine({.assets = "assets"});
    FontBook bundled(nullptr, BundledFontBytes(*engine));
    FontBook system;
    ASSERT_TRUE(bundled.HasFont());
    ASSERT_TRUE(bundled.UsesBundledFont());
    // Measurements can only agree if the system book picked the full version of the same face, so
    // the test stops here on a machine where another font was found.
    ASSERT_NE(FontBook::InterfaceFace().file.find("wqy-microhei"), std::string::npos)
        << "this check needs the full WenQuanYi Micro Hei installed";
    for (const char* text : {"看一段小视频，领取惊喜吗？", "惊喜蛋", "Surprise Eggs: 1234567890!",
                             "Ça va? Größe, señor."}) {
        const FontBook::Block a = bundled.Layout(text, 32, false, 0);
        const FontBook::Block b = system.Layout(text, 32, false, 0);
        EXPECT_EQ(a.width, b.width) << text;
        EXPECT_EQ(a.lineHeight, b.lineHeight) << text;
    }
}

TEST(BundledFontTest, BrokenFontBytesFallBackToTheSystemFonts) {
    // The arguments are a count and a value: 100 bytes of 0x42, which no font parser can open.
    const auto broken = std::make_shared<const std::vector<std::uint8_t>>(100, 0x42);
    FontBook fonts(nullptr, broken);
    EXPECT_TRUE(fonts.HasFont());
    EXPECT_FALSE(fonts.UsesBundledFont());
}

}  // namespace
