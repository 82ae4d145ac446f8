#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "app/DemoClicker.h"
#include "platform/audio/MixerOutput.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenPoint.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

using platform::AudioOutput;
using platform::Clip;
using platform::ClipRef;
using platform::Image;
using platform::Input;
using platform::Log;
using platform::LogLevel;
using platform::MixBus;
using platform::MixerOutput;
using platform::SceneObject;
using platform::ScreenPointOf;
using platform::SoundPlayer;
using platform::Text;
using platform::Vec2;

namespace {

class SoundTest : public ::testing::Test {
protected:
    TestEngine engine{TestEngineOptions{.assets = "assets"}};
};

TEST_F(SoundTest, OneShotsOverlapAndEveryOneIsRecorded) {
    SceneObject& object = engine->CreateObject("Speaker");
    SoundPlayer& player = object.Add<SoundPlayer>();
    const ClipRef crack = engine->GetAssets().Get<Clip>("egg_crack");
    const ClipRef wow = engine->GetAssets().Get<Clip>("surprise_wow");
    ASSERT_GT(crack->Seconds(), 0.05);
    EXPECT_FALSE(player.IsPlaying());
    engine->RunFor(0.5);
    player.PlayOneShot(crack);
    player.PlayOneShot(wow);
    EXPECT_TRUE(player.IsPlaying());

    const auto sounds = engine->GetRecorder().OfKind("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].Text("clip"), "egg_crack");
    EXPECT_EQ(sounds[1].Text("clip"), "surprise_wow");
    EXPECT_EQ(sounds[0].Text("player"), "Speaker");
    EXPECT_NEAR(sounds[0].t, 0.5, 1e-6);

    // Playing lasts as long as the longer clip, in real time.
    engine->RunFor(std::max(crack->Seconds(), wow->Seconds()) + 0.05);
    EXPECT_FALSE(player.IsPlaying());
    player.PlayOneShot(wow);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(engine->GetRecorder().OfKind("sound_stop").size(), 1u);
}

TEST_F(SoundTest, AHeadlessRunHasNoSoundDevice) {
    EXPECT_EQ(engine->System<AudioOutput>(), nullptr);
}

TEST_F(SoundTest, TheDemoButtonPlaysItsSoundAndReactsToTheClick) {
    engine->LoadSceneNow("PresentationDemo");
    engine->Frame(1.0 / 60);
    SceneObject* button = engine->FindPath("Canvas/ClickButton");
    ASSERT_NE(button, nullptr);
    const std::optional<Vec2> middle = ScreenPointOf(*button);
    ASSERT_TRUE(middle);
    Input& input = *engine->System<Input>();
    input.QueuePointer(true, *middle);
    input.QueuePointer(false, *middle);
    engine->RunFor(0.1);

    EXPECT_EQ(engine->GetRecorder().Texts("sound", "clip"),
              std::vector<std::string>{"button_click"});
    EXPECT_EQ(engine->GetRecorder().Texts("sound", "player"), std::vector<std::string>{"Demo"});
    EXPECT_EQ(engine->FindPath("Canvas/Counter")->Get<Text>()->Value(), "点了 1 次");
    EXPECT_FLOAT_EQ(engine->FindPath("Canvas/Progress/Fill")->Get<Image>()->FillAmount(), 0.1f);
    EXPECT_EQ(engine->FindObject("Demo")->Get<DemoClicker>()->Clicks(), 1);
}

TEST(MixerOutputTest, PlaysOverlappingVoicesOnTheDummyDevice) {
    // SDL's dummy driver takes the sound without hardware, so this runs anywhere.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestEngine engine(TestEngineOptions{.assets = "assets"});
    Log log;
    log.SetQuiet(true);
    {
        MixerOutput output(log);
        ASSERT_TRUE(output.IsOpen());
        const ClipRef clip = engine->GetAssets().Get<Clip>("claps");
        const int first = output.Play(*clip);
        const int second = output.Play(*clip);
        EXPECT_GE(first, 0);
        EXPECT_GE(second, 0);
        EXPECT_NE(first, second);
        output.Stop(first);
        output.Stop(first);  // twice is harmless
        output.Stop(12345);  // so is a voice it never had
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

// The device opens on its own thread: a clip played at once, before the device is ready, is
// still heard from its start, and the music asked for then too (SDL's disk driver records what
// the device is given).
namespace {

std::vector<std::int16_t> ReadSamples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        samples.push_back(sample);
    }
    return samples;
}

int PeakFrom(const std::vector<std::int16_t>& samples, std::size_t from) {
    int peak = 0;
    for (std::size_t i = from; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

}  // namespace

TEST(MixerOutputTest, WhatPlaysWhileTheDeviceOpensIsHeard) {
    TestEngine engine(TestEngineOptions{.assets = "assets"});
    const std::string file = engine.DataDir() + "/opening.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Log log;
    log.SetQuiet(true);
    const ClipRef claps = engine->GetAssets().Get<Clip>("claps");
    const ClipRef music = engine->GetAssets().Get<Clip>("music_menu");
    // Samples from here on come after the claps: only the music can sound there.
    const auto tail = static_cast<std::size_t>((claps->Seconds() + 0.1) * MixBus::kRate * 2);
    std::vector<std::int16_t> samples;
    double playedAfter = 0;
    {
        const auto opening = std::chrono::steady_clock::now();
        MixerOutput output(log);
        EXPECT_GE(output.Play(*claps), 0);
        // Play decodes the clip first; on a loaded machine the device may run that long ahead.
        playedAfter =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - opening).count();
        output.SetMusic(music.get());
        // The disk driver writes in real time; a loaded machine may be slower to decode the
        // music, so wait for it rather than for a fixed time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            samples = ReadSamples(file);
            if (samples.size() > tail && PeakFrom(samples, tail) > 500) {
                break;
            }
        }
        EXPECT_TRUE(output.IsOpen());
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    samples = ReadSamples(file);
    ASSERT_GT(samples.size(), tail);
    // The claps begin within the device's first blocks after Play returns, and the music sounds
    // after them.
    std::size_t firstSound = samples.size();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > 1000) {
            firstSound = i;
            break;
        }
    }
    EXPECT_LT(firstSound, static_cast<std::size_t>((playedAfter + 0.1) * MixBus::kRate * 2));
    EXPECT_GT(PeakFrom(samples, tail), 500) << "the music plays once decoded";
}

// Without a device: a warning at the next frame, and nothing plays.
TEST(MixerOutputTest, WithoutADeviceItWarnsOnceAndPlaysNothing) {
    TestEngine engine(TestEngineOptions{.assets = "assets"});
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> warnings;
    Log log([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(text);
        }
    });
    log.SetQuiet(true);
    {
        MixerOutput output(log);
        EXPECT_FALSE(output.IsOpen());
        EXPECT_EQ(output.Play(*engine->GetAssets().Get<Clip>("claps")), -1);
        output.BeginFrame();
        output.BeginFrame();
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("sound:"), std::string::npos) << warnings[0];
}

}  // namespace
