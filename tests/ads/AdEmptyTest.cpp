/*
 * Drives the AdEmpty facade in a game with a fake Java host at the far end, and checks what
 * reaches the host, what is logged and how game time is stopped and restarted. Requests leave
 * through the facade and are read back from the host's recorded calls. Answers come in through
 * Deliver, and a Frame follows before their effect is checked. Launching the game writes lines and
 * calls of its own, so the tests clear the record just before the step they measure. The facade
 * instance, the channel and the preferences are shared static state, which is why each test builds
 * its own game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdEmpty.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"
#include "tests/ads/HostedGame.h"

using platform::ObjectRef;
using platform::Preferences;
using platform::RuntimePlatform;
using platform::SceneObject;
using platform::Text;

namespace {

using Channel = AdEmpty::platformName;
using Methods = std::vector<std::string>;

// Both dialogs hang below the facade's own object, and the tests reach a button by appending its
// name, as in "/Button_Yes".
const char* const kRewardDialog = "AdEmpty/CustomCanvas/Panel/RewardDialog";
const char* const kLoopDialog = "AdEmpty/CustomCanvas/Panel/LoopDialog";

// ---- channels -------------------------------------------------------------------------------

struct ChannelCase {
    // Becomes the suffix of the test name through the lambda at the instantiation, so it must be
    // unique and made of letters, digits or underscores.
    const char* name;
    std::optional<std::string> platformName;  // none: the host has no such field
    Channel expected;
};

class ChannelTest : public ::testing::TestWithParam<ChannelCase> {};

// The channel is already settled when HostedGame has been built. The same four requests are then
// made on each channel, because two of them change with it: the native ad asked for with false,
// and the interstitial.
TEST_P(ChannelTest, HostFieldPicksTheChannelAndItsAdRules) {
    const ChannelCase& channel = GetParam();
    HostedGame game(channel.platformName);
    EXPECT_EQ(AdEmpty::CurrentPlatform(), channel.expected);
    // Reading the platform field takes references on the host side, and none of them may be left
    // over once the channel is known.
    EXPECT_EQ(game.Host().HeldReferences(), 0);
    EXPECT_EQ(game.Host().BadReleases(), 0);

    game.ClearRecord();
    game.Facade().ADShowNative(false);
    // With false, only MI passes the request on. On the other channels the call ends in a log line
    // and the host hears nothing.
    if (channel.expected == Channel::MI) {
        EXPECT_EQ(game.HostMethods(), Methods{"ADShowNative"});
    } else {
        EXPECT_EQ(game.HostMethods(), Methods{});
        EXPECT_EQ(game.LogLines(), Methods{"非小米平台，原生已禁用"});
    }

    game.ClearRecord();
    // With true the channel no longer matters, so one expectation serves each row.
    game.Facade().ADShowNative(true);
    EXPECT_EQ(game.HostMethods(), Methods{"ADShowNative"});

    game.ClearRecord();
    game.Facade().ADShowChaPing();
    // On OPPO the interstitial goes out as a native ad. The order of the lines matters here: the
    // native request logs itself first, then the conversion is noted.
    if (channel.expected == Channel::OPPO) {
        EXPECT_EQ(game.HostMethods(), Methods{"ADShowNative"});
        EXPECT_EQ(game.LogLines(), (Methods{"ADShowNative", "OPPO平台插屏自动转化为原生"}));
    } else {
        EXPECT_EQ(game.HostMethods(), Methods{"ADShowChaPing"});
    }

    game.ClearRecord();
    // The static forms skip both rules: on OPPO the interstitial keeps its own method, and on VIVO
    // the native ad is sent without any flag.
    AdEmpty::ADShowChaPing_Static();
    AdEmpty::ADShowNative_Static();
    EXPECT_EQ(game.HostMethods(), (Methods{"ADShowChaPing", "ADShowNative"}));
}

// The match is exact and case-sensitive, and VIVO is the fallback. "MI" gives MI, while "mi",
// "Oppo", an empty value and a missing field all end as VIVO.
INSTANTIATE_TEST_SUITE_P(Channels, ChannelTest,
                         ::testing::Values(ChannelCase{"MI", "MI", Channel::MI},
                                           ChannelCase{"VIVO", "VIVO", Channel::VIVO},
                                           ChannelCase{"OPPO", "OPPO", Channel::OPPO},
                                           ChannelCase{"LowerCase", "mi", Channel::VIVO},
                                           ChannelCase{"MixedCase", "Oppo", Channel::VIVO},
                                           ChannelCase{"Empty", "", Channel::VIVO},
                                           ChannelCase{"Missing", std::nullopt, Channel::VIVO}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ChannelTest, WithoutAHostTheChannelStaysVivo) {
    {
        // This game leaves the static channel at MI and is destroyed at the end of the block. The
        // VIVO found below therefore shows that a new launch does not inherit the earlier channel.
        HostedGame game("MI");
        EXPECT_EQ(AdEmpty::CurrentPlatform(), Channel::MI);
    }
    // No fake host is added to this engine, yet the launch scene must still create the facade.
    TestEngine engine({.assets = "assets"});
    engine->LoadSceneNow("PreInitializingScene");
    EXPECT_EQ(AdEmpty::CurrentPlatform(), Channel::VIVO);
    ASSERT_TRUE(AdEmpty::Instance());
}

// ---- the rewarded flow ----------------------------------------------------------------------

// A game whose host has said that ads can be shown, with counters on the reward action and
// on the end callbacks.
class RewardTest : public ::testing::Test {
protected:
    // The reward flow goes to the host only once AdTag is set; without it the reward is granted on
    // the spot, as the NoAdsTest cases show. The Frame lets the delivered message take effect
    // before the assertion, and clearing comes last so that none of this is counted.
    void SetUp() override {
        game.Host().Deliver("AdEmpty", "SetAdTagToTrue");
        game.Frame();
        ASSERT_TRUE(game.Facade().AdTag);
        game.Facade().RewardVideoEndCallback.push_back([this] { ++ends; });
        game.ClearRecord();
    }
    // Plays the host's part at the end of a video: the answer is delivered, then one frame is run
    // so that the facade handles it.
    void Answer(const std::string& answer) {
        game.Host().Deliver("AdEmpty", "ReceiveRewardFromAndroid", answer);
        game.Frame();
    }
    std::function<void()> Action() {
        return [this] { ++granted; };
    }
    SceneObject& RewardDialog() { return game.Find(kRewardDialog); }

    // The fixture is built anew for each test, so the game is fresh and both counters start at 0.
    HostedGame game;
    int granted = 0;
    int ends = 0;
};

// Each pair holds the host's answer and whether that answer should grant the reward.
class AnswerTest : public RewardTest,
                   public ::testing::WithParamInterface<std::pair<std::string, bool>> {};

TEST_P(AnswerTest, OnlyRewardExactlyGrantsButEveryAnswerRestartsTimeAndRunsCallbacks) {
    const auto& [answer, success] = GetParam();
    // The action is handed over here but kept by the facade until an answer arrives. Showing the
    // dialog sends nothing; the request waits for Button_Yes.
    game.Facade().ShowRewardPanel("观看视频解锁", Action());
    EXPECT_TRUE(RewardDialog().IsShown());
    EXPECT_EQ(RewardDialog().Child("Text_Dialog")->Get<Text>()->Value(), "观看视频解锁");
    EXPECT_EQ(game.HostMethods(), Methods{});

    game.Click(std::string(kRewardDialog) + "/Button_Yes");
    EXPECT_FALSE(RewardDialog().IsShown());
    // Time stops with the request itself, before any answer, and it is the answer that starts it
    // again.
    EXPECT_EQ(game.TimeScale(), 0);
    ASSERT_EQ(game.Host().Calls().size(), 1u);
    EXPECT_EQ(game.Host().Calls()[0], (FakeJavaHost::MethodCall{"ADShowReward", "Reward"}));

    // Game time stands still while the video plays.
    const double before = game->Time().time;
    game->RunFrames(30);
    EXPECT_EQ(game->Time().time, before);

    Answer(answer);
    // Only the grant depends on the answer. The end callbacks and the restart of time must happen
    // on failure too, or the game would stay frozen after a video that did not load.
    EXPECT_EQ(granted, success ? 1 : 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(game.TimeScale(), 1);
    EXPECT_TRUE(game.Logged("激励视频播放结束回调"));

    // A failure leaves the action pending; a success has used it up.
    Answer("Reward");
    // Both kinds of row meet at 1. After "fail" the count is 0 and this second answer raises it to
    // 1; after "Reward" it is already 1 and no action is left to run. The end callbacks run for
    // both answers, so ends is 2.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(ends, 2);
}

// The whole text must be equal, case and spaces included: "Reward " with a trailing space fails
// just as "REWARD" does.
INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest,
                         ::testing::Values(std::pair{std::string("Reward"), true},
                                           std::pair{std::string("fail"), false},
                                           std::pair{std::string("load failed: no fill"), false},
                                           std::pair{std::string("reward"), false},
                                           std::pair{std::string("REWARD"), false},
                                           std::pair{std::string("Reward "), false}));

TEST_F(RewardTest, DeclinedActionRunsAtALaterSuccessfulAnswer) {
    game.Facade().ShowRewardPanel("观看视频解锁", Action());
    // Button_No hides the dialog without dropping the action, so the next successful answer runs
    // it, whichever request that answer belongs to.
    game.Click(std::string(kRewardDialog) + "/Button_No");
    EXPECT_FALSE(RewardDialog().IsShown());
    EXPECT_EQ(game.TimeScale(), 1);
    EXPECT_EQ(game.HostMethods(), Methods{});

    // A request that brings no action of its own (the chest's) completes the declined one.
    game.Facade().ADShowReward("宝箱激励");
    EXPECT_EQ(game.Host().Calls().back(), (FakeJavaHost::MethodCall{"ADShowReward", "宝箱激励"}));
    Answer("Reward");
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(RewardTest, EmptyDialogTextAsksForTheVideoAtOnce) {
    // An empty text skips the dialog: by the time the call returns, the request has been sent and
    // game time is stopped.
    game.Facade().ShowRewardPanel("", Action());
    EXPECT_FALSE(RewardDialog().IsShown());
    EXPECT_EQ(game.TimeScale(), 0);
    EXPECT_EQ(game.HostMethods(), Methods{"ADShowReward"});
    Answer("Reward");
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(game.TimeScale(), 1);
}

TEST_F(RewardTest, DialogOnlyFormAsksAtOnceAndLeavesTheDialogAndTimeAlone) {
    // Without an action the call both shows the dialog and sends the request, and time keeps
    // running. The answer still runs the end callbacks but does not close the dialog.
    game.Facade().ShowRewardPanel("观看广告增加金币");
    EXPECT_TRUE(RewardDialog().IsShown());
    EXPECT_EQ(RewardDialog().Child("Text_Dialog")->Get<Text>()->Value(), "观看广告增加金币");
    EXPECT_EQ(game.TimeScale(), 1);
    EXPECT_EQ(game.HostMethods(), Methods{"ADShowReward"});
    Answer("Reward");
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(RewardDialog().IsShown());
}

TEST_F(RewardTest, AFailingRewardActionStillRestartsTimeAndRunsTheCallbacks) {
    // The exception must be caught around the action, since the steps after it, restarting time
    // and running the callbacks, are still expected to happen.
    game.Facade().ShowRewardPanel("", [] { throw std::runtime_error("broken reward"); });
    Answer("Reward");
    EXPECT_EQ(game.TimeScale(), 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(game->GetRecorder().OfKind("log").empty());
    bool errorLogged = false;
    for (const auto& event : game->GetRecorder().OfKind("log")) {
        // One matching line among all those recorded is enough. The message is searched for inside
        // the text, so words around it do not matter.
        errorLogged |= event.Text("level") == "error" &&
                       event.Text("text").find("broken reward") != std::string::npos;
    }
    EXPECT_TRUE(errorLogged);
}

TEST_F(RewardTest, AnswerFromAnotherThreadArrivesAtTheNextFrame) {
    game.Facade().ShowRewardPanel("", Action());
    std::thread hostThread(
        [this] { game.Host().Deliver("AdEmpty", "ReceiveRewardFromAndroid", "Reward"); });
    // Joining first proves that the delivery is complete, so the 0 below means that the answer is
    // waiting for a frame and not that the thread is late.
    hostThread.join();
    EXPECT_EQ(granted, 0);
    game.Frame();
    EXPECT_EQ(granted, 1);
}

TEST_F(RewardTest, HostCannotReachOperationsOutsideTheInboundList) {
    game.Facade().ShowRewardPanel("观看视频解锁", Action());
    // ADShowReward is a real facade method and is refused all the same, because the host may call
    // only listed operations. The dialog staying open and the empty call list show that neither
    // name had an effect.
    game.Host().Deliver("AdEmpty", "Btn_Yes");
    game.Host().Deliver("AdEmpty", "ADShowReward", "Reward");
    game.Frame();
    EXPECT_TRUE(RewardDialog().IsShown());
    EXPECT_EQ(game.HostMethods(), Methods{});
    EXPECT_TRUE(
        game.Logged("host call AdEmpty.Btn_Yes refused: not an operation the host may call"));
    EXPECT_TRUE(
        game.Logged("host call AdEmpty.ADShowReward refused: not an operation the host may call"));
}

TEST(NoAdsTest, OffTheEditorTheRewardIsGrantedAtOnceWithoutDialog) {
    // SetAdTagToTrue is not delivered in this game, so the facade holds ads to be unavailable.
    HostedGame game;
    game.ClearRecord();
    // The start value is neither 0 nor 1, so reading 0 later proves both that the action ran and
    // that time was stopped while it did.
    float scaleDuringReward = -1;
    game.Facade().ShowRewardPanel("观看视频解锁", [&] { scaleDuringReward = game.TimeScale(); });
    EXPECT_EQ(scaleDuringReward, 0);
    EXPECT_EQ(game.TimeScale(), 1);
    EXPECT_FALSE(game.Find(kRewardDialog).IsShown());
    EXPECT_EQ(game.HostMethods(), Methods{});
    EXPECT_TRUE(game.Logged("ADShowReward:Reward"));
    EXPECT_TRUE(game.Logged("激励视频播放结束回调"));
}

TEST(NoAdsTest, InTheEditorTheDialogComesFirstAndYesGrantsInTheSameCall) {
    // Ads are unavailable here as well; only the platform differs, and it brings the dialog back.
    HostedGame game(std::nullopt, RuntimePlatform::WindowsEditor);
    game.ClearRecord();
    float scaleDuringReward = -1;
    game.Facade().ShowRewardPanel("观看视频解锁", [&] { scaleDuringReward = game.TimeScale(); });
    SceneObject& dialog = game.Find(kRewardDialog);
    EXPECT_TRUE(dialog.IsShown());
    // Still the start value: showing the dialog has not run the action yet.
    EXPECT_EQ(scaleDuringReward, -1);

    game.Click(std::string(kRewardDialog) + "/Button_Yes");
    EXPECT_EQ(scaleDuringReward, 0);
    EXPECT_EQ(game.TimeScale(), 1);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(game.HostMethods(), Methods{});
}

// ---- the loop dialog ------------------------------------------------------------------------

TEST(LoopDialogTest, DoesNothingInTheFirstSceneAndOffersAVideoElsewhere) {
    HostedGame game;
    // With ads available, Button_Yes has to go through the host and wait for its answer instead of
    // finishing at once.
    game.Host().Deliver("AdEmpty", "SetAdTagToTrue");
    game.Frame();
    // The dialog belongs to the facade's object, which is kept alive across scenes, so this
    // reference is still good after the scene change below.
    SceneObject& loop = game.Find(kLoopDialog);
    game.ClearRecord();
    ASSERT_EQ(game->ActiveSceneIndex(), 0);
    game.Facade().ShowLoopDialog();
    EXPECT_FALSE(loop.IsShown());
    EXPECT_EQ(game.HostMethods(), Methods{});

    game->LoadSceneNow("shelfscene");
    game.ClearRecord();
    game.Facade().ShowLoopDialog();
    EXPECT_TRUE(loop.IsShown());
    EXPECT_EQ(game.HostMethods(), Methods{"ADShowNative"});
    // Declining costs a second ad: the native one asked for on showing is followed by an
    // interstitial.
    game.Click(std::string(kLoopDialog) + "/Button_No");
    EXPECT_FALSE(loop.IsShown());
    EXPECT_EQ(game.HostMethods(), (Methods{"ADShowNative", "ADShowChaPing"}));

    game.Facade().ShowLoopDialog();
    // Cleared after showing, so the native request made by ShowLoopDialog does not count against
    // Button_Yes.
    game.ClearRecord();
    game.Click(std::string(kLoopDialog) + "/Button_Yes");
    EXPECT_FALSE(loop.IsShown());
    EXPECT_EQ(game.TimeScale(), 0);
    EXPECT_EQ(game.HostMethods(), Methods{"ADShowReward"});
    game.Host().Deliver("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
    game.Frame();
    EXPECT_EQ(game.TimeScale(), 1);
}

// ---- loading panels -------------------------------------------------------------------------

TEST(LoadingTest, PanelHidesAfterThreeSecondsOfRealTimeWhileGameTimeStandsStill) {
    HostedGame game;
    game.Frame();
    // Stopping game time separates the two clocks: a panel timed by game time would never hide.
    game->Time().gameTimeScale = 0;
    const double gameTime = game->Time().time;
    SceneObject& panel = *game.Facade().Loading1;
    game.Facade().Loading(game.Facade().Loading1);
    EXPECT_TRUE(panel.IsShown());
    game->RunFrames(174);  // 2.9 s
    EXPECT_TRUE(panel.IsShown());
    // 174 + 12 = 186 frames make 3.1 s, so the two checks lie 0.1 s on either side of the three
    // seconds.
    game->RunFrames(12);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(game->Time().time, gameTime);
}

// ---- single instance and creation -----------------------------------------------------------

TEST(SingleInstanceTest, SecondFacadeWipesThePreferencesAndRemovesItself) {
    HostedGame game("MI");
    AdEmpty* first = AdEmpty::Instance().Get();
    Preferences::Current().SetInt("HasBeenShowChestPanel", 1);

    auto object = std::make_unique<SceneObject>(*game, "AdEmpty");
    // The flag has to be set before Adopt, since the new facade acts on it while it enters the
    // game.
    object->Add<AdEmpty>().deletePreferences = true;
    ObjectRef second = game->Adopt(std::move(object));

    // The reference is empty because the second facade has already removed its object. It wiped
    // the preferences before going, although it never became the instance.
    EXPECT_FALSE(second);
    EXPECT_FALSE(Preferences::Current().HasKey("HasBeenShowChestPanel"));
    EXPECT_EQ(AdEmpty::Instance().Get(), first);
    EXPECT_TRUE(first->Object().IsKeptAlive());
    EXPECT_TRUE(game.Logged("销毁自身"));
    EXPECT_EQ(AdEmpty::CurrentPlatform(), AdEmpty::platformName::MI);
}

TEST(SingleInstanceTest, ReturningToTheLaunchSceneKeepsTheFirstFacadeAndThePreferences) {
    HostedGame game;
    game.Frame();
    AdEmpty* first = AdEmpty::Instance().Get();
    Preferences::Current().SetInt("HasBeenShowChestPanel", 1);
    game->LoadSceneNow("shelfscene");
    // Loading the launch scene again creates another facade, which must give way to the first.
    // Unlike the case above, its preferences flag is not set by the test, and the stored key
    // survives.
    game->LoadSceneNow("PreInitializingScene");
    game.Frame();

    EXPECT_EQ(AdEmpty::Instance().Get(), first);
    EXPECT_EQ(game->FindAll<AdEmpty>().size(), 1u);
    EXPECT_TRUE(Preferences::Current().HasKey("HasBeenShowChestPanel"));
    const auto lines = game.LogLines();
    // Two facades were created: one took the instance and the other destroyed itself, which gives
    // the counts 2, 1 and 1.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "AdEmpty创建"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "赋值自身instance"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "销毁自身"), 1);
}

TEST(LogSwitchTest, FacadeTurnsTheLogOutputOffBeforeItsFirstFrame) {
    HostedGame game;
    // Output is still on after launch and goes off during the first frame, so lines written while
    // launching are still put out.
    EXPECT_TRUE(game->GetLog().OutputEnabled());
    game.Frame();
    EXPECT_FALSE(game->GetLog().OutputEnabled());
    // The recorder still gets every line.
    game.Facade().CloseAD();
    EXPECT_TRUE(game.Logged("关闭广告"));
}

}  // namespace
