#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
