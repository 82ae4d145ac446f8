/*
 * Checks when the chest panel may appear, which of its two orientations is chosen and how it is
 * hidden again, using a small scene on the headless engine. In the chest scene a test puts its
 * settings on the manager before the first frame, since the manager starts in that frame; then it
 * calls the manager directly or delivers messages through the fake Java host. Delays and the
 * cool-down are stepped through in frames of game time, which a time scale of zero stops. Outcomes
 * are read from the panels' shown state, the cool-down timer, the stored preference and the
 * recorded log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/module/AdModuleManager.h"
#include "ads/module/ChestPanel.h"
#include "shell/LabelAttribute.h"
#include "tests/ads/module/AdTestScene.h"

using platform::Log;
using platform::LogLevel;
using platform::MissingObjectError;
using platform::RecordedEvent;
using platform::RuntimePlatform;
using platform::SceneObject;
using platform::ScreenOrientation;

namespace {

using Brek::AdModule::AdModuleManager;
using Brek::AdModule::ChestPanel;
using Lines = std::vector<std::string>;

const char* const kPanelH = "ChestModule/Canvas/ChestPanel_H";
const char* const kPanelV = "ChestModule/Canvas/ChestPanel_V";

// The chest scene, loaded, with no frame run yet (the manager has not started).
class ChestScene : public AdTestScene {
public:
    explicit ChestScene(const AdTestOptions& options = {}) : AdTestScene(options) { Load("chest"); }

    AdModuleManager& Manager() { return Get<AdModuleManager>("ChestModule"); }
    bool Shown(const char* panel) { return Find(panel).IsShownSelf(); }
    void Close(const char* panel) { Get<ChestPanel>(panel).ClosePanel(); }
};

// ---- start ----------------------------------------------------------------------------------

struct StartCase {
    const char* name;
    RuntimePlatform platform;
    // When false, Host() throws, so the test body touches the host only behind a check of this
    // flag.
    bool javaHost;
    std::optional<bool> hostEnableAD;  // none: the host activity has no such field
    // Set on the manager before its start. Where the host also has a value, the two are opposites,
    // so the result tells which one won.
    bool sceneEnableAD;
    bool expected;
    // The complete info output of the first frame, in order; an extra line fails the case as well.
    Lines infoLines;
    bool error;
};

class ManagerStartTest : public ::testing::TestWithParam<StartCase> {};

// A successful read replaces the scene's value and logs an extra line. A failed read keeps the
// scene's value and logs one error. In the editor there is neither the extra line nor an error,
// even with a host that offers the field.
TEST_P(ManagerStartTest, ReadsEnableADFromTheHostUnlessInTheEditor) {
    const StartCase& c = GetParam();
    ChestScene scene({.platform = c.platform, .javaHost = c.javaHost});
    if (c.javaHost) {
        // Has to come before the first frame, in which the manager reads the field.
        scene.Host().SetBoolField("EnableAD", c.hostEnableAD);
    }
    scene.Manager().EnableAD = c.sceneEnableAD;
    // Drops whatever loading the scene logged, so the comparison below covers the start alone.
    scene.ClearRecord();
    scene.Frame();

    EXPECT_EQ(scene.Manager().EnableAD, c.expected);
    Lines info;
    for (const RecordedEvent& line : scene->GetRecorder().OfKind("log")) {
        if (line.Text("level") == Log::LevelName(LogLevel::Info)) {
            info.push_back(line.Text("text"));
        }
    }
    EXPECT_EQ(info, c.infoLines);
    EXPECT_EQ(scene.Errors().size(), c.error ? 1u : 0u);
    if (c.javaHost) {
        // Every reference the start takes from the host must be given back, and none released
        // wrongly. This also holds for HostWithoutTheField, where the read fails halfway.
        EXPECT_EQ(scene.Host().HeldReferences(), 0);
        EXPECT_EQ(scene.Host().BadReleases(), 0);
    }
}

// In AndroidFalse the scene says true and the host false, so the result is false with both lines
// logged. In DesktopWithoutHost the scene's true survives, with one error and only the second
// line.
INSTANTIATE_TEST_SUITE_P(Hosts, ManagerStartTest,
                         ::testing::Values(StartCase{"AndroidTrue",
                                                     RuntimePlatform::Android,
                                                     true,
                                                     true,
                                                     false,
                                                     true,
                                                     {"获取 EnableAD:True", "EnableAD : True"},
                                                     false},
                                           StartCase{"AndroidFalse",
                                                     RuntimePlatform::Android,
                                                     true,
                                                     false,
                                                     true,
                                                     false,
                                                     {"获取 EnableAD:False", "EnableAD : False"},
                                                     false},
                                           StartCase{"HostWithoutTheField",
                                                     RuntimePlatform::Android,
                                                     true,
                                                     std::nullopt,
                                                     true,
                                                     true,
                                                     {"EnableAD : True"},
                                                     true},
                                           StartCase{"DesktopWithoutHost",
                                                     RuntimePlatform::Desktop,
                                                     false,
                                                     std::nullopt,
                                                     true,
                                                     true,
                                                     {"EnableAD : True"},
                                                     true},
                                           StartCase{"EditorReadsNothing",
                                                     RuntimePlatform::WindowsEditor,
                                                     true,
                                                     true,
                                                     false,
                                                     false,
                                                     {"EnableAD : False"},
                                                     false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(AdModuleManagerTest, OffersThePanelThreeSecondsAfterStartWhenSetTo) {
    ChestScene scene;
    scene.Manager().showChestOnGameStart = true;
    scene.Frame();
    // The checks sit at 2.9 s and 3.05 s, on either side of the three seconds, so they do not
    // depend on the exact frame in which the delay ends.
    scene.RunFor(2.9);
    EXPECT_FALSE(scene.Shown(kPanelH));
    scene.RunFor(0.15);
    EXPECT_TRUE(scene.Shown(kPanelH));
}

TEST(AdModuleManagerTest, TheHostSetsEnableADByNameWithTrueInAnyLetterCase) {
    ChestScene scene;
    scene.Frame();
    // The value is not trimmed: "true " with its trailing blank counts as false. The second, third
    // and fourth entries each flip the value left by the one before, so a message that was ignored
    // would show.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"TRUE", true}, {"no", false}, {"tRuE", true}, {"true ", false}, {"", false}};
    for (const auto& [value, expected] : cases) {
        scene.Host().Deliver(AdModuleManager::kHostObjectName, "SetEnableAD", value);
        scene.Frame();
        EXPECT_EQ(scene.Manager().EnableAD, expected) << "'" << value << "'";
    }
}

TEST(AdModuleManagerTest, WithEnableADFalseAndActiveByEnableADThePanelNeverComes) {
    ChestScene scene;
    // EnableAD is not set here; the test relies on it being false after the start. This switch is
    // what makes the gate look at it.
    scene.Manager().activeByEnableAD = true;
    scene.Frame();
    scene.Manager().ShowChestPanel();
    scene.Manager().ShowChestPanel(1);
    // Outlasts the one-second delay, so a delayed show that slipped through the gate would be
    // visible by now.
    scene.RunFor(1.5);
    EXPECT_FALSE(scene.Shown(kPanelH));
    EXPECT_FALSE(scene.Shown(kPanelV));

    // Takes effect at once: the show on the next line passes without a frame in between.
    scene.Manager().SetEnableAD("true");
    scene.Manager().ShowChestPanel();
    EXPECT_TRUE(scene.Shown(kPanelH));
}

// ---- gate -----------------------------------------------------------------------------------

TEST(AdModuleManagerTest, ShowsOnlyOnceInThisRunAndAfterARestart) {
    // Declared before both scenes so that it is destroyed after them and the folder outlives the
    // engines that use it. Without a shared path each scene would get a new temporary folder and
    // the restart would find no record of the show.
    SharedDataDir data;
    {
        // The inner block ends the first run completely before the second engine starts on the
        // same folder.
        ChestScene scene({.dataDir = data.Path()});
        scene.Manager().showChestOnlyOnce = true;
        scene.Frame();
        scene.Manager().ShowChestPanel();
        EXPECT_TRUE(scene.Shown(kPanelH));
        // The mark is stored by the show itself, while the panel is still open, so it does not
        // depend on the panel being closed.
        EXPECT_EQ(scene.Prefs().GetInt("HasBeenShowChestPanel"), 1);
        scene.Close(kPanelH);
        // Both the immediate and the delayed form must be refused; the one second below outlasts
        // the delay of 0.5 s.
        scene.Manager().ShowChestPanel();
        scene.Manager().ShowChestPanel(0.5f);
        scene.RunFor(1);
        EXPECT_FALSE(scene.Shown(kPanelH));
    }
    ChestScene restarted({.dataDir = data.Path()});
    // Only the stored mark is meant to carry over; the setting is put on the new manager again.
    restarted.Manager().showChestOnlyOnce = true;
    restarted.Frame();
    restarted.Manager().ShowChestPanel();
    EXPECT_FALSE(restarted.Shown(kPanelH));
}

TEST(AdModuleManagerTest, TheCoolDownRunsOnGameTimeAndEndsAfterItsLength) {
    ChestScene scene;
    AdModuleManager& manager = scene.Manager();
    manager.showChestHaveCD = true;
    manager.showChestCD = 300;
    scene.Frame();
    manager.ShowChestPanel();
    ASSERT_TRUE(scene.Shown(kPanelH));
    // Showing the panel sets the timer to the full length of the cool-down.
    EXPECT_DOUBLE_EQ(manager.chestCDTimer, 300);
    scene.Close(kPanelH);

    // Stopped game time (a rewarded video playing) does not count.
    scene->Time().gameTimeScale = 0;
    // 600 frames at 60 per second are ten seconds of real time, none of which may come off the
    // timer.
    scene.Frames(600);
    scene->Time().gameTimeScale = 1;
    EXPECT_DOUBLE_EQ(manager.chestCDTimer, 300);

    scene.RunFor(299);
    // One second short of 300, so refused. The refusal must not restart the cool-down, otherwise
    // the single second that follows would not be enough to open the gate.
    manager.ShowChestPanel();
    EXPECT_FALSE(scene.Shown(kPanelH));
    scene.RunFor(1);
    manager.ShowChestPanel();
    EXPECT_TRUE(scene.Shown(kPanelH));
    // The second show begins a full cool-down again.
    EXPECT_DOUBLE_EQ(manager.chestCDTimer, 300);
}

TEST(AdModuleManagerTest, TheDelayedShowAsksTheGateWhenCalledOnly) {
    ChestScene scene;
    AdModuleManager& manager = scene.Manager();
    manager.showChestHaveCD = true;
    scene.Frame();
    manager.ShowChestPanel(1);  // passes: no cool-down yet
    manager.ShowChestPanel();   // shows now and starts the cool-down
    ASSERT_TRUE(scene.Shown(kPanelH));
    scene.Close(kPanelH);
    scene.RunFor(0.9);
    EXPECT_FALSE(scene.Shown(kPanelH));
    // Together with the 0.9 s above this makes 1.05 s, just past the delay of one second. The
    // panel was closed in between, so it can be visible only through the delayed show.
    scene.RunFor(0.15);
    EXPECT_TRUE(scene.Shown(kPanelH));  // made after the delay, cool-down or not
    scene.Close(kPanelH);

    manager.ShowChestPanel(1);  // refused now: the cool-down runs
    // Longer than the delay: a refused call must leave nothing waiting that would show the panel
    // later.
    scene.RunFor(1.5);
    EXPECT_FALSE(scene.Shown(kPanelH));
}

// ---- orientation ----------------------------------------------------------------------------

struct OrientationCase {
    const char* name;
    RuntimePlatform platform;
    int width;
    int height;
    // Decides in the editor only; on a device the screen size does. DeviceWide sets Portrait on a
    // 1280 by 720 screen and still gets the landscape panel.
    ScreenOrientation debug;
    // Scene path of the panel that must be shown; the test derives the other one from it and
    // expects that to stay hidden.
    const char* expected;
};

class OrientationTest : public ::testing::TestWithParam<OrientationCase> {};

// In the editor only Portrait itself picks the upright panel; PortraitUpsideDown and Unknown fall
// to the landscape one.
TEST_P(OrientationTest, PortraitPicksTheUprightPanelAndEverythingElseTheLandscapeOne) {
    const OrientationCase& c = GetParam();
    ChestScene scene({.platform = c.platform, .screenWidth = c.width, .screenHeight = c.height});
    scene.Manager().debugScreenOrientation = c.debug;
    scene.Frame();
    scene.Manager().ShowChestPanel();
    EXPECT_EQ(scene.Manager().currentChestPanel.Object(), &scene.Find(c.expected));
    EXPECT_TRUE(scene.Shown(c.expected));
    // Compared as std::string, because comparing two const char pointers would compare addresses
    // and not the paths.
    const char* other = std::string(c.expected) == kPanelH ? kPanelV : kPanelH;
    EXPECT_FALSE(scene.Shown(other));
}

constexpr auto kEditor = RuntimePlatform::WindowsEditor;
constexpr auto kAndroid = RuntimePlatform::Android;

// The editor cases pair each orientation with a screen size that suggests the opposite panel, so
// using the size there would fail them. EditorPortrait, for example, has a 1280 by 720 screen and
// expects the upright panel. On the device, 720 by 1280 is taller than wide and gives the upright
// panel although the setting is Unknown.
INSTANTIATE_TEST_SUITE_P(
    Orientations, OrientationTest,
    ::testing::Values(
        OrientationCase{"EditorPortrait", kEditor, 1280, 720, ScreenOrientation::Portrait, kPanelV},
        OrientationCase{"EditorUpsideDown", kEditor, 720, 1280,
                        ScreenOrientation::PortraitUpsideDown, kPanelH},
        OrientationCase{"EditorLandscapeLeft", kEditor, 720, 1280, ScreenOrientation::LandscapeLeft,
                        kPanelH},
        OrientationCase{"EditorLandscapeRight", kEditor, 720, 1280,
                        ScreenOrientation::LandscapeRight, kPanelH},
        OrientationCase{"EditorUnknown", kEditor, 720, 1280, ScreenOrientation::Unknown, kPanelH},
        OrientationCase{"DeviceUpright", kAndroid, 720, 1280, ScreenOrientation::Unknown, kPanelV},
        OrientationCase{"DeviceWide", kAndroid, 1280, 720, ScreenOrientation::Portrait, kPanelH}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- hiding ---------------------------------------------------------------------------------

struct HideCase {
    const char* name;
    // The delay in seconds as the host sends it, always as text.
    std::string para;
    std::optional<double> delay;  // none: hidden at once, with an error in the log
};

class HideChestPanelTest : public ::testing::TestWithParam<HideCase> {};

// A readable text keeps the panel up for that many seconds; an unreadable one hides it without any
// delay and logs one error, so a faulty message cannot leave the panel standing.
TEST_P(HideChestPanelTest, TheHostHidesThePanelAfterTheDelayItWrites) {
    const HideCase& c = GetParam();
    ChestScene scene;
    scene.Frame();
    scene.Manager().ShowChestPanel();
    // Errors are counted below, so the record must hold only what the message causes.
    scene.ClearRecord();
    scene.Host().Deliver(AdModuleManager::kHostObjectName, "HideChestPanel", c.para);
    scene.Frame();
    // The frame that takes the message has already hidden the panel. The return also keeps the
    // code below from reading an empty optional.
    if (!c.delay) {
        EXPECT_FALSE(scene.Shown(kPanelH));
        EXPECT_EQ(scene.Errors().size(), 1u);
        return;
    }
    EXPECT_EQ(scene.Errors(), Lines{});
    // For "2.5" the panel must still be up after 2.4 s and gone after 2.55 s, each plus the one
    // frame that took the message.
    scene.RunFor(*c.delay - 0.1);
    EXPECT_TRUE(scene.Shown(kPanelH));
    scene.RunFor(0.15);
    EXPECT_FALSE(scene.Shown(kPanelH));
}

// A host may ask before any panel was chosen: there is nothing to hide and nothing wrong.
TEST(AdModuleManagerTest, HidingBeforeAnyPanelWasChosenHidesNothingWithoutAnError) {
    ChestScene scene;
    scene.Frame();
    scene.ClearRecord();
    // A readable delay, so an error here could only come from the absent panel.
    scene.Host().Deliver(AdModuleManager::kHostObjectName, "HideChestPanel", "0");
    scene.Frame();
    EXPECT_EQ(scene.Errors(), Lines{});
    EXPECT_FALSE(scene.Shown(kPanelH));
}

// The whole text has to be a number, with blanks around it and a leading plus allowed. This
// matters when changing the parser: std::from_chars refuses " 1 " and "+1.5", while strtod accepts
// "nan" and stops quietly after the 2 of "2s".
INSTANTIATE_TEST_SUITE_P(Texts, HideChestPanelTest,
                         ::testing::Values(HideCase{"Decimal", "2.5", 2.5},
                                           HideCase{"Blanks", " 1 ", 1.0},
                                           HideCase{"Signed", "+1.5", 1.5},
                                           HideCase{"Word", "soon", std::nullopt},
                                           HideCase{"Empty", "", std::nullopt},
                                           HideCase{"TrailingText", "2s", std::nullopt},
                                           HideCase{"NotANumber", "nan", std::nullopt}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(AdModuleManagerTest, HidingStandsStillWhileGameTimeDoes) {
    ChestScene scene;
    scene.Frame();
    scene.Manager().ShowChestPanel();
    scene.Manager().HideChestPanel("1");
    scene->Time().gameTimeScale = 0;
    // 120 frames are two seconds of real time, twice the delay, and the panel must still be there.
    // Once game time runs again, the hide completes within 1.05 s.
    scene.Frames(120);
    EXPECT_TRUE(scene.Shown(kPanelH));
    scene->Time().gameTimeScale = 1;
    scene.RunFor(1.05);
    EXPECT_FALSE(scene.Shown(kPanelH));
}

// ---- the single instance ----------------------------------------------------------------------

TEST(AdModuleManagerTest, ASecondManagerRemovesOnlyItsOwnBehaviour) {
    ChestScene scene;
    AdModuleManager& first = scene.Manager();
    SceneObject& other = scene->CreateObject("OtherModule");
    // The second behaviour is gone without a frame in between, so Get finds nothing right after
    // Add. Its object must survive, since it may carry other behaviours, and the first manager
    // stays the instance.
    other.Add<AdModuleManager>();
    EXPECT_EQ(other.Get<AdModuleManager>(), nullptr);
    EXPECT_FALSE(other.IsDestroyed());
    EXPECT_EQ(&AdModuleManager::Instance(), &first);
}

TEST(AdModuleManagerTest, WithoutAManagerInstanceIsAFreshStandInWithoutPanels) {
    AdTestScene scene;
    scene.Load("empty");
    scene.Frame();
    AdModuleManager& standIn = AdModuleManager::Instance();
    standIn.EnableAD = true;
    standIn.showChestHaveCD = true;
    // Each call without a manager in the scene hands out the same object, reset to its defaults.
    // Settings written through an earlier reference are therefore lost, as the two flags set above
    // show.
    AdModuleManager& again = AdModuleManager::Instance();
    EXPECT_EQ(&again, &standIn);
    EXPECT_FALSE(again.EnableAD);
    EXPECT_FALSE(again.showChestHaveCD);
    EXPECT_FLOAT_EQ(again.showChestCD, 300);

    // Showing through it is an authoring error that the engine's guard reports.
    EXPECT_THROW(again.ShowChestPanel(), MissingObjectError);
    // The delayed form does not throw at the call. Its failure comes up when the delay ends and is
    // logged as one error; the exception caught above adds none to that count.
    again.ShowChestPanel(0.5f);
    scene.RunFor(1);
    EXPECT_EQ(scene.Errors().size(), 1u);
}

TEST(AdModuleManagerTest, TheFiveSettingsCarryTheirLabelsTooltipsAndHeadings) {
    std::vector<std::string> labels;
    std::vector<std::string> headings;
    for (const AdModuleManager::SettingText& setting : AdModuleManager::kSettingTexts) {
        // Settings without a label are skipped, so the result is the labels alone, in table order.
        if (setting.label) {
            labels.emplace_back(setting.label->Name());
        }
        if (!setting.heading.empty()) {
            // Joined with the field name so that the check also covers which setting a heading
            // stands above, not just its words.
            headings.push_back(std::string(setting.field) + " " + std::string(setting.heading));
        }
    }
    EXPECT_EQ(labels, (Lines{"开始时显示", "只显示一次", "设置冷却时间", "冷却时间(秒)",
                             "由EnableAD控制"}));
    EXPECT_EQ(headings, (Lines{"showChestOnGameStart ----------宝箱面板设置----------",
                               "chestPanel_H ----------引用----------",
                               "debugAdTag ----------调试----------"}));
    // These two checks go by position: an entry inserted earlier in the table shifts the indices 4
    // and 3.
    EXPECT_EQ(AdModuleManager::kSettingTexts[4].tooltip,
              "勾选后会根据安卓端的EnableAD值判断是否可以弹出宝箱面板");
    EXPECT_TRUE(AdModuleManager::kSettingTexts[3].tooltip.empty());
}

}  // namespace
