#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/VorbisFile.h"

using platform::DecodeVorbis;
using platform::VorbisAudio;
using platform::VorbisSeconds;

namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(SURPRISE_SOURCE_DIR) / "assets" / "sounds";

// Every clip the game's scenes and bank name.
const std::vector<std::string> kClips = {
    "egg_shake",   "wrapper_crush", "egg_crack", "trinkets",          "surprise_wow",
    "drag_whoosh", "new_egg_1",     "new_egg_2", "new_egg_3",         "showcase_1",
    "showcase_2",  "showcase_3",    "claps",     "falling_egg_break", "shelf_trinkle",
    "gate_wrong",  "button_click",  "chest_tap", "chest_open"};

// The scenes' background music: soft loops at half the rate.
const std::vector<std::string> kMusic = {"music_menu", "music_game", "music_shelf", "music_bonus"};

double Db(double linear) {
    return 20.0 * std::log10(std::max(linear, 1e-12));
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The clip as the game hears it: the file decoded.
std::optional<VorbisAudio> Decoded(const std::string& name, std::string& error) {
    return DecodeVorbis(ReadFile(kSounds / (name + ".ogg")), error);
}

struct Levels {
    double rmsDb = 0;
    double peakDb = 0;
};

Levels LevelsOf(const std::vector<float>& samples) {
    double sum = 0;
    float peak = 0;
    for (const float s : samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(s));
    }
    return {Db(std::sqrt(sum / static_cast<double>(samples.size()))), Db(peak)};
}

class SoundClip : public ::testing::TestWithParam<std::string> {};

TEST_P(SoundClip, IsAudibleShortMonoSoundThatNeverClips) {
    std::string error;
    const auto clip = Decoded(GetParam(), error);
    ASSERT_TRUE(clip.has_value()) << error;
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->rate, 44100);
    ASSERT_FALSE(clip->samples.empty());

    const double seconds = static_cast<double>(clip->Frames()) / clip->rate;
    const double longest = GetParam() == "claps" ? 3.0 : 2.0;
    EXPECT_GE(seconds, 0.05);
    EXPECT_LE(seconds, longest);
    // The length the game reads from the headers is the decoded length.
    EXPECT_NEAR(VorbisSeconds(ReadFile(kSounds / (GetParam() + ".ogg"))), seconds, 1e-6);

    const Levels levels = LevelsOf(clip->samples);
    // Loud enough to hear next to the others, and with headroom: no sample reaches full scale.
    EXPECT_GT(levels.rmsDb, -24.0) << "too quiet";
    EXPECT_LT(levels.rmsDb, -14.0) << "much louder than the rest";
    EXPECT_LT(levels.peakDb, -0.5) << "peaks at full scale";
    // A clip starts and ends near zero, so it does not click when played or cut short.
    EXPECT_LT(std::abs(clip->samples.front()), 0.03f);
    EXPECT_LT(std::abs(clip->samples.back()), 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Assets, SoundClip, ::testing::ValuesIn(kClips),
                         [](const auto& p) { return p.param; });

class MusicLoop : public ::testing::TestWithParam<std::string> {};

TEST_P(MusicLoop, IsAnEvenLoopWithHeadroom) {
    std::string error;
    const auto clip = Decoded(GetParam(), error);
    ASSERT_TRUE(clip.has_value()) << error;
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->rate, 22050);
    const double seconds = static_cast<double>(clip->Frames()) / clip->rate;
    EXPECT_GE(seconds, 10.0);
    EXPECT_LE(seconds, 30.0);
    const Levels levels = LevelsOf(clip->samples);
    EXPECT_GT(levels.rmsDb, -24.0);
    EXPECT_LT(levels.rmsDb, -12.0);
    EXPECT_LT(levels.peakDb, -0.5);
    // The end leads back into the start without a jump.
    EXPECT_LT(std::abs(clip->samples.back() - clip->samples.front()), 0.09f);
}

INSTANTIATE_TEST_SUITE_P(Assets, MusicLoop, ::testing::ValuesIn(kMusic),
                         [](const auto& p) { return p.param; });

TEST(SoundFolder, HoldsOnlyKnownClipsAndStaysSmall) {
    std::set<std::string> known(kClips.begin(), kClips.end());
    known.insert(kMusic.begin(), kMusic.end());
    uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        EXPECT_EQ(entry.path().extension(), ".ogg") << entry.path();
        EXPECT_TRUE(known.count(entry.path().stem().string())) << "unexpected " << entry.path();
        bytes += entry.file_size();
    }
    // Compressed, the music loops and clips together fit in well under a megabyte.
    EXPECT_LT(bytes, 1024u * 1024);
}

// What is no Vorbis file is refused with a reason, and has no length.
TEST(VorbisFileTest, RefusesWhatIsNoVorbisFile) {
    const std::vector<std::uint8_t> good = ReadFile(kSounds / "button_click.ogg");
    std::string error;
    ASSERT_TRUE(DecodeVorbis(good, error).has_value()) << error;

    const std::vector<std::uint8_t> riff = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    const std::vector<std::uint8_t> headersOnly(good.begin(), good.begin() + 200);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"a WAV file", riff},
        {"cut inside its headers", headersOnly},
    };
    for (const auto& [what, bytes] : cases) {
        error.clear();
        EXPECT_FALSE(DecodeVorbis(bytes, error).has_value()) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_EQ(VorbisSeconds(bytes), 0.0) << what;
    }
}

}  // namespace
