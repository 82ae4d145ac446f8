/*
 * Checks what Texture::FromFile learns from the opening svg tag of a picture: its size in whole
 * pixels and whether it is soft. Both tests write small SVG texts one after another to the same
 * path in a temporary folder, load each from there and compare the result with a table. The
 * softness test also loads a real picture from the assets.
 */
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "tests/support/TestEngine.h"

using platform::AssetError;
using platform::Texture;

namespace {

// A picture's size is read from its SVG tag without rasterising it.
TEST(TextureTest, AnSvgsSizeIsReadFromItsTag) {
    struct Case {
        const char* text;
        int width;  // 0: refused
        int height;
    };
    // Fractions round to the nearest pixel, so 12.6px by 7.4px gives 13 by 7. Attribute names must
    // match whole: stroke-width="3" and data-height="9" are passed over for 40 by 20. A viewBox
    // alone, a missing or zero side, em units or a tag other than svg is refused.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"></svg>)", 120, 80},
        {R"(<svg width="12.6px" height = "7.4px" viewBox="0 0 12 7"/>)", 13, 7},
        {"<?xml version=\"1.0\"?>\n<svg\n  width=\"64\"\n  height=\"32\">", 64, 32},
        {R"(<svg stroke-width="3" width="40" data-height="9" height="20">)", 40, 20},
        {R"(<svg viewBox="0 0 10 10">)", 0, 0},
        {R"(<svg width="40">)", 0, 0},
        {R"(<svg width="40" height="0">)", 0, 0},
        {R"(<svg width="4em" height="3em">)", 0, 0},
        {R"(<g width="40" height="20">)", 0, 0},
    };
    const std::string folder = MakeTempDir("surprise-svg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = folder + "/picture.svg";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // FromFile reads it.
        std::ofstream(path, std::ios::trunc) << c.text;
        if (c.width == 0) {
            EXPECT_THROW(Texture::FromFile(path), AssetError);
            continue;
        }
        const auto texture = Texture::FromFile(path);
        EXPECT_EQ(texture->GetKind(), Texture::Kind::Svg);
        EXPECT_EQ(texture->Width(), c.width);
        EXPECT_EQ(texture->Height(), c.height);
    }
    std::filesystem::remove_all(folder);
}

// A picture says on its SVG tag that it is soft; nothing else makes it so.
TEST(TextureTest, ASoftPictureSaysSoOnItsTag) {
    struct Case {
        const char* text;
        bool soft;
    };
    // Only data-soft with the value true on the svg tag itself counts, not a longer name ending in
    // it nor one on an inner g.
    const Case cases[] = {
        {R"(<svg width="24" height="28" data-soft="true">)", true},
        {"<svg width=\"24\"\n data-soft=\"true\" height=\"28\">", true},
        {R"(<svg width="24" height="28">)", false},
        {R"(<svg width="24" height="28" data-soft="false">)", false},
        {R"(<svg width="24" height="28" xdata-soft="true">)", false},
        {R"(<svg width="24" height="28"><g data-soft="true"/></svg>)", false},
    };
    const std::string folder = MakeTempDir("surprise-svg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = folder + "/picture.svg";
        std::ofstream(path, std::ios::trunc) << c.text;
        EXPECT_EQ(Texture::FromFile(path)->IsSoft(), c.soft);
    }
    std::filesystem::remove_all(folder);
    const std::string glow = TestEngine::SourceDir() + "/assets/pictures/eggs/egg_glow.svg";
    EXPECT_TRUE(Texture::FromFile(glow)->IsSoft());
}

}  // namespace
