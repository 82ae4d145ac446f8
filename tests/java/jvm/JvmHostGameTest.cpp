/*
 * Runs the game inside a real Java VM and checks its link with the Java host in both directions.
 * Requests the game makes are read back from the host's journal; calls sent from Java threads are
 * taken at once but take effect only when a frame runs. Tests on the fixture call Start, act, run
 * frames and compare state, and TearDown then asks the game itself about held references and VM
 * messages. The tests about call order and engine lifetime build their own JvmGame instead. The
 * journal can already hold requests from startup, so the tests compare its end or what was added
 * to it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ads/ADButton.h"
#include "ads/AdEmpty.h"
#include "ads/AdvertisingSystem.h"
#include "ads/DisplayAds_IAP.h"
#include "ads/module/AdModuleManager.h"
#include "platform/core/Behaviour.h"
#include "platform/java/HostNames.h"
#include "platform/java/JniLocalFrame.h"
#include "platform/java/JniText.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "tests/java/jvm/JvmGame.h"

using platform::BehaviourOf;
using platform::Button;
using platform::JniLocalFrame;
using platform::OperationTable;
using platform::Preferences;
using platform::RuntimePlatform;
using platform::SceneObject;
namespace host_names = platform::host_names;
namespace jni_text = platform::jni_text;

namespace {

using Brek::AdModule::AdModuleManager;

// Scene paths for Find, which throws when one matches no object.
const char* const kRewardDialog = "AdEmpty/CustomCanvas/Panel/RewardDialog";
const char* const kWrappersLock = "GameCanvas/FamilyButtons/WrappersButton/Lock";

// The whole game with the desktop Java host; every test ends with every reference released
// and nothing reported by the VM's JNI checker.
class JvmHostGameTest : public ::testing::Test {
protected:
    // Replaces any game still held, since emplace destroys the old one before building the new.
    // The first scene gets a frame of its own before the requested one is loaded, and that one
    // gets a frame too, so a test begins after both have run. With an empty name nothing more is
    // loaded.
    void Start(std::vector<std::string> settings, const std::string& scene = "") {
        game.emplace(std::move(settings));
        // The host's network tells the game that ads are ready from its own thread: waited
        // for here, so that the first frame delivers it, however loaded the machine.
        EXPECT_TRUE(test_jvm::AwaitHostNetwork());
        (*game)->LoadSceneNow("PreInitializingScene");
        game->Frame();
        if (!scene.empty()) {
            (*game)->LoadSceneNow(scene);
            game->Frame();
        }
    }
    // Both checks ask the game, so they need it alive. The guard lets a test call this itself and
    // then reset the game: a later call finds nothing to check.
    void TearDown() override {
        if (game) {
            EXPECT_EQ(game->Bridge().HeldReferences(), 0);
            EXPECT_EQ(game->NewVmMessages(), "");
        }
    }
    // Throws instead of returning null, so callers can chain on the result; googletest reports the
    // exception as a failure of the running test.
    SceneObject& Find(const std::string& path) {
        SceneObject* object = (*game)->FindPath(path);
        if (!object) {
            throw std::runtime_error("no object at " + path);
        }
        return *object;
    }
    // The path must name the object that carries the Button itself, because the result of Get is
    // dereferenced unchecked.
    void Click(const std::string& path) { Find(path).Get<Button>()->Click(); }
    float TimeScale() { return (*game)->Time().gameTimeScale; }

    // Optional because the settings are known only inside each test, and because one test may run
    // several games in turn.
    std::optional<JvmGame> game;
};

// ---- the channel ----------------------------------------------------------------------------

struct ChannelCase {
    // Serves both as the channel setting and as the name of the test case, so it must be unique in
    // the list and hold only characters googletest allows in names.
    const char* platformName;
    AdEmpty::platformName expected;
    const char* interstitialSentAs;  // what ADShowChaPing asks the host for on the channel
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure would print the case as raw bytes.
void PrintTo(const ChannelCase& test, std::ostream* out) {
    *out << test.platformName;
}

// Adds the parameter through WithParamInterface because the base is a plain fixture that TEST_F
// tests use as well.
class JvmChannelTest : public JvmHostGameTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(JvmChannelTest, TheChannelComesFromPlatformNameAndDecidesWhatTheHostIsAsked) {
    Start({std::string("channel=") + GetParam().platformName, "adsReady=false"});
    EXPECT_EQ(AdEmpty::CurrentPlatform(), GetParam().expected);
    const std::string before = test_jvm::Journal();
    AdEmpty::Instance()->ADShowChaPing();
    const std::string journal = test_jvm::Journal();
    // Compares only as many characters as the expected request has: for "ADShowNative" the last 12
    // of the journal. Earlier requests therefore do not matter, but the interstitial must be the
    // latest one.
    EXPECT_EQ(journal.substr(journal.size() - std::string(GetParam().interstitialSentAs).size()),
              GetParam().interstitialSentAs)
        << journal;
}

// The last two cases pin the fallback: a name that is not matched exactly, be it "Huawei" or the
// lower-case "oppo", counts as VIVO. Only OPPO has its interstitial sent as a native ad.
INSTANTIATE_TEST_SUITE_P(
    Channels, JvmChannelTest,
    ::testing::Values(ChannelCase{"VIVO", AdEmpty::platformName::VIVO, "ADShowChaPing"},
                      ChannelCase{"MI", AdEmpty::platformName::MI, "ADShowChaPing"},
                      ChannelCase{"OPPO", AdEmpty::platformName::OPPO, "ADShowNative"},
                      ChannelCase{"Huawei", AdEmpty::platformName::VIVO, "ADShowChaPing"},
                      ChannelCase{"oppo", AdEmpty::platformName::VIVO, "ADShowChaPing"}),
    [](const auto& test) { return std::string(test.param.platformName); });

// ---- EnableAD -------------------------------------------------------------------------------

TEST_F(JvmHostGameTest, EnableADReachesTheChestModuleAndTheHostCanChangeIt) {
    // Each pass ends with its own TearDown and reset, so the leak checks run for every game; a new
    // Start alone would destroy the previous one unchecked.
    for (bool enabled : {true, false}) {
        Start({enabled ? "enableAd=true" : "enableAd=false"}, "gamescene");
        EXPECT_EQ(AdModuleManager::Instance().EnableAD, enabled);
        EXPECT_TRUE(game->Logged(std::string("获取 EnableAD:") + (enabled ? "True" : "False")));
        TearDown();
        game.reset();
    }
    Start({"enableAd=false"}, "gamescene");
    // The result says only that the game took the call; the check below shows that it has not run
    // yet. The capitals show that the operation does not insist on the lower-case "true" of the
    // settings.
    EXPECT_TRUE(test_jvm::SendFromAnotherThread("ChestModule", "SetEnableAD", "TRUE"));
    EXPECT_FALSE(AdModuleManager::Instance().EnableAD);  // not before the next frame
    game->Frame();
    EXPECT_TRUE(AdModuleManager::Instance().EnableAD);
}

// ---- the display's density ----------------------------------------------------------------

TEST_F(JvmHostGameTest, TheBannerSlotComesFromTheDensityTheHostsDisplayFillsIn) {
    // 1280 x 720 pixels at density 2: the 728 x 90 slot needs 1456 pixels, the 468 x 60 fits.
    Start({"density=2"});
    EXPECT_EQ(DisplayAds_IAP::Density, 2.0f);
    // At density 2 the smaller slot needs 468 · 2 = 936 pixels, which the 1280 of the display can
    // hold, so index 1 is chosen.
    EXPECT_EQ(DisplayAds_IAP::arrayIndex, 1);
    // Shows that the host was really asked for its display, so the density did not come from a
    // default on the game's side.
    EXPECT_NE(test_jvm::Journal().find("getWindowManager"), std::string::npos);
}

// ---- every outbound call --------------------------------------------------------------------

TEST_F(JvmHostGameTest, EveryRequestOfTheGameArrivesInJavaWithItsArgument) {
    Start({"adsReady=false"});
    // Startup may have sent requests already, so they are kept here and the expected lines are
    // appended to them.
    const std::string before = test_jvm::Journal();
    AdvertisingSystem::ADShowKaiPing();
    AdvertisingSystem::ADShowBanner();
    AdvertisingSystem::ADShowReward("宝箱激励");
    AdvertisingSystem::ADShowNative();
    AdvertisingSystem::ADShowNative_IntervalTime();
    AdvertisingSystem::ADShowNative_IntervalNumber();
    AdvertisingSystem::ADShowChaPing();
    AdvertisingSystem::ADShowQuit();
    AdvertisingSystem::ADShowMoreExciting();
    AdvertisingSystem::ADShowMobileType();
    AdvertisingSystem::YinSiZhengCe();
    AdvertisingSystem::CloseAD();
    AdvertisingSystem::OpenAD();
    AdEmpty& facade = *AdEmpty::Instance();
    facade.SignoutOnlyAccount();
    facade.Btn_DisableShowBanner();
    facade.Btn_EnableShowBanner();
    facade.Btn_CloseNativeAd();
    // One line per call, in the order made above, with an argument in parentheses. Some Java names
    // differ from the game's: ADShowMoreExciting arrives as MoreExciting and Btn_CloseNativeAd as
    // DestroyNativeAd. The Chinese argument also checks that text beyond ASCII survives the
    // conversion.
    const std::string expected =
        "ADShowKaiPing\nADShowBanner\nADShowReward(宝箱激励)\nADShowNative\n"
        "ADShowNative_IntervalTime\nADShowNative_IntervalNumber\nADShowChaPing\nADShowQuit\n"
        "MoreExciting\nADShowMobileType\nYinSiZhengCe\nCloseAD\nOpenAD\nSignOutOnlyAccount\n"
        "DisableShowBanner\nEnableShowBanner\nDestroyNativeAd";
    // The journal has line breaks only between requests, so an empty start needs no separator.
    EXPECT_EQ(test_jvm::Journal(), before.empty() ? expected : before + "\n" + expected);
}

// Two failing requests, named in one setting and parted by a bar, are followed by one that works.
// A Java exception left pending would spoil the next JNI call, so the last request arriving shows
// that each was cleared.
TEST_F(JvmHostGameTest, AHostMethodThatThrowsIsLoggedAndTheGameGoesOn) {
    Start({"failing=ADShowBanner|ADShowNative"});
    AdvertisingSystem::ADShowBanner();
    AdEmpty::Instance()->ADShowNative(true);
    AdvertisingSystem::ADShowKaiPing();
    EXPECT_TRUE(game->LoggedContaining(
        "java.lang.IllegalStateException: the desktop ad network fails ADShowBanner as asked"));
    EXPECT_TRUE(game->LoggedContaining(
        "java.lang.IllegalStateException: the desktop ad network fails ADShowNative as asked"));
    const std::string journal = test_jvm::Journal();
    // 13 is the length of "ADShowKaiPing".
    EXPECT_EQ(journal.substr(journal.size() - 13), "ADShowKaiPing");
    game->Frame();
}

// ---- a rewarded video, answered from the host's thread --------------------------------------

struct RewardCase {
    // What the host answers after the video; of the two cases only "Reward" unlocks.
    const char* answer;
    bool unlocked;
};

void PrintTo(const RewardCase& test, std::ostream* out) {
    *out << test.answer;
}

class JvmRewardTest : public JvmHostGameTest, public ::testing::WithParamInterface<RewardCase> {};

// The lock opens a dialog, and its Yes button stops game time and sends the request before any
// further frame. The answer comes 150 ms later from the host's thread, which leaves time to check
// the stopped state first.
TEST_P(JvmRewardTest, ARewardedUnlockStopsGameTimeUntilTheHostAnswers) {
    Start({std::string("answer=") + GetParam().answer, "answerDelayMs=150"}, "gamescene");
    ASSERT_TRUE(AdEmpty::Instance()->AdTag);  // the host said ads are ready
    SceneObject& lock = Find(kWrappersLock);
    // The preference the unlock is stored under, read from the button so that the test does not
    // repeat it.
    const std::string key = lock.Get<ADButton>()->key;
    ASSERT_TRUE(lock.IsShownSelf());

    Click(kWrappersLock);
    ASSERT_TRUE(Find(kRewardDialog).IsShownSelf());
    Click(std::string(kRewardDialog) + "/Button_Yes");
    EXPECT_EQ(TimeScale(), 0);
    const std::string journal = test_jvm::Journal();
    // 20 is the length of "ADShowReward(Reward)".
    EXPECT_EQ(journal.substr(journal.size() - 20), "ADShowReward(Reward)");

    const double gameTime = (*game)->Time().time;
    // Frames must keep running here: the answer arrives from another thread in real time, and a
    // frame has to deliver it.
    ASSERT_TRUE(game->FramesUntil([&] { return TimeScale() == 1; }));
    EXPECT_NEAR((*game)->Time().time, gameTime, 0.1);  // stood still while the video played
    EXPECT_EQ(Preferences::Current().GetInt(key), GetParam().unlocked ? 1 : 0);
    // The lock's visibility is compared one frame after the preference: a reward hides it, a
    // failure leaves it shown.
    game->Frame();
    EXPECT_EQ(lock.IsShownSelf(), !GetParam().unlocked);
}

INSTANTIATE_TEST_SUITE_P(Answers, JvmRewardTest,
                         ::testing::Values(RewardCase{"Reward", true},
                                           RewardCase{"fail_no_fill", false}),
                         [](const auto& test) {
                             // Names the cases by their outcome, so a second case with the same
                             // outcome would need another naming, as test names must be unique.
                             return std::string(test.param.unlocked ? "Watched" : "Failed");
                         });

// ---- the way in -----------------------------------------------------------------------------

// Stands in for the facade: counts the reward answers, with the thread each arrived on.
class AnswerCounter : public BehaviourOf<AnswerCounter> {
public:
    static constexpr const char* kTypeName = "AnswerCounter";
    std::vector<std::string> answers;
    // Parallel to answers: the same index belongs to the same call.
    std::vector<std::thread::id> threads;

    // Takes no lock, as the calls are expected on the main thread; the recorded ids let the test
    // prove that.
    void ReceiveRewardFromAndroid(std::string answer) {
        answers.push_back(std::move(answer));
        threads.push_back(std::this_thread::get_id());
    }
    // The table is built on the first call and shared by all counters. A host call is matched by
    // the name given here, so it must stay the facade's.
    const OperationTable& Operations() const override {
        static const OperationTable table = OperationTable::For<AnswerCounter>().Add(
            "ReceiveRewardFromAndroid", &AnswerCounter::ReceiveRewardFromAndroid);
        return table;
    }
};

TEST(JvmWayInTest, TenThousandCallsFromSeveralJavaThreadsAllArriveOnTheMainThreadInOrder) {
    constexpr int kThreads = 4;
    constexpr int kCallsEach = 2500;
    JvmGame game({"adsReady=false"}, RuntimePlatform::Android, "tests/data/core");
    // Under the facade's object name the counter receives the calls meant for the facade.
    auto& counter = game->CreateObject(host_names::kAdFacadeObject).Add<AnswerCounter>();
    test_jvm::Flood(kThreads, kCallsEach);
    ASSERT_TRUE(game.FramesUntil(
        [&] { return counter.answers.size() >= static_cast<std::size_t>(kThreads * kCallsEach); },
        120));
    // The wait ends at 10000 or more; one further frame gives a duplicate the chance to arrive
    // before the exact comparison.
    game.Frame();
    EXPECT_EQ(counter.answers.size(), static_cast<std::size_t>(kThreads * kCallsEach));
    EXPECT_EQ(test_jvm::FloodSent(), kThreads * kCallsEach);

    const std::thread::id mainThread = std::this_thread::get_id();
    // A missing entry starts at 0, which is each sender's first call number. Order is required
    // within one sender only; calls of different senders may mix freely.
    std::map<int, int> next;  // each sender's next call number
    for (std::size_t i = 0; i < counter.answers.size(); ++i) {
        EXPECT_EQ(counter.threads[i], mainThread);
        const std::string& answer = counter.answers[i];
        // "3-17" is call 17 of sender 3.
        const int sender = std::stoi(answer.substr(0, answer.find('-')));
        const int call = std::stoi(answer.substr(answer.find('-') + 1));
        // A lost call 17 shows as 18 where 17 was expected. The assertion stops there, since later
        // calls of that sender would fail too.
        ASSERT_EQ(call, next[sender]) << "sender " << sender << " out of order or lost";
        ++next[sender];
    }
    // Without the fixture there is no TearDown to make this check.
    EXPECT_EQ(game.NewVmMessages(), "");
}

// All four sends succeed, because refusal happens when a frame delivers the call and not when it
// is sent. SetEnableAD is refused on AdEmpty although ChestModule accepts it, so permission
// depends on object and operation together. The permitted call comes last and must still arrive
// after three refusals.
TEST_F(JvmHostGameTest, OnlyTheFourInboundCallsReachTheGame) {
    Start({"adsReady=false"});
    EXPECT_TRUE(test_jvm::SendFromAnotherThread("AdEmpty", "Btn_Yes", ""));
    EXPECT_TRUE(test_jvm::SendFromAnotherThread("AdEmpty", "SetEnableAD", "true"));
    EXPECT_TRUE(test_jvm::SendFromAnotherThread("GameController", "backToMenu", ""));
    EXPECT_TRUE(test_jvm::SendFromAnotherThread("AdEmpty", "SetAdTagToTrue", ""));
    game->Frame();
    EXPECT_EQ(TimeScale(), 1);  // Btn_Yes would have stopped game time
    for (const char* call :
         {"AdEmpty.Btn_Yes", "AdEmpty.SetEnableAD", "GameController.backToMenu"}) {
        EXPECT_TRUE(game->Logged(std::string("host call ") + call +
                                 " refused: not an operation the host may call"))
            << call;
    }
    EXPECT_TRUE(AdEmpty::Instance()->AdTag);
}

// The Java core's helpers, as the Android activity calls them, each reach their operation.
TEST_F(JvmHostGameTest, TheJavaCoresHelpersReachTheFacadeAndTheChest) {
    // Both flags start out false, so that the changes made by the helpers can be seen.
    Start({"adsReady=false", "enableAd=false"}, "gamescene");
    JNIEnv& env = test_jvm::Env();
    JniLocalFrame frame(env, 8);
    jclass core = env.FindClass("com/surpriseeggs/app/GameActivity");
    ASSERT_NE(core, nullptr);
    // Passing a jvalue lets one lambda serve helpers with no argument, a boolean, a double or an
    // object. The member that is set must match the signature; for "()Z" the value is ignored.
    auto call = [&](const char* name, const char* signature, jvalue arg) {
        jmethodID helper = env.GetStaticMethodID(core, name, signature);
        EXPECT_NE(helper, nullptr) << name;
        const jboolean taken = env.CallStaticBooleanMethodA(core, helper, &arg);
        EXPECT_FALSE(env.ExceptionCheck()) << name;
        EXPECT_TRUE(taken) << name;
    };
    EXPECT_FALSE(AdEmpty::Instance()->AdTag);
    call("adsReady", "()Z", jvalue{});
    call("setChestEnabled", "(Z)Z", jvalue{.z = JNI_TRUE});
    SceneObject& panel = Find("ChestModule/ChestCanvas/ChestPanel_H");
    ASSERT_TRUE(game->FramesUntil([&] { return panel.IsShown(); }));
    // 0.25 is a delay in seconds: the panel is still shown after the next frame and gone after
    // another 0.3 s.
    call("hideChestPanel", "(D)Z", jvalue{.d = 0.25});
    game->Frame();
    EXPECT_TRUE(AdEmpty::Instance()->AdTag);
    EXPECT_TRUE(AdModuleManager::Instance().EnableAD);
    EXPECT_TRUE(panel.IsShown());
    (*game)->RunFor(0.3);
    EXPECT_FALSE(panel.IsShown());

    (*game)->Time().gameTimeScale = 0;
    jvalue answer{};
    answer.l = jni_text::NewJavaString(env, "Reward");
    call("answerReward", "(Ljava/lang/String;)Z", answer);
    game->Frame();
    // Game time was stopped by hand above, as during a video, so the 1 can only come from the
    // delivered answer.
    EXPECT_EQ(TimeScale(), 1);
}

// The inner block ends the engine while the VM lives on, so the same call is first taken and then
// turned down with false.
TEST(JvmWayInLifetimeTest, ACallAfterTheEngineIsGoneIsDroppedAndSaysSo) {
    {
        JvmGame game({"adsReady=false"}, RuntimePlatform::Android, "tests/data/core");
        EXPECT_TRUE(test_jvm::SendFromAnotherThread("AdEmpty", "SetAdTagToTrue", ""));
    }
    EXPECT_FALSE(test_jvm::SendFromAnotherThread("AdEmpty", "SetAdTagToTrue", ""));
}

}  // namespace
