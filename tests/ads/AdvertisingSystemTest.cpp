/*
 * Checks each outbound ad request against one table, whether it is made through AdvertisingSystem,
 * a facade method or a static twin. Every row is run twice: with a fake Java host, where the call
 * must arrive and leave no references behind, and without a host, where it must only be recorded.
 * A last test lets the host's methods fail. The rows hold functions, not results, because the
 * facade they need exists only after a test has loaded the launch scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdEmpty.h"
#include "ads/AdvertisingSystem.h"
#include "tests/ads/HostedGame.h"

namespace {

// One outbound request: how the game makes it, the host method and argument it sends, and
// the log lines written with it.
struct Outbound {
    // Used as the test name suffix, so it must be unique in the table and free of spaces and
    // punctuation.
    const char* name;
    std::function<void()> request;
    // The host's name can differ from the game's: ADShowMoreExciting sends "MoreExciting", and
    // Btn_CloseNativeAd sends "DestroyNativeAd".
    std::string method;
    // None means that the host method is called without an argument.
    std::optional<std::string> arg;
    // Compared as a complete list, so an empty one states that the request writes no line at all,
    // as with Quit.
    std::vector<std::string> log;
};

// Looked up at each call because every test has its own facade. The launch scene must be loaded
// first, since the instance is dereferenced unchecked.
AdEmpty& Facade() {
    return *AdEmpty::Instance();
}

// The same host method can come with different lines: CloseAD logs nothing when sent directly, but
// the facade's version adds its own line. The facade's ADShowChaPing and ADShowNative have no row,
// since their outcome depends on the channel and a row has room for one outcome only.
const std::vector<Outbound> kRequests = {
    {"KaiPing", AdvertisingSystem::ADShowKaiPing, "ADShowKaiPing", {}, {"ADShowKaiPing"}},
    {"Banner", AdvertisingSystem::ADShowBanner, "ADShowBanner", {}, {"ADShowBanner"}},
    {"Reward",
     [] { AdvertisingSystem::ADShowReward("宝箱激励"); },
     "ADShowReward",
     "宝箱激励",
     {"ADShowReward:宝箱激励"}},
    {"Native", AdvertisingSystem::ADShowNative, "ADShowNative", {}, {"ADShowNative"}},
    {"NativeTime",
     AdvertisingSystem::ADShowNative_IntervalTime,
     "ADShowNative_IntervalTime",
     {},
     {"ADShowNative_IntervalTime"}},
    {"NativeNumber",
     AdvertisingSystem::ADShowNative_IntervalNumber,
     "ADShowNative_IntervalNumber",
     {},
     {"ADShowNative_IntervalNumber"}},
    {"ChaPing", AdvertisingSystem::ADShowChaPing, "ADShowChaPing", {}, {"ADShowChaPing"}},
    {"Quit", AdvertisingSystem::ADShowQuit, "ADShowQuit", {}, {}},
    {"MoreExciting",
     AdvertisingSystem::ADShowMoreExciting,
     "MoreExciting",
     {},
     {"ADShowMoreExciting"}},
    {"MobileType",
     AdvertisingSystem::ADShowMobileType,
     "ADShowMobileType",
     {},
     {"ADShowMobileType"}},
    {"Privacy", AdvertisingSystem::YinSiZhengCe, "YinSiZhengCe", {}, {"YinSiZhengCe"}},
    {"Close", AdvertisingSystem::CloseAD, "CloseAD", {}, {}},
    {"Open", AdvertisingSystem::OpenAD, "OpenAD", {}, {}},
    // The facade's forwarding operations.
    {"FacadeKaiPing", [] { Facade().ADShowKaiPing(); }, "ADShowKaiPing", {}, {"ADShowKaiPing"}},
    {"FacadeBanner", [] { Facade().ADShowBanner(); }, "ADShowBanner", {}, {"ADShowBanner"}},
    {"FacadeQuit", [] { Facade().ADShowQuit(); }, "ADShowQuit", {}, {}},
    {"FacadeMoreExciting",
     [] { Facade().ADShowMoreExciting(); },
     "MoreExciting",
     {},
     {"ADShowMoreExciting"}},
    {"FacadeMobileType",
     [] { Facade().ADShowMobileType(); },
     "ADShowMobileType",
     {},
     {"ADShowMobileType"}},
    {"FacadePrivacy", [] { Facade().YinSiZhengCe(); }, "YinSiZhengCe", {}, {"YinSiZhengCe"}},
    {"FacadeNativeTime",
     [] { Facade().ADShowNative_IntervalTime(); },
     "ADShowNative_IntervalTime",
     {},
     {"ADShowNative_IntervalTime"}},
    {"FacadeNativeNumber",
     [] { Facade().ADShowNative_IntervalNumber(); },
     "ADShowNative_IntervalNumber",
     {},
     {"ADShowNative_IntervalNumber"}},
    {"FacadeClose", [] { Facade().CloseAD(); }, "CloseAD", {}, {"关闭广告"}},
    {"FacadeOpen", [] { Facade().OpenAD(); }, "OpenAD", {}, {"打开广告"}},
    {"FacadeSignOut", [] { Facade().SignoutOnlyAccount(); }, "SignOutOnlyAccount", {}, {}},
    {"FacadeDisableBanner",
     [] { Facade().Btn_DisableShowBanner(); },
     "DisableShowBanner",
     {},
     {"DisableShowBanner"}},
    {"FacadeEnableBanner",
     [] { Facade().Btn_EnableShowBanner(); },
     "EnableShowBanner",
     {},
     {"EnableShowBanner"}},
    {"FacadeCloseNative",
     [] { Facade().Btn_CloseNativeAd(); },
     "DestroyNativeAd",
     {},
     {"CloseNativeAd"}},
    // The static twins send their own method on every channel.
    {"StaticKaiPing", AdEmpty::ADShowKaiPing_Static, "ADShowKaiPing", {}, {"ADShowKaiPing"}},
    {"StaticBanner", AdEmpty::ADShowBanner_Static, "ADShowBanner", {}, {"ADShowBanner"}},
    {"StaticNative", AdEmpty::ADShowNative_Static, "ADShowNative", {}, {"ADShowNative"}},
    {"StaticNativeTime",
     AdEmpty::ADShowNative_IntervalTime_Static,
     "ADShowNative_IntervalTime",
     {},
     {"ADShowNative_IntervalTime"}},
    {"StaticNativeNumber",
     AdEmpty::ADShowNative_IntervalNumber_Static,
     "ADShowNative_IntervalNumber",
     {},
     {"ADShowNative_IntervalNumber"}},
    {"StaticChaPing", AdEmpty::ADShowChaPing_Static, "ADShowChaPing", {}, {"ADShowChaPing"}},
    {"StaticQuit", AdEmpty::ADShowQuit_Static, "ADShowQuit", {}, {}},
    {"StaticMoreExciting",
     AdEmpty::ADShowMoreExciting_Static,
     "MoreExciting",
     {},
     {"ADShowMoreExciting"}},
    {"StaticMobileType",
     AdEmpty::ADShowMobileType_Static,
     "ADShowMobileType",
     {},
     {"ADShowMobileType"}},
    {"StaticPrivacy", AdEmpty::YinSiZhengCe_Static, "YinSiZhengCe", {}, {"YinSiZhengCe"}},
};

class OutboundTest : public ::testing::TestWithParam<Outbound> {};

// On OPPO, where the facade's own interstitial turns into a native ad, the static twins and
// the plain requests still send their own methods.
TEST_P(OutboundTest, SendsItsMethodWithItsLogLinesAndReleasesEveryReference) {
    const Outbound& request = GetParam();
    HostedGame game("OPPO");
    // Launching has already produced calls and lines, and the counts of exactly one below hold
    // only from a cleared record.
    game.ClearRecord();
    request.request();

    EXPECT_EQ(game.LogLines(), request.log);
    const auto events = game->GetRecorder().OfKind("host");
    // Stops the test here if the count is wrong, because the next lines index the first event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].fields["method"], request.method);
    // A default-built json value is null, so a row without an argument expects null in the record:
    // Banner gives null, Reward gives "宝箱激励".
    EXPECT_EQ(events[0].fields["arg"],
              request.arg ? nlohmann::json(*request.arg) : nlohmann::json());
    // The recorder shows what the game noted and the host shows what actually arrived; both must
    // hold the same single call.
    ASSERT_EQ(game.Host().Calls().size(), 1u);
    EXPECT_EQ(game.Host().Calls()[0], (FakeJavaHost::MethodCall{request.method, request.arg}));
    // Holds for calls with an argument too, where a Java string may have to be released besides
    // the class and the activity.
    EXPECT_EQ(game.Host().HeldReferences(), 0);
    EXPECT_EQ(game.Host().BadReleases(), 0);
}

TEST_P(OutboundTest, IsRecordedAndDoesNothingElseWithoutAHost) {
    const Outbound& request = GetParam();
    TestEngine engine({.assets = "assets"});
    // The facade rows need this even without a host, as the scene creates the instance they call.
    engine->LoadSceneNow("PreInitializingScene");
    engine->GetRecorder().Clear();
    request.request();

    // Lines and host events match the run with a host, so recording a request does not depend on
    // anyone receiving it.
    EXPECT_EQ(engine->GetRecorder().Texts("log", "text"), request.log);
    EXPECT_EQ(engine->GetRecorder().Texts("host", "method"),
              std::vector<std::string>{request.method});
}

// Feeds every row to both parameterised tests above, so a new row is checked with and without a
// host.
INSTANTIATE_TEST_SUITE_P(Requests, OutboundTest, ::testing::ValuesIn(kRequests),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(HostCallTest, AFailingHostIsIgnoredAndItsReferencesAreStillReleased) {
    HostedGame game;
    // Calls still reach the host and are noted there, but they fail.
    game.Host().SetMethodsFail(true);
    game.ClearRecord();
    AdvertisingSystem::ADShowBanner();
    // The second request shows that the failure before it neither escapes to the caller nor blocks
    // later calls; it also covers the path with an argument.
    AdvertisingSystem::ADShowReward("Reward");

    EXPECT_EQ(game.Host().Methods(), (std::vector<std::string>{"ADShowBanner", "ADShowReward"}));
    EXPECT_EQ(game.Host().HeldReferences(), 0);
    EXPECT_EQ(game.Host().BadReleases(), 0);
    // The lines are the same as for calls that succeed, so the log does not tell whether the host
    // managed to act.
    EXPECT_EQ(game.LogLines(), (std::vector<std::string>{"ADShowBanner", "ADShowReward:Reward"}));
}

}  // namespace
