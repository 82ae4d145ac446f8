/*
 * Walks through the information pages of the running game on the headless engine: a list panel,
 * whose entries each load a text into a reading panel, and the close buttons that lead back. The
 * fixture runs one frame, then the tests open panels through the module or by clicking buttons at
 * their scene paths, and read back visibility, text and scroll bar. Expected texts are read
 * straight from the asset folder, so rewording one needs no change here. Steps inside a test build
 * on each other, because a close leaves the text and scroll bar state that the next open starts
 * from.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ads/ExtraInfoModule.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "tests/ads/HostedGame.h"

using platform::SceneObject;
using platform::Scrollbar;

namespace {

const char* const kList = "ExtraInfoModule/ExtraInfoPanel";
const char* const kReading = "ExtraInfoModule/ShowInfoPanel";

// A file that cannot be opened yields an empty string, not an error, so callers have to rule out
// an empty result themselves.
std::string TextFile(const std::string& name) {
    std::ifstream file(TestEngine::SourceDir() + "/assets/text/隐私政策清单文本/" + name + ".txt");
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

class ExtraInfoModuleTest : public ::testing::Test {
protected:
    // HostedGame loads the launch scene without running a frame; this first one is over before a
    // test body begins.
    ExtraInfoModuleTest() { game.Frame(); }

    ExtraInfoModule& Module() { return *ExtraInfoModule::Instance(); }
    bool Shown(const char* path) { return game.Find(path).IsShown(); }
    std::string Content() { return Module().txtContent->Value(); }
    Scrollbar& Bar() { return *Module().sbContentScrollbar; }

    HostedGame game;
};

TEST_F(ExtraInfoModuleTest, LivesOnceAcrossScenesWithBothPanelsHidden) {
    ASSERT_NE(ExtraInfoModule::Instance(), nullptr);
    SceneObject& object = Module().Object();
    EXPECT_TRUE(object.IsKeptAlive());
    EXPECT_EQ(Module().extraInfoPanel.Get(), &game.Find(kList));
    EXPECT_EQ(Module().showInfoPanel.Get(), &game.Find(kReading));
    EXPECT_FALSE(Shown(kList));
    EXPECT_FALSE(Shown(kReading));

    // The module came up with the launch scene, so loading that scene again is the step that could
    // bring a second one. The same address and a count of one rule out both a replacement and a
    // duplicate.
    game->LoadSceneNow("gamescene");
    game.Frame();
    game->LoadSceneNow("PreInitializingScene");
    game.Frame();
    EXPECT_EQ(&Module().Object(), &object);
    EXPECT_EQ(game->FindAll<ExtraInfoModule>().size(), 1u);
}

class EntryTest : public ExtraInfoModuleTest,
                  public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(EntryTest, EachEntryShowsItsTextInTheReadingPanel) {
    const auto& [button, text] = GetParam();
    Module().ShowExtraInfoPanel();
    EXPECT_TRUE(Shown(kList));
    game.Click(std::string(kList) + "/Entries/" + button);
    EXPECT_FALSE(Shown(kList));
    EXPECT_TRUE(Shown(kReading));
    const std::string expected = TextFile(text);
    // Without this stop, a missing text file would compare equal to an empty reading panel and the
    // case would pass.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Content(), expected);
}

// The cases are named after the button because GoogleTest accepts only ASCII letters, digits and
// underscores there, which the Chinese text names would break.
INSTANTIATE_TEST_SUITE_P(Lists, EntryTest,
                         ::testing::Values(std::pair{"btnPermissionList", "权限清单"},
                                           std::pair{"btnPersonalInfo", "个人信息收集"},
                                           std::pair{"btnInfoList", "第三方共享个人信息清单"}),
                         [](const auto& test) { return std::string(test.param.first); });

TEST_F(ExtraInfoModuleTest, AnUnknownNameLogsAndShowsTheReadingPanelWithThePreviousText) {
    Module().OpenShowInfoPanel("btnPermissionList");
    const std::string permissions = Content();
    // Differs from the name above only in letter case, so names match exactly. The failed lookup
    // leaves the text of the previous page in place.
    Module().OpenShowInfoPanel("btnpermissionlist");
    EXPECT_TRUE(game.Logged("未找到文本"));
    EXPECT_EQ(Content(), permissions);

    Module().CloseShowInfoPanel();
    // The same line was logged above; without clearing, the next check would pass on the old one.
    game.ClearRecord();
    Module().OpenShowInfoPanel("");
    EXPECT_TRUE(game.Logged("未找到文本"));
    EXPECT_EQ(Content(), "");
    EXPECT_FALSE(Shown(kList));
    EXPECT_TRUE(Shown(kReading));
}

TEST_F(ExtraInfoModuleTest, OpenCloseOpenShowsTheSecondTextWithTheScrollBarAsTheCloseLeftIt) {
    Module().ShowExtraInfoPanel();
    game.Click(std::string(kList) + "/Entries/btnPersonalInfo");
    // Frames have to pass before the bar follows a new text; right after a click it still holds
    // older values.
    game->RunFor(0.2);
    // The text is longer than the panel: the handle shows the visible share; read down a bit.
    EXPECT_LT(Bar().HandleSize(), 1.0f);
    Bar().SetValue(0.3f);
    game.Frame();

    game.Click(std::string(kReading) + "/btnCloseShowInfoPanel");
    // The close itself resets the bar, with no frame in between: the value goes from 0.3 back to
    // 1, the top, and the handle to full size.
    EXPECT_FLOAT_EQ(Bar().Value(), 1.0f);
    EXPECT_FLOAT_EQ(Bar().HandleSize(), 1.0f);
    EXPECT_EQ(Content(), "");
    EXPECT_TRUE(Shown(kList));
    EXPECT_FALSE(Shown(kReading));

    game.Click(std::string(kList) + "/Entries/btnInfoList");
    EXPECT_EQ(Content(), TextFile("第三方共享个人信息清单"));
    // No frame has run since the click, so these are still the values the close left, although the
    // new text is already set.
    EXPECT_FLOAT_EQ(Bar().Value(), 1.0f);
    EXPECT_FLOAT_EQ(Bar().HandleSize(), 1.0f);
    game->RunFor(0.2);
    EXPECT_FLOAT_EQ(Bar().Value(), 1.0f) << "the new text starts at its top";
}

TEST_F(ExtraInfoModuleTest, ClosingTheListHidesEverything) {
    Module().ShowExtraInfoPanel();
    game.Click(std::string(kList) + "/btnCloseExtraInfoPanel");
    EXPECT_FALSE(Shown(kList));
    EXPECT_FALSE(Shown(kReading));
}

TEST_F(ExtraInfoModuleTest, EveryButtonOfThePanelsClicks) {
    Module().ShowExtraInfoPanel();
    // Leaves only the sounds of the three clicks below in the record, so a missing or doubled
    // sound changes the list.
    game.ClearRecord();
    game.Click(std::string(kList) + "/Entries/btnPermissionList");
    game.Click(std::string(kReading) + "/btnCloseShowInfoPanel");
    game.Click(std::string(kList) + "/btnCloseExtraInfoPanel");
    EXPECT_EQ(game->GetRecorder().Texts("sound", "clip"),
              (std::vector<std::string>{"button_click", "button_click", "button_click"}));
}

TEST_F(ExtraInfoModuleTest, SetContentStringSetsTheReadingText) {
    Module().SetContentString("家长您好");
    EXPECT_EQ(Content(), "家长您好");
}

}  // namespace
