/*
 * Holds the resource bank JSON to the asset folders. The fixture parses the file afresh for each
 * test; one test resolves the names to picture or sound files on disk, the other checks the
 * numbered egg lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(SURPRISE_SOURCE_DIR) / "assets";

class ResourceBankFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(kAssets / "bank" / "ResourceBank.json");
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on an empty
        // bank.
        ASSERT_TRUE(in) << "no ResourceBank.json";
        bank = nlohmann::json::parse(in);
    }

    nlohmann::json bank;
};

TEST_F(ResourceBankFile, NamesOnlyPicturesAndClipsThatExist) {
    for (const char* list : {"backGrounds", "eggCommonSprites", "wrapperEggCommonSprites"}) {
        ASSERT_TRUE(bank[list].is_array()) << list;
    }
    for (const auto& [key, value] : bank.items()) {
        // rfind at position 0 is a prefix test, so sound1 is looked up as an .ogg and a key such
        // as backGrounds as an .svg.
        const bool clips = key == "instaClips" || key.rfind("sound", 0) == 0;
        // Wraps a lone value in a one-element array so both shapes share the loop.
        for (const auto& name : value.is_array() ? value : nlohmann::json::array({value})) {
            ASSERT_TRUE(name.is_string()) << key;
            const fs::path file = clips ? kAssets / "sounds" / (name.get<std::string>() + ".ogg")
                                        : kAssets / "pictures" / (name.get<std::string>() + ".svg");
            EXPECT_TRUE(fs::exists(file)) << key << " names missing " << file;
        }
    }
    // An empty list passes the loop unchecked, so these two need their own test.
    EXPECT_FALSE(bank["backGrounds"].empty());
    EXPECT_FALSE(bank["instaClips"].empty());
    for (const char* sound : {"sound1", "sound2", "sound3"}) {
        EXPECT_TRUE(bank[sound].is_string()) << sound;
    }
}

// List k of a family must hold at least k pictures: the egg reads element k - 1 of list k.
TEST_F(ResourceBankFile, EachFamilyHasFourDistinctStagePictures) {
    for (const std::string family : {"plainEggSprites", "designEggSprites", "wrapperEggSprites"}) {
        std::set<std::string> stages;
        for (int k = 1; k <= 4; ++k) {
            const auto& list = bank[family + "_" + std::to_string(k)];
            ASSERT_TRUE(list.is_array()) << family << "_" << k;
            // Guards the index below: k = 3 reads list[2], so three entries are needed.
            ASSERT_GE(list.size(), static_cast<size_t>(k)) << family << "_" << k;
            stages.insert(list[k - 1].get<std::string>());
        }
        EXPECT_EQ(stages.size(), 4u) << family << " repeats a stage picture";
    }
}

}  // namespace
