#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "collection/Gallery.h"
#include "egg/Controller.h"
#include "egg/StaticValues.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontBook.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

using platform::Camera;
using platform::FontBook;
using platform::Image;
using platform::InterfaceSystem;
using platform::ObjectRef;
using platform::SceneObject;
using platform::SpriteDrawer;
using platform::Text;
using platform::UiRect;
using platform::Vec2;

namespace {

struct Shape {
    int width;
    int height;
};

// Phones, tablets and monitors from 4:3 to 21:9, and portrait desktop windows.
const Shape kShapes[] = {{1024, 768},  {800, 600},   {1280, 720}, {3840, 2160}, {800, 480},
                         {2400, 1080}, {2560, 1080}, {720, 1280}, {1080, 2400}};

struct Screen {
    const char* scene;
    // Panels and dialogs the scene can show, each checked on its own.
    std::vector<const char*> dialogs;
    // Pictures of the world that must cover the whole screen (backgrounds and what is laid
    // over them whole).
    std::vector<const char*> covers = {"Background"};
    // Pictures of the play area that no button may sit on.
    std::vector<const char*> pieces = {};
    // Full-screen interface pictures (dialogs of the scene) that keep their own proportions.
    std::vector<const char*> pictures = {};
};

const Screen kScreens[] = {
    {"PreInitializingScene",
     {"MenuCanvas/QuitDialog", "AdEmpty/CustomCanvas/Panel/RewardDialog",
      "AdEmpty/CustomCanvas/Panel/LoopDialog", "AdEmpty/CustomCanvas/Loading1",
      "AdEmpty/CustomCanvas/Loading2", "ParentsCorner/GateDialog", "ParentsCorner/ParentsPanel",
      "ExtraInfoModule/ExtraInfoPanel", "ExtraInfoModule/ShowInfoPanel"},
     {"Background"},
     {},
     {"AdEmpty/CustomCanvas/Loading1", "AdEmpty/CustomCanvas/Loading2"}},
    {"InitializingScene", {}},
    {"gamescene",
     {"GameCanvas/PausePanel", "ChestModule/ChestCanvas/ChestPanel_H",
      "ChestModule/ChestCanvas/ChestPanel_V"},
     {"Background"},
     {"Eggs/Egg1", "Eggs/Egg2", "Eggs/Egg4"}},
    {"shelfscene", {}, {"Background"}, {"Shelf/Board"}},
    {"bonusscene", {}, {"Background", "Overlay"}},
    {"PresentationDemo", {}, {"Backdrop/Sky"}},
};

struct Case {
    Screen screen;
    Shape shape;
    std::string language = "zh";
};

// Failures name the case as the test's name does, not by its bytes.
void PrintTo(const Case& each, std::ostream* out) {
    *out << each.screen.scene << " at " << each.shape.width << "x" << each.shape.height << " in "
         << each.language;
}

std::string NameOf(const ::testing::TestParamInfo<Case>& each) {
    return std::string(each.param.screen.scene) + "_" + std::to_string(each.param.shape.width) +
           "x" + std::to_string(each.param.shape.height) + "_" + each.param.language;
}

std::vector<Case> AllCases(const std::vector<std::string>& languages = {"zh"}) {
    std::vector<Case> cases;
    for (const std::string& language : languages) {
        for (const Screen& screen : kScreens) {
            for (const Shape& shape : kShapes) {
                cases.push_back({screen, shape, language});
            }
        }
    }
    return cases;
}

class ScreenShapesTest : public ::testing::TestWithParam<Case> {
protected:
    ScreenShapesTest()
        : engine(TestEngineOptions{.assets = "assets",
                                   .screenWidth = GetParam().shape.width,
                                   .screenHeight = GetParam().shape.height,
                                   .language = GetParam().language}) {
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
        engine->AddSystem<FakeJavaHost>(*engine).SetBoolField("EnableAD", false);
        engine->LoadSceneNow("PreInitializingScene");
        engine->Frame(kFrame);
        if (std::string(GetParam().screen.scene) != "PreInitializingScene") {
            engine->LoadScene(GetParam().screen.scene);
            engine->Frame(kFrame);
        }
        // Long enough for every entrance; the loading scene moves on after 0.2 s.
        const bool loading = std::string(GetParam().screen.scene) == "InitializingScene";
        engine->RunFor(loading ? 0.1 : 1.5);
        HideDialogs();
    }
    ~ScreenShapesTest() override {
        StaticValues::ResetForTests();
        Gallery::ResetForTests();
    }

