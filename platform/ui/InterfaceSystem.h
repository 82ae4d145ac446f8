#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

namespace platform {

class Button;
class Canvas;
class Engine;
class FontBook;
class Scrollbar;
class ScrollView;
class Text;
class UiRect;

// Lays out the interface and hands it the pointer. Each frame (and right after a scene loads)
// every canvas is placed at the screen's bottom-left corner, scaled from its reference size to
// the screen, and every element under it is placed from its anchor, offset and size, so an
// element's world position is its place on screen in pixels. A press on an element belongs to
// the interface: the world behind does not get it; a press and release on the same button
// clicks it; dragging inside a scroll view scrolls it.
class InterfaceSystem : public EngineSystem {
public:
    // An element's rectangle in its own local space: its size in reference pixels and the
    // point of it (0..1 on each axis) that sits at the object's position.
    struct Frame {
        Vec2 size;
        Vec2 pivot;
    };
    // A rectangle on screen, pixels, origin bottom-left.
    struct ScreenRect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;

        bool Contains(Vec2 point) const {
            return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
        }
        ScreenRect Intersect(const ScreenRect& other) const;
    };
    // Where an element is drawn: the centre of its rectangle on screen, its size in pixels
    // (scales applied, negative on a mirrored axis) and its rotation in degrees.
    struct Box {
        Vec2 centre;
        Vec2 size;
        float rotation = 0;

        ScreenRect Bounds() const;
    };
    // One shown interface object, in drawing order.
    struct Element {
        SceneObject* object = nullptr;
        Frame frame;
        std::optional<ScreenRect> clip;  // what a scroll view around it leaves visible
        Button* button = nullptr;        // the button it belongs to (itself or above), if any
    };
    // The pixel size and wrap width a text is set in, and the factor from pixels back to its
    // reference pixels; shared by layout (scroll views measure text) and drawing.
    struct TextPixels {
        int pixelSize = 1;
        int wrapWidth = 0;
        float pixelsPerUnit = 1;
    };

    explicit InterfaceSystem(Engine& engine);
    ~InterfaceSystem() override;

    void BeginFrame() override;
    void SceneLoaded() override;
    void DeliverPointer() override;
    void ObjectDestroyed(SceneObject& object) override;

    // Lays out every canvas for the current screen size now.
    void Layout();
    // Every shown element, back to front: canvases by sort order, parents before children,
    // later siblings in front of earlier ones.
    std::vector<Element> Elements() const;
    // The front element at a screen point that takes the pointer (a picture that catches
    // taps, a picture view, a button, a scroll view or a scroll bar), or none.
    SceneObject* HitTest(Vec2 screen) const;
    // The centre on screen of an interface element, or none for an object under no canvas.
    std::optional<Vec2> ScreenPointOfElement(const SceneObject& object);
    // The rectangle the last layout gave an object under a canvas, or none.
    std::optional<Frame> FrameOf(const SceneObject& object) const;
    // The button held down at the moment, or none.
    Button* PressedButton() const { return pressed_.Get(); }
    // The interface's font.
    FontBook& Fonts();

    // Where an element with that rectangle is on screen.
    static Box BoxOf(const SceneObject& object, const Frame& frame);
    // The pixel size and wrap width of a text on an object with that rectangle.
    static TextPixels TextPixelsOf(const Text& text, const SceneObject& object, const Frame& frame);

private:
    struct ScrollState {
        float excess = 0;         // content height beyond the view, reference pixels
        float pixelsPerUnit = 1;  // screen pixels per reference pixel of the content
    };

    // One interface object in layout order, parents before their children, with what laying
    // it out needs found once. The list is made anew only when the tree's shape changes, so a
    // layout is one pass over it.
    struct Node {
        SceneObject* object = nullptr;
        Canvas* canvas = nullptr;      // a root canvas, placed on the screen itself
        UiRect* rect = nullptr;        // its own rectangle, if any
        ScrollView* holder = nullptr;  // the scroll view on its parent, if any
        std::size_t parent = 0;        // the node of its parent, for all but root canvases
        Frame frame;
    };
    void PlanLayout();
    void LayoutNode(Node& node, const Frame& parent);
    // The object's frame from the last layout, or none when it was not laid out then.
    const Frame* LaidOutFrame(const SceneObject& object) const;
    void FitScrollContent(ScrollView& view, SceneObject& content, Frame& frame,
                          const Frame& viewFrame);
    void Walk(SceneObject& object, std::optional<ScreenRect> clip, Button* button,
              std::vector<Element>& out) const;
    std::vector<Canvas*> RootCanvases() const;
    void PointerDown(Vec2 point);
    void PointerDrag(Vec2 point);
    void PointerUp(Vec2 point);
    void EndPress();
    void DragScrollbar(Scrollbar& bar, Vec2 point);

    Engine& engine_;
    std::unique_ptr<FontBook> fonts_;
    std::vector<Node> nodes_;
    std::unordered_map<const SceneObject*, std::size_t> nodeOf_;  // the objects laid out last
    std::uint64_t plannedVersion_ = ~std::uint64_t{0};
    std::unordered_map<const ScrollView*, ScrollState> scrolls_;

    bool pressActive_ = false;
    Vec2 pressPoint_;
    Vec2 lastPoint_;
    Ref<Button> pressed_;
    Ref<ScrollView> dragged_;
    Ref<Scrollbar> draggedBar_;
};

}  // namespace platform
