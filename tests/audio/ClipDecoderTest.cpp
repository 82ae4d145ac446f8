#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/ClipDecoder.h"
#include "platform/audio/MixBus.h"
#include "platform/audio/VorbisFile.h"

using platform::DecodeClip;
using platform::DecodeVorbis;
using platform::MixBus;
using platform::Pcm;
using platform::PcmSamples;

namespace {

std::vector<std::uint8_t> SoundFile(const std::string& name) {
    std::ifstream in(
        std::filesystem::path(SURPRISE_SOURCE_DIR) / "assets" / "sounds" / (name + ".ogg"),
        std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole mix of one clip played alone.
std::vector<float> MixOf(const PcmSamples& clip) {
    MixBus bus;
    bus.PlayEffect(clip);
    constexpr int kBlock = 1024;
    std::vector<float> mix((clip->Frames() / kBlock + 1) * kBlock * 2);
    for (std::size_t at = 0; at < mix.size(); at += std::size_t{kBlock} * 2) {
        bus.Render(mix.data() + at, kBlock);
    }
    return mix;
}

struct MonoClip {
    std::string name;
    int rate;  // the file's own
};

class ClipDecoderTest : public ::testing::TestWithParam<MonoClip> {};

// A mono clip is kept as one channel at the bus's rate: half the memory of the same sound
// doubled to stereo. An effect at the bus's rate keeps the decoder's samples unchanged.
TEST_P(ClipDecoderTest, KeepsAMonoClipAsOneChannelAtTheBussRate) {
    std::string error;
    const auto vorbis = DecodeVorbis(SoundFile(GetParam().name), error);
    ASSERT_TRUE(vorbis) << error;
    ASSERT_EQ(vorbis->channels, 1);
    ASSERT_EQ(vorbis->rate, GetParam().rate);
    const PcmSamples pcm = DecodeClip(SoundFile(GetParam().name), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 1);
    const double expectedFrames =
        static_cast<double>(vorbis->Frames()) * MixBus::kRate / GetParam().rate;
    EXPECT_NEAR(static_cast<double>(pcm->Frames()), expectedFrames, 64);
    if (GetParam().rate == MixBus::kRate) {
        EXPECT_EQ(pcm->samples, vorbis->samples);
    }
}

// The bus plays a mono clip on both sides, exactly as the clip doubled to stereo sounds.
TEST_P(ClipDecoderTest, AMonoClipSoundsOnBothSidesAsItsStereoCopy) {
    std::string error;
    const PcmSamples mono = DecodeClip(SoundFile(GetParam().name), error);
    ASSERT_TRUE(mono) << error;
    auto stereo = std::make_shared<Pcm>();
    for (const float sample : mono->samples) {
        stereo->samples.push_back(sample);
        stereo->samples.push_back(sample);
    }
    EXPECT_EQ(MixOf(mono), MixOf(stereo));
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipDecoderTest,
                         ::testing::Values(MonoClip{"egg_crack", 44100},
                                           MonoClip{"music_menu", 22050}),
                         [](const auto& each) { return each.param.name; });

}  // namespace