    float Width() const { return static_cast<float>(GetParam().shape.width); }
    float Height() const { return static_cast<float>(GetParam().shape.height); }
    bool Portrait() const { return GetParam().shape.height > GetParam().shape.width; }

    void HideDialogs() {
        for (const char* path : GetParam().screen.dialogs) {
            if (SceneObject* dialog = engine->FindPath(path)) {
                dialog->Hide();
            }
        }
    }

    // Every shown interface element lies on the screen (a pixel of rounding aside).
    void ExpectInterfaceOnScreen(const std::string& what) {
        InterfaceSystem& ui = *engine->System<InterfaceSystem>();
        ui.Layout();
        for (const InterfaceSystem::Element& element : ui.Elements()) {
            InterfaceSystem::ScreenRect r =
                InterfaceSystem::BoxOf(*element.object, element.frame).Bounds();
            if (element.clip) {
                r = r.Intersect(*element.clip);
            }
            if (const UiRect* rect = element.object->Get<UiRect>(); rect && rect->CoverAspect()) {
                continue;  // a full-screen picture reaching past the edges on purpose
            }
            if (r.width <= 0 || r.height <= 0) {
                continue;
            }
            EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.width <= Width() + 1 &&
                        r.y + r.height <= Height() + 1)
                << what << ": " << element.object->Path() << " at " << r.x << "," << r.y << " size "
                << r.width << "x" << r.height;
        }
    }

    // Where a sprite of the world is drawn on screen, pixels, origin bottom-left.
    InterfaceSystem::ScreenRect OnScreen(const SceneObject& object) {
        const Camera& camera = *Camera::Main(*engine);
        const float pixelsPerUnit = Height() / (2 * camera.OrthographicSize());
        const SpriteDrawer& drawer = *object.Get<SpriteDrawer>();
        const Vec2 centre =
            camera.WorldToScreen({drawer.BoundsCentre().x, drawer.BoundsCentre().y, 0});
        const Vec2 size = drawer.BoundsSize() * pixelsPerUnit;
        return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    }

    // A shown button, or a label that is not part of one, and where it is on screen.
    struct Control {
        const SceneObject* object = nullptr;
        InterfaceSystem::ScreenRect rect;
        bool button = false;
        bool seen = true;  // false for a tap area with a clear picture
    };

    // The shown buttons and labels under `root` (the whole interface without one).
    std::vector<Control> Controls(const SceneObject* root) {
        InterfaceSystem& ui = *engine->System<InterfaceSystem>();
        ui.Layout();
        std::vector<Control> controls;
        for (const InterfaceSystem::Element& element : ui.Elements()) {
            const bool button = element.button && &element.button->Object() == element.object;
            const bool label = !element.button && element.object->Get<Text>();
            if (!(button || label) || (root && !IsUnder(*element.object, *root))) {
                continue;
            }
            InterfaceSystem::ScreenRect r =
                InterfaceSystem::BoxOf(*element.object, element.frame).Bounds();
            if (label) {
                r = TextOnScreen(*element.object->Get<Text>(), element.frame, r);
            }
            if (element.clip) {
                r = r.Intersect(*element.clip);
            }
            if (r.width > 0 && r.height > 0) {
                const Image* image = element.object->Get<Image>();
                const bool clear = image && !image->GetSprite() && image->GetColor().a == 0;
                controls.push_back({element.object, r, button, !clear});
            }
        }
        return controls;
    }

