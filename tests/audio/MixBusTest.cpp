#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/MixBus.h"

using platform::MixBus;
using platform::Pcm;
using platform::PcmSamples;

namespace {

// A stereo clip of a square wave at the given peak.
PcmSamples Square(float peak, double seconds, double hertz = 220) {
    const auto frames = static_cast<std::size_t>(seconds * MixBus::kRate);
    auto pcm = std::make_shared<Pcm>();
    pcm->samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = std::fmod(static_cast<double>(i) * hertz / MixBus::kRate, 1.0);
        const float value = phase < 0.5 ? peak : -peak;
        pcm->samples[2 * i] = value;
        pcm->samples[2 * i + 1] = value;
    }
    return pcm;
}

// A mono clip of silence.
PcmSamples Silence(double seconds) {
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = 1;
    pcm->samples.resize(static_cast<std::size_t>(seconds * MixBus::kRate));
    return pcm;
}

struct Level {
    float peak = 0;
    double rms = 0;
};

// Renders the bus for the given seconds in device-sized blocks.
Level RenderFor(MixBus& bus, double seconds) {
    constexpr int kBlock = 1024;
    std::vector<float> block(std::size_t{kBlock} * 2);
    Level level;
    double sum = 0;
    std::size_t count = 0;
    for (double done = 0; done < seconds; done += static_cast<double>(kBlock) / MixBus::kRate) {
        bus.Render(block.data(), kBlock);
        for (float s : block) {
            level.peak = std::max(level.peak, std::fabs(s));
            sum += static_cast<double>(s) * s;
        }
        count += block.size();
    }
    level.rms = std::sqrt(sum / static_cast<double>(count));
    return level;
}

class LimiterTest : public ::testing::TestWithParam<int> {};

// However many loud clips start on the same frame, the mix stays under its ceiling and still
// sounds loud.
TEST_P(LimiterTest, ClipsStartedTogetherNeverReachFullScale) {
    MixBus bus;
    for (int i = 0; i < GetParam(); ++i) {
        bus.PlayEffect(Square(0.7f, 0.5, 220 + 30 * i));
    }
    const Level level = RenderFor(bus, 0.5);
    EXPECT_LE(level.peak, MixBus::kCeiling + 1e-6f);
    EXPECT_GT(level.peak, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Voices, LimiterTest, ::testing::Values(1, 2, 4, 8, 32));

TEST(MixBusTest, TheLimiterGivesTheGainBackOnceTheLoudMomentHasPassed) {
    MixBus bus;
    for (int i = 0; i < 4; ++i) {
        bus.PlayEffect(Square(0.8f, 0.2));
    }
    RenderFor(bus, 0.2);
    RenderFor(bus, 1.0);  // quiet
    bus.PlayEffect(Square(0.4f, 0.3));
    EXPECT_NEAR(RenderFor(bus, 0.3).peak, 0.4f, 0.01f) << "a lone clip plays at its own level";
}

TEST(MixBusTest, TheMusicLoopsSoftlyAndDucksUnderEffects) {
    MixBus bus;
    bus.SetMusic(Square(0.5f, 0.3));
    RenderFor(bus, 0.5);
    const Level alone = RenderFor(bus, 1.0);  // longer than the clip: it loops
    EXPECT_NEAR(alone.rms, 0.5 * MixBus::kMusicGain, 0.01);

    // A silent effect shows what the music does under it.
    bus.PlayEffect(Silence(2));
    RenderFor(bus, 0.2);
    EXPECT_NEAR(RenderFor(bus, 1.0).rms, 0.5 * MixBus::kDuckedMusicGain, 0.01);
    RenderFor(bus, 2.0);  // the effect is over: the music comes back
    EXPECT_NEAR(RenderFor(bus, 0.5).rms, 0.5 * MixBus::kMusicGain, 0.01);
}

TEST(MixBusTest, TheSwitchesSilenceEffectsAndMusicApart) {
    MixBus bus;
    bus.SetMusic(Square(0.5f, 0.3));
    bus.SetMusicOn(false);
    EXPECT_EQ(RenderFor(bus, 0.2).peak, 0.0f);
    bus.SetEffectsOn(false);
    bus.PlayEffect(Square(0.5f, 0.3));
    EXPECT_EQ(RenderFor(bus, 0.2).peak, 0.0f);
    bus.SetMusicOn(true);
    EXPECT_GT(RenderFor(bus, 0.2).peak, 0.0f);
}

TEST(MixBusTest, AStoppedVoiceFallsSilent) {
    MixBus bus;
    const int voice = bus.PlayEffect(Square(0.5f, 2));
    EXPECT_GT(RenderFor(bus, 0.1).peak, 0.4f);
    bus.Stop(voice);
    bus.Stop(voice);
    bus.Stop(12345);
    EXPECT_EQ(RenderFor(bus, 0.1).peak, 0.0f);
    EXPECT_EQ(bus.EffectsSounding(), 0);
}

}  // namespace
