#include <gtest/gtest.h>

#include <string>

#include "ads/ExtraInfoModule.h"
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
};

const Language kLanguages[] = {
    {"zh", "要退出游戏吗？", "家长中心", "权限清单"},
    {"en", "Leave the game?", "Parents' corner", "Permission list"},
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

INSTANTIATE_TEST_SUITE_P(ChineseAndEnglish, LanguageTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& each) { return std::string(each.param.code); });

// A text nobody has translated yet shows as written rather than not at all.
TEST(LanguageFallbackTest, AnUntranslatedTextShowsAsWritten) {
    TestEngine engine(TestEngineOptions{.assets = "assets", .language = "en"});
    SceneObject& object = engine->CreateObject("Label");
    Text& text = object.Add<Text>();
    text.SetValue("还没有翻译的字");
    EXPECT_EQ(text.Shown(), "还没有翻译的字");
}

}  // namespace