    // Where a label's lines are drawn inside its box `r`, as the player reads them: a short
    // text in a wide box leaves the rest of the box free.
    InterfaceSystem::ScreenRect TextOnScreen(const Text& text, const InterfaceSystem::Frame& frame,
                                             const InterfaceSystem::ScreenRect& r) {
        InterfaceSystem& ui = *engine->System<InterfaceSystem>();
        const InterfaceSystem::TextPixels pixels =
            InterfaceSystem::TextPixelsOf(text, text.Object(), frame);
        const FontBook::Block block =
            ui.Fonts().Layout(text.Shown(), pixels.pixelSize, text.Bold(), pixels.wrapWidth);
        const auto width = static_cast<float>(block.width);
        const auto height = static_cast<float>(block.height);
        float left = (r.width - width) / 2;
        if (text.Alignment() == Text::Align::Left) {
            left = 0;
        } else if (text.Alignment() == Text::Align::Right) {
            left = r.width - width;
        }
        // Centred when it fits, from the top when it does not.
        const float top = height <= r.height ? (r.height - height) / 2 : 0;
        return {r.x + left, r.y + r.height - top - height, width, height};
    }

    static bool IsUnder(const SceneObject& object, const SceneObject& root) {
        for (const SceneObject* at = &object; at; at = at->Parent()) {
            if (at == &root) {
                return true;
            }
        }
        return false;
    }

    // Two rectangles share more than a pixel of rounding on both axes.
    static bool Overlap(const InterfaceSystem::ScreenRect& a,
                        const InterfaceSystem::ScreenRect& b) {
        const InterfaceSystem::ScreenRect both = a.Intersect(b);
        return both.width > 1 && both.height > 1;
    }

    // No shown button under `root` overlaps another button or a label, but for one on its own
    // button (the padlock on a family button), and none of the scene's own (a dialog covers
    // the play area on purpose) sits on a piece of the play area.
    void ExpectControlsApart(const std::string& what, const SceneObject* root) {
        const std::vector<Control> controls = Controls(root);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const Control& a = controls[i];
                const Control& b = controls[j];
                // Two buttons never overlap; a label only matters under a button one sees.
                const bool buttons = a.button && b.button;
                const bool labelUnderButton =
                    (a.button && a.seen && !b.button) || (b.button && b.seen && !a.button);
                if (!(buttons || labelUnderButton) || IsUnder(*a.object, *b.object) ||
                    IsUnder(*b.object, *a.object)) {
                    continue;
                }
                EXPECT_FALSE(Overlap(a.rect, b.rect))
                    << what << ": " << a.object->Path() << " overlaps " << b.object->Path();
            }
        }
        if (root) {
            return;
        }
        for (const char* path : GetParam().screen.pieces) {
            const SceneObject* piece = engine->FindPath(path);
            ASSERT_NE(piece, nullptr) << path;
            for (const Control& control : controls) {
                EXPECT_FALSE(control.button && Overlap(control.rect, OnScreen(*piece)))
                    << what << ": " << control.object->Path() << " sits on " << path;
            }
        }
    }

    // Shows each dialog of the scene on its own for `check`, and hides it again. The chest
    // shows its portrait panel on a portrait screen only, and the other one only on a
    // landscape screen.
    void ForEachDialog(const std::function<void(const char* path, SceneObject& dialog)>& check) {
        for (const char* path : GetParam().screen.dialogs) {
            if (std::string(path).ends_with(Portrait() ? "_H" : "_V")) {
                continue;
            }
            SceneObject* dialog = engine->FindPath(path);
            ASSERT_NE(dialog, nullptr) << path;
            dialog->Show();
            check(path, *dialog);
            dialog->Hide();
        }
    }

    static constexpr double kFrame = 1.0 / 60.0;
    TestEngine engine;
};

TEST_P(ScreenShapesTest, EveryElementAndDialogStaysOnTheScreen) {
    ExpectInterfaceOnScreen("the scene");
    ForEachDialog([&](const char* path, SceneObject&) { ExpectInterfaceOnScreen(path); });
}

// Where controls sit depends on how long their texts are, so these run in each language.
class ScreenControlsTest : public ScreenShapesTest {};

