#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/WavReader.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(SURPRISE_SOURCE_DIR) / "assets" / "sounds";

// Every clip the game's scenes and bank name.
const std::vector<std::string> kClips = {
    "egg_shake", "wrapper_crush",     "egg_crack",     "trinkets",   "surprise_wow", "drag_whoosh",
    "new_egg_1", "new_egg_2",         "new_egg_3",     "showcase_1", "showcase_2",   "showcase_3",
    "claps",     "falling_egg_break", "shelf_trinkle", "gate_wrong", "button_click",
    "chest_tap", "chest_open"};

// The scenes' background music: soft loops at half the rate.
const std::vector<std::string> kMusic = {"music_menu", "music_game", "music_shelf", "music_bonus"};

double Db(double linear) {
    return 20.0 * std::log10(std::max(linear, 1e-12));
}

class SoundClip : public ::testing::TestWithParam<std::string> {};

TEST_P(SoundClip, IsAudibleShortMonoPcmThatNeverClips) {
    std::string error;
    const auto clip = WavReader::Read((kSounds / (GetParam() + ".wav")).string(), error);
    ASSERT_TRUE(clip.has_value()) << error;
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 44100);
    ASSERT_FALSE(clip->samples.empty());

    const double seconds = static_cast<double>(clip->samples.size()) / clip->sampleRate;
    const double longest = GetParam() == "claps" ? 3.0 : 2.0;
    EXPECT_GE(seconds, 0.05);
    EXPECT_LE(seconds, longest);

    double sum = 0;
    int peak = 0;
    for (int16_t s : clip->samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    const double rmsDb = Db(std::sqrt(sum / static_cast<double>(clip->samples.size())) / 32768.0);
    const double peakDb = Db(peak / 32768.0);
    // Loud enough to hear next to the others, and with headroom: no sample reaches full scale.
    EXPECT_GT(rmsDb, -24.0) << "too quiet";
    EXPECT_LT(rmsDb, -14.0) << "much louder than the rest";
    EXPECT_LT(peakDb, -0.5) << "peaks at full scale";
    // A clip starts and ends near zero, so it does not click when played or cut short.
    EXPECT_LT(std::abs(clip->samples.front()), 1000);
    EXPECT_LT(std::abs(clip->samples.back()), 1000);
}

INSTANTIATE_TEST_SUITE_P(Assets, SoundClip, ::testing::ValuesIn(kClips),
                         [](const auto& p) { return p.param; });

class MusicLoop : public ::testing::TestWithParam<std::string> {};

TEST_P(MusicLoop, IsAnEvenLoopWithHeadroom) {
    std::string error;
    const auto clip = WavReader::Read((kSounds / (GetParam() + ".wav")).string(), error);
    ASSERT_TRUE(clip.has_value()) << error;
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 22050);
    const double seconds = static_cast<double>(clip->samples.size()) / clip->sampleRate;
    EXPECT_GE(seconds, 10.0);
    EXPECT_LE(seconds, 30.0);
    double sum = 0;
    int peak = 0;
    for (int16_t s : clip->samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    const double rmsDb = Db(std::sqrt(sum / static_cast<double>(clip->samples.size())) / 32768.0);
    EXPECT_GT(rmsDb, -24.0);
    EXPECT_LT(rmsDb, -12.0);
    EXPECT_LT(Db(peak / 32768.0), -0.5);
    // The end leads back into the start without a jump.
    EXPECT_LT(std::abs(clip->samples.back() - clip->samples.front()), 3000);
}

INSTANTIATE_TEST_SUITE_P(Assets, MusicLoop, ::testing::ValuesIn(kMusic),
                         [](const auto& p) { return p.param; });

TEST(SoundFolder, HoldsOnlyKnownClipsAndStaysSmall) {
    std::set<std::string> known(kClips.begin(), kClips.end());
    known.insert(kMusic.begin(), kMusic.end());
    uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        EXPECT_EQ(entry.path().extension(), ".wav") << entry.path();
        EXPECT_TRUE(known.count(entry.path().stem().string())) << "unexpected " << entry.path();
        bytes += entry.file_size();
    }
    // The music loops are most of it (half-rate mono, about 20 s each).
    EXPECT_LT(bytes, 6u * 1024 * 1024);
}

TEST(WavReaderTest, RejectsDamagedFiles) {
    std::string error;
    auto good = [] {
        std::vector<uint8_t> b = {'R',  'I',  'F', 'F', 0,    0,    0, 0, 'W', 'A', 'V',  'E',
                                  'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,    0,
                                  0x44, 0xAC, 0,   0,   0x88, 0x58, 1, 0, 2,   0,   16,   0,
                                  'd',  'a',  't', 'a', 4,    0,    0, 0, 1,   0,   0xFF, 0xFF};
        b[4] = static_cast<uint8_t>(b.size() - 8);
        return b;
    };
    const auto ok = WavReader::Parse(good(), error);
    ASSERT_TRUE(ok.has_value()) << error;
    EXPECT_EQ(ok->samples, (std::vector<int16_t>{1, -1}));

    auto truncated = good();
    truncated.resize(truncated.size() - 2);
    truncated[4] = static_cast<uint8_t>(truncated.size() - 8);
    EXPECT_FALSE(WavReader::Parse(truncated, error).has_value());

    auto eightBit = good();
    eightBit[34] = 8;
    EXPECT_FALSE(WavReader::Parse(eightBit, error).has_value());

    auto notWave = good();
    notWave[8] = 'X';
    EXPECT_FALSE(WavReader::Parse(notWave, error).has_value());
}

}  // namespace
