/*
 * Plays the sound and music switches of the parents' panel and checks that the mix, the label, the
 * picture and the recorded event agree. The parameterised fixture runs a whole engine over one
 * data folder; starting it again destroys that engine and builds another, so whatever is still
 * switched off must have come from the folder. A separate test closes the panel with each channel
 * off in turn and reads the recorder to see whether the click was heard or muted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gate/AudioSwitch.h"
#include "gate/ParentsPanel.h"
#include "platform/audio/AudioMix.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

using platform::AudioMix;
using platform::Button;
using platform::Engine;
using platform::Image;
using platform::Input;
using platform::InterfaceSystem;
using platform::SceneObject;
using platform::Text;

namespace {

const std::string kSwitches = "ParentsCorner/ParentsPanel/Viewport/Rows/AudioSwitches/";

struct Channel {
    const char* row;
    const char* onText;
    const char* offText;
    const char* offPicture;
    // A pointer to the AudioMix getter lets one test body ask about either channel.
    bool (AudioMix::*isOn)() const;
    const char* event;
};

const Channel kChannels[] = {
    {"SoundSwitch", "音效：开", "音效：关", "ui/icon_sound_off", &AudioMix::SoundOn,
     "sound_switch"},
    {"MusicSwitch", "音乐：开", "音乐：关", "ui/icon_music_off", &AudioMix::MusicOn,
     "music_switch"},
};

// The launch scene in a data folder kept across runs, with the parents' panel open (the gate
// in front of it is tested on its own).
class AudioSwitchTest : public ::testing::TestWithParam<Channel> {
protected:
    // The folder is made first and the engine second, since Start() hands dataDir_ to the engine.
    AudioSwitchTest() : dataDir_(MakeTempDir("surprise-switch")) { Start(); }
    ~AudioSwitchTest() override {
        // The engine goes before its folder does; left to the member destructors, it would still
        // be alive while the files are removed.
        game_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Starts the app again, as the next run does.
    void Start() {
        // Without this reset the assignment below would build the new engine while the old one was
        // still alive on the same folder. On the first call the pointer is null and nothing
        // happens.
        game_.reset();
        game_ = std::make_unique<TestEngine>(
            TestEngineOptions{.assets = "assets", .dataDir = dataDir_});
        Engine& engine = **game_;
        engine.AddSystem<FakeJavaHost>(engine);
        engine.LoadSceneNow("PreInitializingScene");
        engine.Frame(kFrame);
        engine.FindPath("ParentsCorner")->Get<ParentsPanel>()->Open();
        engine.RunFor(3);  // the gate's success message closes
    }
    // These helpers look everything up again on each call, so none of them holds a reference into
    // an engine that Start() has destroyed.
    Engine& Game() { return **game_; }
    AudioMix& Mix() { return *Game().System<AudioMix>(); }
    SceneObject& Row() { return *Game().FindPath(kSwitches + GetParam().row); }
    // The outer parentheses are needed because a call binds tighter than the member-pointer
    // operator.
    bool On() { return (Mix().*GetParam().isOn)(); }
    std::string Label() { return Row().GetInChildren<Text>()->Value(); }
    std::string Picture() {
        return Game().FindPath(Row().Path() + "/Icon")->Get<Image>()->GetSprite()->Name();
    }

    // A finger's tap at the centre of the element.
    void Tap(const std::string& path) {
        const auto centre =
            Game().System<InterfaceSystem>()->ScreenPointOfElement(*Game().FindPath(path));
        // A failed ASSERT leaves just this helper; the calling test carries on with its next line.
        ASSERT_TRUE(centre) << path << " is not on the screen";
        Input& input = *Game().System<Input>();
        // Press and release are queued on either side of a frame, so the press is handled before
        // the release exists.
        input.QueuePointer(true, *centre);
        Game().Frame(kFrame);
        input.QueuePointer(false, *centre);
        Game().RunFor(0.3);
    }

    static constexpr double kFrame = 1.0 / 60.0;
    std::string dataDir_;
    std::unique_ptr<TestEngine> game_;
};

TEST_P(AudioSwitchTest, ATapSwitchesOffShowsItAndTheNextRunRemembers) {
    ASSERT_TRUE(On());
    EXPECT_EQ(Label(), GetParam().onText);

    Tap(Row().Path());
    EXPECT_FALSE(On());
    EXPECT_EQ(Label(), GetParam().offText);
    EXPECT_EQ(Picture(), GetParam().offPicture);
    const auto switched = Game().GetRecorder().OfKind(GetParam().event);
    // Exactly one event per tap; the ASSERT also protects the index below.
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0].fields.at("on"), false);

    Start();
    EXPECT_FALSE(On());
    EXPECT_EQ(Label(), GetParam().offText);
    EXPECT_EQ(Picture(), GetParam().offPicture);

    Tap(Row().Path());
    EXPECT_TRUE(On());
    EXPECT_EQ(Label(), GetParam().onText);
    // Switching back on has to be stored too, or this run would come up with the earlier off
    // state.
    Start();
    EXPECT_TRUE(On());
}

// The row name becomes the suffix of each test's name, so rows must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(SoundAndMusic, AudioSwitchTest, ::testing::ValuesIn(kChannels),
                         [](const auto& each) { return std::string(each.param.row); });

// With the sound off every tap is still answered, muted: the recorder says which clip was kept
// quiet. The music switch leaves the taps heard.
TEST(AudioSwitchMuteTest, TapsAfterTheSoundIsOffAreMuted) {
    TestEngine engine(TestEngineOptions{.assets = "assets"});
    engine->AddSystem<FakeJavaHost>(*engine);
    engine->LoadSceneNow("PreInitializingScene");
    engine->Frame(1.0 / 60);
    engine->FindPath("ParentsCorner")->Get<ParentsPanel>()->Open();
    engine->RunFor(3);

    engine->FindPath(kSwitches + "MusicSwitch")->Get<AudioSwitch>()->Toggle();
    engine->FindPath("ParentsCorner/ParentsPanel/CloseButton")->Get<Button>()->Click();
    EXPECT_EQ(engine->GetRecorder().Texts("sound", "clip").back(), "button_click");

    engine->FindPath("ParentsCorner")->Get<ParentsPanel>()->Open();
    engine->FindPath(kSwitches + "SoundSwitch")->Get<AudioSwitch>()->Toggle();
    // Clearing after the toggle leaves the closing click as the one sound event that the checks
    // below can see.
    engine->GetRecorder().Clear();
    engine->FindPath("ParentsCorner/ParentsPanel/CloseButton")->Get<Button>()->Click();
    EXPECT_TRUE(engine->GetRecorder().Texts("sound", "clip").empty());
    EXPECT_EQ(engine->GetRecorder().Texts("sound_muted", "clip"),
              std::vector<std::string>{"button_click"});
}

}  // namespace
