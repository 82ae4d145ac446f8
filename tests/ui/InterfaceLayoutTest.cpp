/*
 * Checks where the interface layout puts elements, without looking at any pixels. Tests build
 * canvases and UiRects, run a frame so that the engine lays them out, then compare object
 * positions, which are in screen pixels, with laid-out sizes, which are in the canvas's reference
 * pixels. One group covers screen sizes, another the rules for stretching, anchors and moves by
 * code. The last group changes the tree between two frames and compares the running system's
 * result with a layout made from nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "platform/input/ScreenPoint.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestEngine.h"

using platform::Canvas;
using platform::Engine;
using platform::InterfaceSystem;
using platform::SceneObject;
using platform::ScreenPointOf;
using platform::UiRect;
using platform::Vec2;
using platform::Vec3;

namespace {

// A screen size and the canvas scale expected for it, which is the smaller of width / 1280 and
// height / 720. For 2400 x 1080 these are 1.875 and 1.5, so the factor is 1.5; for 1024 x 768 they
// are 0.8 and about 1.07, so it is 0.8.
struct Scaling {
    int width;
    int height;
    float factor;
};

class CanvasScalingTest : public ::testing::TestWithParam<Scaling> {
protected:
    // The screen size has to be known when the engine is made, so it is passed in the initialiser
    // list. GetParam is already valid in a fixture's constructor.
    CanvasScalingTest()
        : engine(TestEngineOptions{.screenWidth = GetParam().width,
                                   .screenHeight = GetParam().height}) {}
    TestEngine engine;
};

TEST_P(CanvasScalingTest, TheCanvasScalesToTheScreenAndElementsFollowTheirAnchors) {
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    const float f = GetParam().factor;
    SceneObject& canvasObject = engine->CreateObject("Canvas");
    canvasObject.SetPosition({40, 40, 0});  // wherever it was put, it sits at the corner
    Canvas& canvas = canvasObject.Add<Canvas>();
    // A 100 x 80 box hanging from the top-right corner, 50 and 40 reference pixels inside.
    SceneObject& box = engine->CreateObject("Box", &canvasObject);
    UiRect& rect = box.Add<UiRect>();
    // The anchor is a fraction of the parent, {1, 1} being its top-right corner, and the offset is
    // counted from there in reference pixels. On 1920 x 1080 at scale 1.5 the box lands at x =
    // 1920 - 75 = 1845 and y = 1080 - 60 = 1020.
    rect.SetAnchor({1, 1});
    rect.SetOffset({-50, -40});
    rect.SetSize({100, 80});
    // A child centred in it, and one that fills its width.
    SceneObject& inner = engine->CreateObject("Inner", &box);
    // Anchor and pivot are left at their defaults, which centre the child, so it must share the
    // box's position.
    inner.Add<UiRect>().SetSize({10, 10});
    SceneObject& strip = engine->CreateObject("Strip", &box);
    UiRect& stripRect = strip.Add<UiRect>();
    // On a stretched axis the size is added to the parent's, so 0 means exactly as wide as the
    // box; the height of 10 is taken as it is.
    stripRect.SetSize({0, 10});
    stripRect.SetStretch(true, false);
    engine->Frame(1.0 / 60);

    EXPECT_NEAR(canvas.ScaleFactor(w, h), f, 1e-4);
    EXPECT_EQ(canvasObject.Position(), (Vec3{0, 0, 0}));
    // The canvas object carries the scale, so everything below it can be laid out in reference
    // pixels.
    EXPECT_NEAR(canvasObject.LocalScale().x, f, 1e-4);
    // World positions are screen pixels from the bottom-left corner.
    EXPECT_NEAR(box.Position().x, w - 50 * f, 1e-2);
    EXPECT_NEAR(box.Position().y, h - 40 * f, 1e-2);
    EXPECT_NEAR(inner.Position().x, w - 50 * f, 1e-2);
    // The box's pivot is its middle, so its screen point and its position coincide here.
    const std::optional<Vec2> centre = ScreenPointOf(box);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, w - 50 * f, 1e-2);
    EXPECT_NEAR(centre->y, h - 40 * f, 1e-2);
    // Laid-out sizes stay in reference pixels, so this holds at every scale in the list.
    EXPECT_EQ(stripRect.LaidOutSize(), (Vec2{100, 10}));
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalingTest,
                         // A portrait screen and a very wide one are held to the scale at
                         // which the whole reference rectangle fits.
                         ::testing::Values(Scaling{1280, 720, 1}, Scaling{1920, 1080, 1.5f},
                                           Scaling{1080, 1920, 1080.0f / 1280},
                                           Scaling{640, 360, 0.5f}, Scaling{2560, 720, 1},
                                           Scaling{2400, 1080, 1.5f}, Scaling{1024, 768, 0.8f}),
                         [](const auto& each) {
                             // Names each case after its screen, such as 1920x1080. GoogleTest
                             // requires these names to be unique and made of letters, digits or
                             // underscores.
                             return std::to_string(each.param.width) + "x" +
                                    std::to_string(each.param.height);
                         });

// A 200 x 100 element in the middle of a canvas. On the default 1280 x 720 screen the scale is 1,
// so the element covers x = 540 to 740 and y = 310 to 410, and its centre is (640, 360).
class InterfaceLayoutTest : public ::testing::Test {
protected:
    InterfaceLayoutTest() {
        canvas.Add<Canvas>();
        rect = &element.Add<UiRect>();
        rect->SetSize({200, 100});
    }
    // Changing the device's size moves nothing by itself; the frame run afterwards lays the
    // interface out for the new screen.
    void Resize(int width, int height) {
        engine->Device().screenWidth = width;
        engine->Device().screenHeight = height;
        engine->Frame(1.0 / 60);
    }
    // The order of these members matters: the objects are made from the engine, and the element
    // needs its canvas as parent.
    TestEngine engine;
    SceneObject& canvas = engine->CreateObject("Canvas");
    SceneObject& element = engine->CreateObject("Element", &canvas);
    UiRect* rect = nullptr;
};

// A full-screen picture with its own proportions grows past the narrower sides of its
// parent instead of being squeezed into it, centred: taller than a portrait screen is wide,
// wider than a very wide screen is tall.
TEST_F(InterfaceLayoutTest, AStretchedElementWithACoverAspectCoversItsParentInThatAspect) {
    rect->SetStretch(true, true);
    // With size {0, 0} the stretched rect starts out equal to the canvas, and only the cover
    // aspect can make it larger.
    rect->SetSize({0, 0});
    rect->SetCoverAspect(16.0f / 9);
    struct Shape {
        int width, height;
        Vec2 size;  // reference pixels (the canvas keeps the whole 1280x720 on screen)
    };
    // On 2560 x 720 the scale is 1, so a width of 2560 needs a height of 2560 x 9 / 16 = 1440. On
    // 720 x 1280 the scale is 0.5625 and the canvas is 1280 x 2275.56 reference pixels, so that
    // height needs a width of 2275.56 x 16 / 9 = 4045.43.
    for (const Shape shape : {Shape{1280, 720, {1280, 720}}, Shape{2560, 720, {2560, 1440}},
                              Shape{720, 1280, {4045.432f, 2275.5556f}}}) {
        Resize(shape.width, shape.height);
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        EXPECT_NEAR(rect->LaidOutSize().x, shape.size.x, 0.01f);
        EXPECT_NEAR(rect->LaidOutSize().y, shape.size.y, 0.01f);
        EXPECT_NEAR(rect->LaidOutSize().x / rect->LaidOutSize().y, 16.0f / 9, 1e-4f);
        // The overhang is shared equally between opposite sides, so the centre stays at the middle
        // of the screen.
        EXPECT_NEAR(element.Position().x, shape.width / 2.0f, 0.01f);
        EXPECT_NEAR(element.Position().y, shape.height / 2.0f, 0.01f);
    }
}

TEST_F(InterfaceLayoutTest, StretchedElementsFillTheirParentLessTheirSize) {
    SceneObject& fill = engine->CreateObject("Fill", &element);
    UiRect& fillRect = fill.Add<UiRect>();
    // A negative size leaves a margin: the width becomes 200 - 20 = 180, while the height stays
    // the parent's 100.
    fillRect.SetSize({-20, 0});
    fillRect.SetStretch(true, true);
    // A row along the element's top edge, as wide as the element.
    SceneObject& row = engine->CreateObject("Row", &element);
    UiRect& rowRect = row.Add<UiRect>();
    rowRect.SetSize({0, 30});
    rowRect.SetStretch(true, false);
    rowRect.SetAnchor({0.5f, 1});
    // Anchor and pivot both sit at the middle of the top edge, so the row hangs down inside the
    // element instead of straddling its edge.
    rowRect.SetPivot({0.5f, 1});
    engine->Frame(1.0 / 60);
    EXPECT_EQ(fillRect.LaidOutSize(), (Vec2{180, 100}));
    EXPECT_EQ(fill.Position(), (Vec3{640, 360, 0}));
    EXPECT_EQ(rowRect.LaidOutSize(), (Vec2{200, 30}));
    EXPECT_EQ(row.Position(), (Vec3{640, 410, 0}));
    // An object's position is its pivot, here the top edge at 360 + 50 = 410. The screen point is
    // the middle of the rect, half the row's height lower: 410 - 15 = 395.
    EXPECT_EQ(*ScreenPointOf(row), (Vec2{640, 395}));
}

TEST_F(InterfaceLayoutTest, CodeThatMovesAnElementMovesItsOffset) {
    // This first frame gives the element a laid-out place, from which the later move can be
    // measured.
    engine->Frame(1.0 / 60);
    EXPECT_EQ(element.Position(), (Vec3{640, 360, 0}));
    element.SetPosition({700, 400, 0});  // as a tween would
    engine->Frame(1.0 / 60);
    EXPECT_EQ(element.Position(), (Vec3{700, 400, 0}));
    // The move is taken over into the offset, (700 - 640, 400 - 360), so the next layout does not
    // put the element back.
    EXPECT_EQ(rect->Offset(), (Vec2{60, 40}));
    // A new screen size keeps the element where it is relative to its anchor.
    Resize(1920, 1080);
    // The offset is in reference pixels and grows with the scale: 960 + 90 = 1050 across and 540 +
    // 60 = 600 up.
    EXPECT_NEAR(element.Position().x, 960 + 60 * 1.5f, 1e-2);
    EXPECT_NEAR(element.Position().y, 540 + 40 * 1.5f, 1e-2);
}

TEST_F(InterfaceLayoutTest, ObjectsOutsideCanvasesHaveNoInterfacePlace) {
    SceneObject& world = engine->CreateObject("World");
    engine->Frame(1.0 / 60);
    auto* ui = engine->System<InterfaceSystem>();
    ASSERT_NE(ui, nullptr);
    // An object under no canvas gets an empty result rather than some default point.
    EXPECT_FALSE(ui->ScreenPointOfElement(world));
    EXPECT_TRUE(ui->ScreenPointOfElement(element));
}

// A change of the tree's shape under the interface, made between two frames.
struct LayoutChange {
    // Also used as the test's name suffix, so it has to be unique and without spaces.
    const char* name;
    // The parameters exist before any fixture does, so a change gets the engine when it is applied
    // and looks its objects up by path instead of capturing them.
    std::function<void(Engine&)> apply;
};

class LayoutTreeChangeTest : public InterfaceLayoutTest,
                             public ::testing::WithParamInterface<LayoutChange> {
protected:
    // Adds the cases that the changes work on: a child without a rect, a child anchored to a
    // corner, and a second canvas with an element of its own.
    LayoutTreeChangeTest() {
        engine->CreateObject("Plain", &element);
        UiRect& corner = engine->CreateObject("Corner", &element).Add<UiRect>();
        corner.SetAnchor({1, 1});
        corner.SetSize({20, 10});
        SceneObject& overlay = engine->CreateObject("Overlay");
        overlay.Add<Canvas>().SetSortOrder(5);
        engine->CreateObject("Badge", &overlay).Add<UiRect>().SetAnchor({0, 0});
    }
};

TEST_P(LayoutTreeChangeTest, EveryObjectIsWhereALayoutOfTheNewTreePutsIt) {
    // The first frame lays out the old tree, so that the second has earlier results which the
    // change must bring up to date.
    engine->Frame(1.0 / 60);
    GetParam().apply(*engine);
    engine->Frame(1.0 / 60);

    // A second interface system lays the tree out from scratch: it must find every frame the
    // engine's system gave, and move nothing.
    const InterfaceSystem& ui = *engine->System<InterfaceSystem>();
    // Positions are recorded before the second layout runs, because that layout works on the same
    // objects and could move them.
    std::vector<SceneObject*> objects;
    std::vector<Vec3> positions;
    for (SceneObject* root : engine->Roots()) {
        root->ForEach([&](SceneObject& object) {
            objects.push_back(&object);
            positions.push_back(object.Position());
        });
    }
    InterfaceSystem fresh(*engine);
    fresh.Layout();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const SceneObject& object = *objects[i];
        const std::optional<InterfaceSystem::Frame> expected = fresh.FrameOf(object);
        const std::optional<InterfaceSystem::Frame> laidOut = ui.FrameOf(object);
        // Having no frame is a valid answer, as for an object outside every canvas, but both
        // systems must agree on it.
        ASSERT_EQ(laidOut.has_value(), expected.has_value()) << object.Path();
        if (expected) {
            EXPECT_EQ(laidOut->size, expected->size) << object.Path();
            EXPECT_EQ(laidOut->pivot, expected->pivot) << object.Path();
        }
        // Checked for objects without a frame too, since a layout must leave them where they were.
        EXPECT_EQ(object.Position(), positions[i]) << object.Path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachChange, LayoutTreeChangeTest,
    ::testing::Values(
        LayoutChange{"AddAnElement",
                     [](Engine& e) {
                         e.CreateObject("Added", e.FindPath("Canvas/Element"))
                             .Add<UiRect>()
                             .SetAnchor({0, 1});
                     }},
        LayoutChange{"GiveAnObjectARect",
                     [](Engine& e) {
                         e.FindPath("Canvas/Element/Plain")->Add<UiRect>().SetSize({30, 30});
                     }},
        LayoutChange{"TakeARectAway",
                     [](Engine& e) {
                         SceneObject* element = e.FindPath("Canvas/Element");
                         // The element's children stay below it, so this covers rects whose direct
                         // parent no longer has one.
                         element->RemoveComponent(*element->Get<UiRect>());
                     }},
        LayoutChange{"DestroyAnElement",
                     [](Engine& e) { e.Destroy(*e.FindPath("Canvas/Element/Corner")); }},
        LayoutChange{"MoveOutOfTheCanvas",
                     [](Engine& e) { e.FindPath("Canvas/Element/Corner")->SetParent(nullptr); }},
        LayoutChange{
            "MoveToTheOtherCanvas",
            [](Engine& e) { e.FindPath("Canvas/Element")->SetParent(e.FindObject("Overlay")); }},
        LayoutChange{
            "NestACanvas",
            [](Engine& e) { e.FindObject("Overlay")->SetParent(e.FindPath("Canvas/Element")); }},
        LayoutChange{"AddACanvas",
                     [](Engine& e) {
                         // The canvas and its label are both new, so neither has any result from
                         // the first frame.
                         SceneObject& top = e.CreateObject("Top");
                         top.Add<Canvas>();
                         e.CreateObject("Label", &top).Add<UiRect>().SetAnchor({1, 0});
                     }}),
    [](const ::testing::TestParamInfo<LayoutChange>& change) { return change.param.name; });

}  // namespace
