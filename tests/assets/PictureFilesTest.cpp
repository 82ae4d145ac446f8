/*
 * Holds the SVG pictures to what the game needs, without starting the game. One list names the
 * pictures that must exist and their sizes; a second is gathered from the folder, so a new file is
 * tested without being added here. SvgFile reads a picture's structure, PictureRaster turns it
 * into RGBA pixels, and the tests examine either or both. The last tests judge how pictures look:
 * white particles, toys with distinct outlines and egg stages that visibly differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/assets/PictureRaster.h"
#include "tests/assets/SvgFile.h"

namespace fs = std::filesystem;

namespace {

// The source directory is compiled in, so the pictures are read from the source tree and not from
// a copy beside the test program.
const fs::path kPictures = fs::path(SURPRISE_SOURCE_DIR) / "assets" / "pictures";

std::string PathOf(const std::string& name) {
    return (kPictures / (name + ".svg")).string();
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so "ui/btn_prev"
// becomes "ui_btn_prev". Two pictures whose names differ only in such replaced characters would
// clash.
std::string TestName(std::string name) {
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

// Every SVG file under assets/pictures, as asset names.
std::vector<std::string> AllPictures() {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(kPictures)) {
        if (entry.path().extension() == ".svg") {
            // Names are relative to the pictures folder, without extension and with forward
            // slashes on every platform, which is the form PathOf expects.
            auto rel = fs::relative(entry.path(), kPictures).replace_extension("");
            names.push_back(rel.generic_string());
        }
    }
    // A directory is walked in no particular order; sorting keeps the order of the tests the same
    // from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

struct Expected {
    std::string name;
    int width;
    int height;
};

// The pictures the game's scenes ask for by name, with their drawn size at scale 1.
std::vector<Expected> RequiredPictures() {
    // Sizes are compared exactly, so a picture redrawn at another size needs its entry here
    // changed too.
    std::vector<Expected> list = {
        {"backgrounds/bg_meadow", 1920, 1080},
        {"backgrounds/bg_sky", 1920, 1080},
        {"backgrounds/bg_candy", 1920, 1080},
        {"eggs/egg_glow", 240, 280},
        {"bonus/falling_egg", 120, 150},
        {"bonus/banner", 900, 300},
        {"bonus/overlay", 1920, 1080},
        {"bonus/sunburst", 1400, 1400},
        {"shelf/shelf", 1500, 900},
        {"shelf/count_bubble", 120, 84},
        {"shelf/page_pill", 200, 80},
        {"ui/btn_prev", 160, 160},
        {"ui/btn_next", 160, 160},
        {"shelf/slot_base", 140, 40},
        {"ui/btn_wrappers", 180, 180},
        {"ui/btn_characters", 180, 180},
        {"ui/btn_plain", 180, 180},
        {"ui/btn_play", 260, 260},
        {"ui/panel_pause", 800, 560},
        {"ui/dialog_quit", 820, 480},
        {"ui/dialog_reward", 820, 480},
        {"ui/dialog_loop", 820, 480},
        {"ui/dialog_gate", 900, 640},
        {"ui/panel_privacy_list", 900, 700},
        {"ui/panel_privacy_read", 1000, 760},
        {"ui/option_bubble", 160, 160},
        {"ui/button_wide", 420, 120},
        {"ui/lock", 140, 140},
        {"ui/card_pack", 180, 220},
        {"ui/title_logo", 900, 500},
        {"ui/loading_bar_back", 600, 50},
        {"ui/loading_bar_fill", 600, 50},
        {"chest/chest_closed", 400, 340},
        {"chest/chest_shake_1", 400, 340},
        {"chest/chest_shake_2", 400, 340},
        {"chest/chest_shake_3", 400, 340},
        {"chest/chest_open", 400, 340},
        {"chest/tap_button", 300, 120},
        {"chest/progress_back", 620, 60},
        {"chest/progress_fill", 600, 44},
        {"chest/tip_panel", 700, 420},
        {"chest/panel_landscape", 1400, 800},
        {"chest/panel_portrait", 800, 1400},
        {"particles/spark", 32, 32},
        {"particles/star", 48, 48},
        {"particles/confetti", 24, 16},
    };
    // Numbered names are generated: three families with four stages make twelve eggs, from
    // eggs/wrappers_0 to eggs/plain_3.
    for (const std::string family : {"wrappers", "characters", "plain"}) {
        for (int stage = 0; stage < 4; ++stage) {
            list.push_back({"eggs/" + family + "_" + std::to_string(stage), 160, 200});
        }
    }
    // Toys count from 1, unlike the egg stages, which count from 0.
    for (int toy = 1; toy <= 8; ++toy) {
        list.push_back({"toys/toy_" + std::to_string(toy), 100, 100});
    }
    for (const std::string icon : {"pause", "back", "menu", "shelf", "up", "down", "quit", "yes",
                                   "no", "ok", "close", "sparkles", "sound"}) {
        list.push_back({"ui/btn_" + icon, 160, 160});
    }
    return list;
}

class RequiredPicture : public ::testing::TestWithParam<Expected> {};

TEST_P(RequiredPicture, ExistsAtItsDrawnSize) {
    std::string error;
    // An empty result covers both a missing file and one that does not parse; error then says
    // which.
    const auto svg = SvgFile::Read(PathOf(GetParam().name), error);
    ASSERT_TRUE(svg.has_value()) << error;
    EXPECT_EQ(svg->width, GetParam().width);
    EXPECT_EQ(svg->height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Assets, RequiredPicture, ::testing::ValuesIn(RequiredPictures()),
                         [](const auto& p) { return TestName(p.param.name); });

class PictureFile : public ::testing::TestWithParam<std::string> {};

// The rasteriser silently skips what it does not know, so a picture that leans on such a
// feature would just look wrong in the game; hold every file to the supported subset.
TEST_P(PictureFile, UsesOnlyWhatTheRasteriserDraws) {
    std::string error;
    const auto svg = SvgFile::Read(PathOf(GetParam()), error);
    ASSERT_TRUE(svg.has_value()) << error;
    EXPECT_GT(svg->width, 0);
    EXPECT_GT(svg->height, 0);
    // The view box must start at 0 0 and equal the size, such as "0 0 160 160" for a button, so
    // that one drawing unit is one pixel at scale 1.
    EXPECT_EQ(svg->viewBox,
              "0 0 " + std::to_string(svg->width) + " " + std::to_string(svg->height));
    for (const char* unsupported :
         {"text", "filter", "clipPath", "mask", "pattern", "use", "symbol", "style", "image"}) {
        EXPECT_FALSE(svg->elements.count(unsupported)) << "uses <" << unsupported << ">";
    }
    // Bounding-box gradients come out as one flat colour in SDL2_image 2.6.
    EXPECT_FALSE(svg->boundingBoxGradient);
    // A fill or stroke that points to an id not defined in the same file would have nothing to
    // paint with.
    for (const auto& ref : svg->references) {
        EXPECT_TRUE(svg->ids.count(ref)) << "url(#" << ref << ") is not defined";
    }
}

TEST_P(PictureFile, RasterisesToAVisiblePicture) {
    std::string error;
    const auto svg = SvgFile::Read(PathOf(GetParam()), error);
    ASSERT_TRUE(svg.has_value()) << error;
    // Rasterised at the size the file declares, so no scaling affects the count below.
    const auto image = PictureRaster::Load(PathOf(GetParam()), svg->width, svg->height);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, svg->width);
    EXPECT_EQ(image->height, svg->height);
    size_t visible = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            // The comparison adds 1 for each pixel that is not fully transparent.
            visible += image->Alpha(x, y) > 0;
        }
    }
    // At least a fiftieth of the area must show: for a 160 by 160 button that is more than 25600 /
    // 50 = 512 pixels.
    EXPECT_GT(visible, static_cast<size_t>(image->width) * image->height / 50);
}

INSTANTIATE_TEST_SUITE_P(Assets, PictureFile, ::testing::ValuesIn(AllPictures()),
                         [](const auto& p) { return TestName(p.param); });

// Tests the checker itself, since the picture tests are worth no more than what SvgFile can
// detect.
TEST(SvgFileTest, CatchesBrokenAndUnsupportedFiles) {
    std::string error;
    // The raw strings need the svg delimiter because the text contains a bracket followed by a
    // quote, in url(#g)", which would end a plain raw string early.
    const auto good = SvgFile::Parse(
        R"svg(<svg xmlns="x" width="10" height="20" viewBox="0 0 10 20"><defs>)svg"
        R"svg(<radialGradient id="g" gradientUnits="userSpaceOnUse"><stop offset="0"/>)svg"
        R"svg(</radialGradient></defs><circle r="2" fill="url(#g)"/></svg>)svg",
        error);
    ASSERT_TRUE(good.has_value()) << error;
    EXPECT_EQ(good->width, 10);
    EXPECT_EQ(good->height, 20);
    EXPECT_FALSE(good->boundingBoxGradient);
    EXPECT_TRUE(good->ids.count("g"));
    EXPECT_TRUE(good->references.count("g"));

    // Three ways to be refused: a group that is never closed, a missing height, and a root element
    // that is not svg.
    EXPECT_FALSE(
        SvgFile::Parse(R"svg(<svg width="1" height="1" viewBox="0 0 1 1"><g></svg>)svg", error));
    EXPECT_FALSE(SvgFile::Parse(R"svg(<svg width="1" viewBox="0 0 1 1"></svg>)svg", error));
    EXPECT_FALSE(SvgFile::Parse(R"svg(<rect width="1" height="1"/>)svg", error));
    // A gradient without gradientUnits uses the bounding box by the SVG standard, so leaving the
    // attribute out must be flagged as well.
    const auto boxed = SvgFile::Parse(
        R"svg(<svg width="1" height="1" viewBox="0 0 1 1"><linearGradient id="a"/></svg>)svg",
        error);
    ASSERT_TRUE(boxed.has_value()) << error;
    EXPECT_TRUE(boxed->boundingBoxGradient);
}

// The engine tints particles; a coloured texture would tint wrongly.
TEST(ParticlePictures, AreWhiteWhereverTheyShow) {
    for (const std::string name : {"particles/spark", "particles/star", "particles/confetti"}) {
        std::string error;
        const auto svg = SvgFile::Read(PathOf(name), error);
        ASSERT_TRUE(svg.has_value()) << error;
        const auto image = PictureRaster::Load(PathOf(name), svg->width, svg->height);
        ASSERT_TRUE(image.has_value()) << name;
        // Four bytes a pixel: red, green, blue, alpha.
        for (size_t i = 0; i < image->rgba.size(); i += 4) {
            // Nearly transparent pixels, as at soft edges, are left out because their colour
            // hardly shows.
            if (image->rgba[i + 3] > 32) {
                // The smallest of the three channels must reach 200, so none can fall back and
                // give a tint. The first failing pixel ends the test, which avoids thousands of
                // messages.
                ASSERT_GE(std::min({image->rgba[i], image->rgba[i + 1], image->rgba[i + 2]}), 200)
                    << name << " has a coloured pixel";
            }
        }
    }
}

// The shelf shows unfound toys tinted black, so each toy's outline alone must tell it apart.
TEST(ToyPictures, SilhouettesDifferFromEachOther) {
    std::vector<std::vector<bool>> masks;
    for (int toy = 1; toy <= 8; ++toy) {
        const auto image = PictureRaster::Load(PathOf("toys/toy_" + std::to_string(toy)), 100, 100);
        ASSERT_TRUE(image.has_value());
        std::vector<bool> mask(std::size_t{100} * 100);
        for (int i = 0; i < 100 * 100; ++i) {
            // The mask keeps just what is more than about half opaque and ignores colour, as black
            // tinting does.
            mask[i] = image->rgba[i * 4 + 3] > 128;
        }
        masks.push_back(mask);
    }
    // Starting b after a compares each pair once and never a toy with itself: 28 pairs for eight
    // toys.
    for (size_t a = 0; a < masks.size(); ++a) {
        for (size_t b = a + 1; b < masks.size(); ++b) {
            int both = 0;
            int either = 0;
            for (int i = 0; i < 100 * 100; ++i) {
                both += masks[a][i] && masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            // Shared area divided by combined area: 1 for equal outlines, 0 for outlines that
            // never overlap. Two toys of 5000 pixels sharing 4600 give 4600 / 5400, about 0.852,
            // and fail. The cast matters, as integer division would give 0 for any pair that is
            // not identical.
            EXPECT_LT(static_cast<double>(both) / either, 0.85)
                << "toy_" << a + 1 << " and toy_" << b + 1 << " have nearly the same outline";
        }
    }
}

// Each tap shows the next stage picture; the child must see that something happened.
TEST(EggPictures, EveryStageVisiblyChangesTheEgg) {
    for (const std::string family : {"wrappers", "characters", "plain"}) {
        std::vector<PictureRaster::Image> stages;
        for (int stage = 0; stage < 4; ++stage) {
            // All stages are rasterised at the same 160 by 200, which lets the loops below compare
            // them byte by byte at the same index.
            const auto image = PictureRaster::Load(
                PathOf("eggs/" + family + "_" + std::to_string(stage)), 160, 200);
            ASSERT_TRUE(image.has_value());
            stages.push_back(*image);
        }
        // Each stage is compared with the one before it, not with the whole egg, because that is
        // the change a single tap shows.
        for (int stage = 1; stage < 4; ++stage) {
            const auto& a = stages[stage - 1].rgba;
            const auto& b = stages[stage].rgba;
            int changed = 0;
            for (size_t i = 0; i < a.size(); i += 4) {
                // A pixel's change is the largest difference in any channel, beginning with alpha.
                int most = std::abs(a[i + 3] - b[i + 3]);
                for (int c = 0; c < 3; ++c) {
                    // Colours are weighted by alpha, so the colour stored in a transparent pixel
                    // counts for nothing. For opaque pixels the weights cancel out: red going from
                    // 200 to 140 gives 60, above the limit of 48 below, so that pixel counts as
                    // changed.
                    most =
                        std::max(most, std::abs(a[i + c] * a[i + 3] - b[i + c] * b[i + 3]) / 255);
                }
                changed += most > 48;
            }
            // More than a fiftieth of the picture must change: 32000 / 50 = 640 pixels.
            EXPECT_GT(changed, 160 * 200 / 50) << family << " stage " << stage;
        }
    }
}

}  // namespace