TEST_P(ScreenControlsTest, NoButtonSitsOnAnotherOrOnALabelOrOnThePlayArea) {
    ExpectControlsApart("the scene", nullptr);
    ForEachDialog(
        [&](const char* path, SceneObject& dialog) { ExpectControlsApart(path, &dialog); });
}

// Backgrounds, and what is laid over them whole, reach every edge of the screen (a pixel of
// rounding aside).
TEST_P(ScreenShapesTest, BackgroundsCoverTheScreen) {
    for (const char* path : GetParam().screen.covers) {
        const SceneObject* cover = engine->FindPath(path);
        ASSERT_NE(cover, nullptr) << path;
        ASSERT_TRUE(cover->IsShown()) << path;
        const InterfaceSystem::ScreenRect r = OnScreen(*cover);
        EXPECT_TRUE(r.x <= 1 && r.y <= 1 && r.x + r.width >= Width() - 1 &&
                    r.y + r.height >= Height() - 1)
            << path << " at " << r.x << "," << r.y << " size " << r.width << "x" << r.height;
    }
}

// The loading pictures cover the screen without being squeezed or stretched.
TEST_P(ScreenShapesTest, FullScreenPicturesKeepTheirProportions) {
    InterfaceSystem& ui = *engine->System<InterfaceSystem>();
    for (const char* path : GetParam().screen.pictures) {
        SceneObject* picture = engine->FindPath(path);
        ASSERT_NE(picture, nullptr) << path;
        const platform::SpriteRef& sprite = picture->Get<Image>()->GetSprite();
        ASSERT_TRUE(sprite) << path << " has no picture yet";
        picture->Show();
        ui.Layout();
        const auto frame = ui.FrameOf(*picture);
        ASSERT_TRUE(frame) << path;
        const InterfaceSystem::ScreenRect r = InterfaceSystem::BoxOf(*picture, *frame).Bounds();
        EXPECT_NEAR(r.width / r.height, sprite->Size().x / sprite->Size().y, 0.01f) << path;
        EXPECT_TRUE(r.x <= 1 && r.y <= 1 && r.x + r.width >= Width() - 1 &&
                    r.y + r.height >= Height() - 1)
            << path << " at " << r.x << "," << r.y << " size " << r.width << "x" << r.height;
        picture->Hide();
    }
}

// The carousel's front, left and right eggs are whole on the screen, on every shape.
TEST_P(ScreenShapesTest, TheThreeVisibleEggsAreOnTheScreen) {
    if (std::string(GetParam().screen.scene) != "gamescene") {
        GTEST_SKIP() << "only the game scene has the carousel";
    }
    Controller& controller = *engine->Find<Controller>();
    const Camera& camera = *Camera::Main(*engine);
    const float pixelsPerUnit = Height() / (2 * camera.OrthographicSize());
    for (ObjectRef* egg : {&controller.GO_1, &controller.GO_2, &controller.GO_4}) {
        const SpriteDrawer& drawer = *(*egg)->Get<SpriteDrawer>();
        const Vec2 centre =
            camera.WorldToScreen({drawer.BoundsCentre().x, drawer.BoundsCentre().y, 0});
        const Vec2 half{drawer.BoundsSize().x * pixelsPerUnit / 2,
                        drawer.BoundsSize().y * pixelsPerUnit / 2};
        EXPECT_TRUE(centre.x - half.x >= 0 && centre.x + half.x <= Width() &&
                    centre.y - half.y >= 0 && centre.y + half.y <= Height())
            << (*egg)->Path() << " centred at " << centre.x << "," << centre.y;
    }
}

INSTANTIATE_TEST_SUITE_P(EachSceneAndShape, ScreenShapesTest, ::testing::ValuesIn(AllCases()),
                         NameOf);
INSTANTIATE_TEST_SUITE_P(EachSceneShapeAndLanguage, ScreenControlsTest,
                         ::testing::ValuesIn(AllCases({"zh", "en"})), NameOf);

}  // namespace
