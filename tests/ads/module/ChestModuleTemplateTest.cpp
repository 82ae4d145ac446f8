/*
 * Plays the chest module and the family lock from the game's real templates, with taps that go
 * through layout and pointer input instead of direct calls. Each test starts an engine on the
 * assets folder, adds the JSON objects with AddObjects and runs a frame before it touches a
 * component. From there it shows the chest panel or taps a button, and reads the result back from
 * shown flags, the recorder and the stored preferences. AdModuleManager is reached through its
 * process-wide instance, and the chest test first proves that this is the component in the scene
 * just built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ADButton.h"
#include "ads/module/AdModuleManager.h"
#include "ads/module/ChestPanel.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenPoint.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

using platform::Canvas;
using platform::Engine;
using platform::Input;
using platform::InterfaceSystem;
using platform::Log;
using platform::LogLevel;
using platform::Preferences;
using platform::RecordedEvent;
using platform::Ref;
using platform::SceneBuilder;
using platform::SceneObject;
using platform::ScreenPointOf;
using platform::Text;

namespace {

using Brek::AdModule::AdModuleManager;
using Brek::AdModule::ChestPanel;

// The game's own templates, placed the way the game scene places them: the facade, the
// chest module and a family button with its lock.
const char* const kObjects = R"([
  {"name": "AdEmpty", "components": [{"type": "AdEmpty", "Loading1": "AdEmpty/L1", "Loading2": "AdEmpty/L2"}],
   "children": [{"name": "L1", "shown": false}, {"name": "L2", "shown": false}]},
  {"name": "Families", "components": [{"type": "Canvas"}], "children": [
    {"name": "wrappersButton",
     "components": [{"type": "UiRect", "size": [160, 160]}, {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Lock", "template": "FamilyLock",
                   "components": [{"type": "ADButton", "key": "unlock_family_wrappers"}]}]}
  ]},
  {"name": "ChestModule", "template": "ChestModule"}
])";

// Builds the objects into the engine's scene as a scene file would be built.
void AddObjects(Engine& engine, const std::string& objectsJson) {
    // Three steps in a fixed order: build all roots, fill in the fields that refer to other
    // objects, then hand the roots to the engine.
    SceneBuilder builder(engine, "test objects");
    auto roots = builder.BuildObjects(nlohmann::json::parse(objectsJson));
    std::vector<SceneObject*> built;
    for (const auto& root : roots) {
        // Plain pointers for the lookup below; the objects stay owned by roots until the engine
        // adopts them.
        built.push_back(root.get());
    }
    // Paths are looked up among the new roots, which the engine does not own yet. For "AdEmpty/L1"
    // the part before the slash picks the root AdEmpty and the rest is searched beneath it.
    // Without a slash, substr takes the whole text and the root itself is the answer; an unknown
    // root gives null.
    builder.ReadFields([&](std::string_view path) -> SceneObject* {
        const auto slash = path.find('/');
        for (SceneObject* root : built) {
            if (root->Name() == path.substr(0, slash)) {
                return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
            }
        }
        return nullptr;
    });
    // Moves each object out, so roots holds nothing usable after this loop.
    for (auto& root : roots) {
        engine.Adopt(std::move(root));
    }
}

std::vector<std::string> Errors(Engine& engine) {
    std::vector<std::string> errors;
    for (const RecordedEvent& event : engine.GetRecorder().OfKind("log")) {
        if (event.Text("level") == Log::LevelName(LogLevel::Error)) {
            errors.push_back(event.Text("text"));
        }
    }
    return errors;
}

// Matches whole lines, so a longer line that merely contains the text is not counted.
int CountIn(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Every shown element under the path, except those that stretch over the whole screen,
// lies on the screen.
void ExpectOnScreen(Engine& engine, const std::string& path, int width, int height) {
    // Boxes are read only after a fresh layout, since the panel may have been shown or changed
    // since the last one.
    InterfaceSystem& ui = *engine.System<InterfaceSystem>();
    ui.Layout();
    int checked = 0;
    for (const InterfaceSystem::Element& element : ui.Elements()) {
        const std::string where = element.object->Path();
        // The added slash keeps the object at the path itself out of the check, as well as
        // siblings whose names merely begin the same way.
        if (where.rfind(path + "/", 0) != 0) {
            continue;
        }
        const InterfaceSystem::ScreenRect box =
            InterfaceSystem::BoxOf(*element.object, element.frame).Bounds();
        // Half a pixel of slack on each side absorbs rounding in the scaled layout.
        EXPECT_GE(box.x, -0.5f) << where;
        EXPECT_GE(box.y, -0.5f) << where;
        EXPECT_LE(box.x + box.width, width + 0.5f) << where;
        EXPECT_LE(box.y + box.height, height + 0.5f) << where;
        ++checked;
    }
    // Guards against a pass with nothing checked, such as a mistyped path or a panel that is still
    // hidden.
    EXPECT_GT(checked, 3) << path;
}

// Clicks through the interface at the object's place on screen, as a finger would.
void TapOnScreen(Engine& engine, const SceneObject& object) {
    // The tap point comes from the object's current frame, so layout has to run before it is
    // computed.
    engine.System<InterfaceSystem>()->Layout();
    const auto point = ScreenPointOf(object);
    // An ASSERT in a helper leaves only the helper: the test goes on without the tap, with the
    // failure already recorded.
    ASSERT_TRUE(point.has_value()) << object.Path();
    // Press and release go into separate frames, so the interface sees a pointer go down and then
    // come up at the same place.
    engine.System<Input>()->QueuePointer(true, *point);
    engine.Frame(1.0 / 60);
    engine.System<Input>()->QueuePointer(false, *point);
    engine.Frame(1.0 / 60);
}

struct LayoutCase {
    const char* name;
    int width;
    int height;
    // Name of the panel this screen must use: ChestPanel_H when it is wider than high,
    // ChestPanel_V otherwise.
    const char* panel;
};

class ChestModuleTemplateTest : public ::testing::TestWithParam<LayoutCase> {};

// Follows one showing from hidden panels to the closed tip, once for each screen shape.
TEST_P(ChestModuleTemplateTest, OpensWithTheOpenChestSparkleAndTheRewardText) {
    const LayoutCase& layout = GetParam();
    TestEngine engine(
        {.assets = "assets", .screenWidth = layout.width, .screenHeight = layout.height});
    AddObjects(*engine, kObjects);
    engine->Frame(1.0 / 60);
    // Off Android the only error is the failed read of EnableAD.
    EXPECT_EQ(Errors(*engine).size(), 1u);
    EXPECT_EQ(CountIn(engine->GetRecorder().Texts("log", "text"), "EnableAD : False"), 1);

    AdModuleManager& manager = AdModuleManager::Instance();
    // The instance must be this scene's component, not one left from an earlier test in the same
    // process.
    ASSERT_EQ(&manager, engine->FindPath("ChestModule")->Get<AdModuleManager>());
    EXPECT_GE(engine->FindPath("ChestModule/ChestCanvas")->Get<Canvas>()->SortOrder(), 50);
    const std::string panelPath = std::string("ChestModule/ChestCanvas/") + layout.panel;
    SceneObject& panel = *engine->FindPath(panelPath);
    // Both orientations start hidden, so the panel that appears below is the one ShowChestPanel
    // picked.
    EXPECT_FALSE(engine->FindPath("ChestModule/ChestCanvas/ChestPanel_H")->IsShownSelf());
    EXPECT_FALSE(engine->FindPath("ChestModule/ChestCanvas/ChestPanel_V")->IsShownSelf());

    ADButton& lock = *engine->FindPath("Families/wrappersButton/Lock")->Get<ADButton>();
    // The reward is set before the panel is shown. It names the family lock, so opening the chest
    // must store unlock_family_wrappers as 1, which is checked further down.
    manager.AddChestPanelReward(std::vector<Ref<ADButton>>{&lock}, "恭喜你解锁新卡包");
    manager.ShowChestPanel();
    ASSERT_TRUE(panel.IsShownSelf());
    engine->Frame(1.0 / 60);
    ExpectOnScreen(*engine, panelPath, layout.width, layout.height);

    // The child taps the button and the chest itself, through the interface.
    for (int tap = 0; tap < 40; ++tap) {
        // Even taps hit the button and odd ones the chest, twenty each. Both must count: a tap
        // adds 0.025 to the bar's target, so all forty are needed to reach 1.
        TapOnScreen(*engine, *panel.Find(tap % 2 == 0 ? "TapArea/TapPicture" : "TapArea/Chest"));
    }
    // Leaves time for the bar to catch up with its target and for the tip, which comes about half
    // a second after the chest opens.
    engine->RunFor(1);
    ChestPanel& chest = *panel.Get<ChestPanel>();
    ASSERT_TRUE(chest.chestIsOpen);
    EXPECT_FALSE(panel.Find("TapArea/Chest")->IsShownSelf());
    EXPECT_TRUE(panel.Find("TapArea/OpenedChest")->IsShown());
    EXPECT_TRUE(panel.Find("TapArea/Sparkle")->IsShown());
    EXPECT_TRUE(panel.Find("TipRewardPanel")->IsShown());
    EXPECT_EQ(panel.Find("TipRewardPanel/RewardText")->Get<Text>()->Value(), "恭喜你解锁新卡包");
    EXPECT_EQ(Preferences::Current().GetInt("unlock_family_wrappers"), 1);
    // The tip was still hidden at the first screen check, so its elements get their own check now.
    ExpectOnScreen(*engine, panelPath + "/TipRewardPanel", layout.width, layout.height);

    // The tip's button closes the whole panel, not just the tip.
    TapOnScreen(*engine, *panel.Find("TipRewardPanel/OkButton"));
    EXPECT_FALSE(panel.IsShownSelf());
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ChestModuleTemplateTest,
                         ::testing::Values(LayoutCase{"Landscape", 1280, 720, "ChestPanel_H"},
                                           LayoutCase{"WidePhone", 2400, 1080, "ChestPanel_H"},
                                           LayoutCase{"Portrait", 720, 1280, "ChestPanel_V"},
                                           LayoutCase{"TallPhone", 1080, 2400, "ChestPanel_V"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ChestModuleCloseTest, TheCloseButtonLetsTheChildLeaveWithoutOpening) {
    TestEngine engine({.assets = "assets"});
    AddObjects(*engine, kObjects);
    engine->Frame(1.0 / 60);
    AdModuleManager::Instance().ShowChestPanel();
    engine->Frame(1.0 / 60);
    SceneObject& panel = *engine->FindPath("ChestModule/ChestCanvas/ChestPanel_H");
    TapOnScreen(*engine, *panel.Find("TapArea/Chest"));
    TapOnScreen(*engine, *panel.Find("CloseButton"));
    EXPECT_FALSE(panel.IsShownSelf());
    EXPECT_FALSE(panel.Get<ChestPanel>()->chestIsOpen);
    // The one tap moved the target above zero. This shows that taps did arrive and that the panel
    // went away because of the close button, with the chest still shut.
    EXPECT_GT(panel.Get<ChestPanel>()->fillAmountTarget, 0.0f);
}

TEST(FamilyLockTemplateTest, TheLockTakesTheTapsOfItsFamilyButtonUntilItIsOpen) {
    TestEngine engine({.assets = "assets"});
    AddObjects(*engine, kObjects);
    engine->Frame(1.0 / 60);
    SceneObject& family = *engine->FindPath("Families/wrappersButton");
    // Drops the clicks and logs of the start, so the exact comparison below sees this tap alone.
    engine->GetRecorder().Clear();
    // The tap aims at the family button's own place, yet its child Lock must be the one that
    // receives it.
    TapOnScreen(*engine, family);
    // Without ads on the desktop the lock opens at the tap; from the next tap on, the family
    // button gets them.
    EXPECT_EQ(engine->GetRecorder().Texts("click", "button"),
              std::vector<std::string>{"Families/wrappersButton/Lock"});
    EXPECT_EQ(Preferences::Current().GetInt("unlock_family_wrappers"), 1);
    EXPECT_FALSE(engine->FindPath("Families/wrappersButton/Lock")->IsShownSelf());
    // Without this second clearing the lock's click would still be in the list compared below.
    engine->GetRecorder().Clear();
    TapOnScreen(*engine, family);
    EXPECT_EQ(engine->GetRecorder().Texts("click", "button"),
              std::vector<std::string>{"Families/wrappersButton"});
}

}  // namespace
