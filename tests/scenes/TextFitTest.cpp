/*
 * Loads scenes in two languages at several screen shapes and measures the labels they show against
 * their boxes. The case list feeds a parameterized fixture, whose constructor starts an engine
 * with the case's screen and language, loads the scene and runs one frame. The test then lays out
 * the interface, asks the font book how large each text comes out and compares that with the box
 * in pixels. The static state of the collection and game values is reset before and after a case,
 * since it outlives the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/Gallery.h"
#include "egg/StaticValues.h"
#include "platform/ui/FontBook.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

using platform::FontBook;
using platform::InterfaceSystem;
using platform::SceneObject;
using platform::ScrollView;
using platform::Text;

namespace {

struct Shape {
    int width;
    int height;
};

struct Case {
    // Plain pointers are enough here, because the cases are built from string literals, which live
    // as long as the program.
    const char* scene;
    const char* language;
    Shape shape;
};

// Crosses 6 scenes, 2 languages and 5 shapes, which makes 60 cases.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const char* scene : {"PreInitializingScene", "InitializingScene", "gamescene",
                              "shelfscene", "bonusscene", "PresentationDemo"}) {
        for (const char* language : {"zh", "en"}) {
            // Texts are set at the pixel size of the screen's scale, which rounds differently
            // on a small, a portrait and a large screen.
            for (const Shape shape : {Shape{1280, 720}, Shape{800, 480}, Shape{720, 1280},
                                      Shape{1024, 768}, Shape{3840, 2160}}) {
                cases.push_back({scene, language, shape});
            }
        }
    }
    return cases;
}

class TextFitTest : public ::testing::TestWithParam<Case> {
protected:
    TextFitTest()
        : engine(TestEngineOptions{.assets = "assets",
                                   .screenWidth = GetParam().shape.width,
                                   .screenHeight = GetParam().shape.height,
                                   .language = GetParam().language}) {
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
        engine->AddSystem<FakeJavaHost>(*engine).SetBoolField("EnableAD", false);
        // The launch scene comes first in every case, so what it keeps alive, such as the ad
        // facade with its dialogs, is present and measured in the other scenes too. When it is
        // itself the scene of the case, it is not loaded a second time.
        engine->LoadSceneNow("PreInitializingScene");
        if (std::string(GetParam().scene) != "PreInitializingScene") {
            engine->LoadSceneNow(GetParam().scene);
        }
        engine->Frame(1.0 / 60);
    }
    ~TextFitTest() override {
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
    }

    // True only for the object that the view in its direct parent names as its content. A label
    // nested deeper inside that content is still measured.
    static bool ScrollsInAView(const SceneObject& object) {
        const SceneObject* holder = object.Parent();
        const ScrollView* view = holder ? holder->Get<ScrollView>() : nullptr;
        return view && view->Content() == &object;
    }

    TestEngine engine;
};

// Every label of the scene and of its hidden dialogs, as the player reads it in the language
// of the run, fits its box: no line wider than the box, no more lines than the box is tall.
// (A long text in a scroll view grows instead.)
TEST_P(TextFitTest, EveryLabelFitsItsBox) {
    InterfaceSystem& ui = *engine->System<InterfaceSystem>();
    ui.Layout();
    int labels = 0;
    for (Text* text : engine->FindAll<Text>()) {
        const SceneObject& object = text->Object();
        const auto frame = ui.FrameOf(object);
        if (text->Shown().empty() || !frame || ScrollsInAView(object)) {
            continue;
        }
        ++labels;
        const InterfaceSystem::TextPixels pixels =
            InterfaceSystem::TextPixelsOf(*text, object, *frame);
        const FontBook::Block block =
            ui.Fonts().Layout(text->Shown(), pixels.pixelSize, text->Bold(), pixels.wrapWidth);
        // The frame is in interface units and the text block in pixels. A box 40 units high at 1.5
        // pixels a unit is 60 pixels, so with the one pixel of slack a block of 61 passes and one
        // of 62 fails.
        const float boxHeight = frame->size.y * pixels.pixelsPerUnit;
        // A wrap width of 0 leaves the width unchecked, so only the height counts for such a
        // label.
        EXPECT_TRUE(block.height <= boxHeight + 1 &&
                    (pixels.wrapWidth == 0 || block.width <= pixels.wrapWidth + 1))
            << object.Path() << " \"" << text->Shown() << "\": " << block.lines.size() << " lines, "
            << block.width << "x" << block.height << " px in a box " << pixels.wrapWidth << "x"
            << boxHeight;
    }
    // Without this, a scene whose labels were all skipped would pass with nothing measured.
    EXPECT_GT(labels, 0);
}

// Gives names such as gamescene_zh_1280x720. They must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EachSceneAndLanguage, TextFitTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& each) {
                             return std::string(each.param.scene) + "_" + each.param.language +
                                    "_" + std::to_string(each.param.shape.width) + "x" +
                                    std::to_string(each.param.shape.height);
                         });

}  // namespace
