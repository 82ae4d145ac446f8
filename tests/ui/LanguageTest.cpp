#include <gtest/gtest.h>

#include <string>

#include "ads/ExtraInfoModule.h"
#include "app/DemoClicker.h"
#include "platform/ui/Text.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

using platform::SceneObject;
using platform::Text;

namespace {

struct Language {
    const char* code;
    const char* quitQuestion;  // the quit dialog's question as shown
    const char* parentsTitle;  // the parents' panel's title as shown
    const char* permissions;   // the first line of the permission list
    const char* oneTap;        // the demo's counter after one tap, as shown
    const char* twelveTaps;    // and after twelve
};

const Language kLanguages[] = {
    {"zh", "要退出游戏吗？", "家长中心", "权限清单", "点了 1 次", "点了 12 次"},
    {"en", "Leave the game?", "Parents' corner", "Permission list", "Taps: 1", "Taps: 12"},
};

class LanguageTest : public ::testing::TestWithParam<Language> {
protected:
    LanguageTest() : engine(TestEngineOptions{.assets = "assets", .language = GetParam().code}) {
        engine->AddSystem<FakeJavaHost>(*engine);
        engine->LoadSceneNow("PreInitializingScene");
        engine->Frame(1.0 / 60);
    }
    const Text& TextAt(const std::string& path) {
        SceneObject* object = engine->FindPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->Get<Text>();
    }
    TestEngine engine;
};

// The language of the run picks what the child reads; the game's own texts (what the code and
// the scene files hold) stay Chinese.
TEST_P(LanguageTest, LabelsShowInTheLanguageOfTheRunAndKeepTheirChineseValue) {
    const Text& question = TextAt("MenuCanvas/QuitDialog/Text_Quit");
    EXPECT_EQ(question.Shown(), GetParam().quitQuestion);
    EXPECT_EQ(question.Value(), "要退出游戏吗？");
    EXPECT_EQ(TextAt("ParentsCorner/ParentsPanel/Title").Shown(), GetParam().parentsTitle);
}

// The privacy lists are long texts of their own, one file per language.
TEST_P(LanguageTest, ThePrivacyListsReadInTheLanguageOfTheRun) {
    ExtraInfoModule& module = *ExtraInfoModule::Instance();
    module.OpenShowInfoPanel("btnPermissionList");
    const std::string shown = module.txtContent->Shown();
    EXPECT_EQ(shown.substr(0, shown.find('\n')), GetParam().permissions);
}

// A label that code writes with a number in it goes by the line of its pattern, whatever the
// number; its value stays the Chinese text the code wrote.
TEST_P(LanguageTest, ACountingLabelShowsItsNumberInTheLanguageOfTheRun) {
    engine->LoadSceneNow("PresentationDemo");
    DemoClicker& demo = *engine->Find<DemoClicker>();
    const Text& counter = TextAt("Canvas/Counter");
    demo.Clicked();
    EXPECT_EQ(counter.Shown(), GetParam().oneTap);
    for (int click = 1; click < 12; ++click) {
        demo.Clicked();
    }
    EXPECT_EQ(counter.Shown(), GetParam().twelveTaps);
    EXPECT_EQ(counter.Value(), "点了 12 次");
}

INSTANTIATE_TEST_SUITE_P(ChineseAndEnglish, LanguageTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& each) { return std::string(each.param.code); });

// A text nobody has translated yet shows as written rather than not at all.
TEST(LanguageFallbackTest, AnUntranslatedTextShowsAsWritten) {
    TestEngine engine(TestEngineOptions{.assets = "assets", .language = "en"});
    SceneObject& object = engine->CreateObject("Label");
    Text& text = object.Add<Text>();
    text.SetValue("还没有翻译的字");
    EXPECT_EQ(text.Shown(), "还没有翻译的字");
    // Numbers alone, or in a text whose pattern has no line, show as written too.
    for (const char* written : {"0/1", "7", "还有 3 个", "点了次"}) {
        text.SetValue(written);
        EXPECT_EQ(text.Shown(), written);
    }
}

}  // namespace
