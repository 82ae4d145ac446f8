/*
 * Turns the objects under the canvases into rectangles on screen and steers the pointer by them.
 * Layout keeps a flat list of nodes, parents first, and gives each a frame; drawing order, hit
 * tests and scroll bar drags look those frames up through nodeOf_, so they see the scene as it was
 * at the last layout. DeliverPointer therefore lays out again before it handles a press or a
 * release. A press records what it landed on, later frames drag that, and the release may click
 * it; EndPress clears this shared state in each case.
 */
#include "platform/ui/InterfaceSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenPoint.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontBook.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace platform {

namespace {

// How far a press inside a scroll view may travel before it turns into a drag, screen pixels.
constexpr float kDragThreshold = 12;

// A zero divisor gives 0 instead of infinity, so a parent squashed to scale 0 puts no infinite
// scale into a canvas.
float SafeDivide(float value, float by) {
    return by == 0 ? 0.0f : value / by;
}

// The component of the kind on the object or its nearest parent that has one switched on.
template <class T>
T* Owning(SceneObject* object) {
    // A null object gives null, so a missed HitTest can be passed straight in. A component that is
    // switched off is passed over and the search goes on upwards. The object's own component is
    // tried before the canvas check, so one on the canvas object itself still counts.
    for (SceneObject* node = object; node; node = node->Parent()) {
        if (T* found = node->Get<T>(); found && found->Enabled()) {
            return found;
        }
        if (node->Get<Canvas>()) {
            break;  // the interface ends at its canvas
        }
    }
    return nullptr;
}

// A picture with CatchesTaps off does not rule its object out: an enabled button or scroll view on
// the same object still takes the pointer.
bool TakesPointer(const SceneObject& object) {
    if (const Image* image = object.Get<Image>();
        image && image->Enabled() && image->CatchesTaps()) {
        return true;
    }
    for (const Component* component : {static_cast<const Component*>(object.Get<PictureView>()),
                                       static_cast<const Component*>(object.Get<Button>()),
                                       static_cast<const Component*>(object.Get<ScrollView>()),
                                       static_cast<const Component*>(object.Get<Scrollbar>())}) {
        if (component && component->Enabled()) {
            return true;
        }
    }
    return false;
}

// Maps a world point into the object's local space (the inverse of LocalToWorld); none when a
// scale of 0 squashes the object flat.
std::optional<Vec2> WorldToLocal(const SceneObject& object, Vec2 world) {
    // The chain is gathered from the object up to the root and undone from the root down, at each
    // level position first, then rotation, then scale. With one unrotated object at (100, 50) and
    // scale 2, world (120, 60) becomes (20, 10) and then (10, 5).
    std::vector<const SceneObject*> chain;
    for (const SceneObject* node = &object; node; node = node->Parent()) {
        chain.push_back(node);
    }
    Vec2 point = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SceneObject& node = **it;
        const Vec3 scale = node.LocalScale();
        if (scale.x == 0 || scale.y == 0) {
            return std::nullopt;
        }
        point = RotateDegrees(point - node.LocalPosition().XY(), -node.LocalRotation());
        point = {point.x / scale.x, point.y / scale.y};
    }
    return point;
}

// Testing in local space makes a turned or scaled element match its real outline, not its bounding
// box. A 100 by 40 frame with pivot (0.5, 0.5) covers x from -50 to 50 and y from -20 to 20, edges
// included.
bool Inside(const SceneObject& object, const InterfaceSystem::Frame& frame, Vec2 screen) {
    const std::optional<Vec2> local = WorldToLocal(object, screen);
    if (!local) {
        return false;
    }
    const float left = -frame.pivot.x * frame.size.x;
    const float bottom = -frame.pivot.y * frame.size.y;
    return local->x >= left && local->x <= left + frame.size.x && local->y >= bottom &&
           local->y <= bottom + frame.size.y;
}

}  // namespace

InterfaceSystem::ScreenRect InterfaceSystem::ScreenRect::Intersect(const ScreenRect& other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    const float right = std::min(x + width, other.x + other.width);
    const float top = std::min(y + height, other.y + other.height);
    // Rectangles that do not meet get size 0, not a negative one: spans 0 to 10 and 20 to 30 give
    // left 20 and right 10, so width 0.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

InterfaceSystem::ScreenRect InterfaceSystem::Box::Bounds() const {
    // The bounding rectangle of the turned box.
    const float turn = rotation * 3.14159265358979f / 180.0f;
    // Absolute values make the sums below hold for a turn into any quadrant and for mirrored,
    // negative sizes. A 100 by 40 box turned by 90 degrees has c = 0 and s = 1, so its bounds are
    // 40 by 100.
    const float c = std::fabs(std::cos(turn));
    const float s = std::fabs(std::sin(turn));
    const float w = std::fabs(size.x);
    const float h = std::fabs(size.y);
    const float bw = w * c + h * s;
    const float bh = w * s + h * c;
    return {centre.x - bw / 2, centre.y - bh / 2, bw, bh};
}

InterfaceSystem::InterfaceSystem(Engine& engine) : engine_(engine) {
    // Answers through the object's own engine, so several engines (tests) never mix.
    SetInterfaceLocator([](const SceneObject& object) -> std::optional<Vec2> {
        auto* ui = object.GetEngine().System<InterfaceSystem>();
        return ui ? ui->ScreenPointOfElement(object) : std::nullopt;
    });
}

// Defined here because the header only forward-declares FontBook, and unique_ptr needs the
// complete type to delete it.
InterfaceSystem::~InterfaceSystem() = default;

// The font book is made on first use and then kept. A bundled font that fails to read with an
// AssetError is logged and leaves `bundled` null, which makes FontBook fall back to the system's
// fonts.
FontBook& InterfaceSystem::Fonts() {
    if (!fonts_) {
        // The font of the asset package; a package without one uses the system's fonts.
        std::shared_ptr<const std::vector<std::uint8_t>> bundled;
        Assets& assets = engine_.GetAssets();
        if (assets.Has(FontBook::kBundledFont)) {
            try {
                bundled = std::make_shared<const std::vector<std::uint8_t>>(
                    assets.Read(FontBook::kBundledFont));
            } catch (const AssetError& error) {
                engine_.GetLog().Warning(std::string("text: ") + error.what());
            }
        }
        fonts_ = std::make_unique<FontBook>(&engine_.GetLog(), std::move(bundled));
    }
    return *fonts_;
}

void InterfaceSystem::BeginFrame() {
    Layout();
}

void InterfaceSystem::SceneLoaded() {
    Layout();
}

// Drops the entries keyed by the dying object and its scroll views, so lookups stop finding them.
// nodes_ stays as it is because its parent links and nodeOf_ are indices into it; PlanLayout
// rebuilds the list when the tree version changes.
void InterfaceSystem::ObjectDestroyed(SceneObject& object) {
    nodeOf_.erase(&object);
    for (ScrollView* view : object.GetAll<ScrollView>()) {
        scrolls_.erase(view);
    }
}

std::vector<Canvas*> InterfaceSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : engine_.FindAll<Canvas>()) {
        bool nested = false;
        // A canvas with another canvas anywhere above it, even a disabled one, is not a root; it
        // is laid out and walked as an ordinary element of that outer canvas.
        for (SceneObject* node = canvas->Object().Parent(); node; node = node->Parent()) {
            nested = nested || node->Get<Canvas>() != nullptr;
        }
        if (!nested) {
            roots.push_back(canvas);
        }
    }
    // Lower orders come first and so end up behind. The stable sort keeps canvases of equal order
    // in the sequence FindAll gave them, so they do not swap places between calls.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder() < b->SortOrder();
    });
    return roots;
}

// ---- layout -------------------------------------------------------------------------------

void InterfaceSystem::Layout() {
    if (plannedVersion_ != engine_.TreeVersion()) {
        PlanLayout();
    }
    // Filled again by FitScrollContent during this pass. A view without fitted content gets no
    // entry, and PointerDrag then leaves it still.
    scrolls_.clear();
    const DeviceInfo& device = engine_.Device();
    // A screen reported with size 0 counts as one pixel, so ScaleFactor is not handed a zero size.
    const float width = static_cast<float>(std::max(1, device.screenWidth));
    const float height = static_cast<float>(std::max(1, device.screenHeight));
    for (Node& node : nodes_) {
        if (!node.canvas) {
            // The parent's frame is already up to date, because PlanLayout puts parents ahead of
            // their children.
            LayoutNode(node, nodes_[node.parent].frame);
            continue;
        }
        SceneObject& object = *node.object;
        float scale = node.canvas->ScaleFactor(width, height);
        // The frame size below is divided by this scale, so a zero, negative or non-finite factor
        // is replaced by 1.
        if (!std::isfinite(scale) || scale <= 0) {
            scale = 1;
        }
        object.SetPosition({0, 0, 0});
        // The parent's scale is divided out so that the canvas ends up at `scale` in the world:
        // for a scale of 3 under a parent scaled by 2, the local scale is 1.5.
        const Vec3 parentScale = object.Parent() ? object.Parent()->WorldScale() : Vec3::One();
        object.SetLocalScale({SafeDivide(scale, parentScale.x), SafeDivide(scale, parentScale.y),
                              object.LocalScale().z});
        // The canvas frame is the screen in reference pixels: 1920 by 1080 at scale 2 gives 960 by
        // 540. Pivot (0, 0) puts its bottom-left corner on the object's position, the screen's
        // origin.
        node.frame = {{width / scale, height / scale}, {0, 0}};
    }
}

void InterfaceSystem::PlanLayout() {
    nodes_.clear();
    nodeOf_.clear();
    for (Canvas* canvas : RootCanvases()) {
        // Each root canvas, then everything under it, parents first.
        nodes_.push_back({&canvas->Object(), canvas});
        nodeOf_[&canvas->Object()] = nodes_.size() - 1;
        // nodes_ serves as both result and queue: the loop starts at the canvas just added and
        // runs on over the children it appends, until none are left. It goes by index because
        // push_back may move the nodes; `parent` refers to the scene object, not to a node, so it
        // survives that.
        for (std::size_t i = nodes_.size() - 1; i < nodes_.size(); ++i) {
            SceneObject& parent = *nodes_[i].object;
            ScrollView* holder = parent.Get<ScrollView>();
            for (const auto& child : parent.Children()) {
                // The canvas field stays null even for a nested canvas, which is why Layout places
                // that one by its UiRect and not on the screen.
                nodes_.push_back({child.get(), nullptr, child->Get<UiRect>(), holder, i});
                nodeOf_[child.get()] = nodes_.size() - 1;
            }
        }
    }
    plannedVersion_ = engine_.TreeVersion();
}

void InterfaceSystem::LayoutNode(Node& node, const Frame& parent) {
    SceneObject& object = *node.object;
    // An object without a UiRect takes over its parent's size and pivot, so its children are
    // anchored as if to a rectangle of that size around it.
    Frame own = parent;
    if (UiRect* rect = node.rect) {
        const Vec3 local = object.LocalPosition();
        if (const auto& last = rect->LaidOutPosition();
            last && (local.x != last->x || local.y != last->y)) {
            // Code moved the element since the last layout: keep it there.
            rect->SetOffset(rect->Offset() + Vec2{local.x - last->x, local.y - last->y});
        }
        Vec2 size = rect->Size();
        Vec2 anchor = rect->Anchor();
        // On a stretched axis the size is a difference from the parent's: -20 in a parent 200 wide
        // gives 180. Anchoring at the element's own pivot shares that difference around the pivot,
        // so pivot 0.5 and offset 0 leave 10 on each side.
        if (rect->StretchX()) {
            size.x += parent.size.x;
            anchor.x = rect->Pivot().x;
        }
        if (rect->StretchY()) {
            size.y += parent.size.y;
            anchor.y = rect->Pivot().y;
        }
        // One side grows, and neither shrinks, until the aspect fits, so the parent stays covered:
        // 200 by 100 with aspect 1 becomes 200 by 200. This has to follow the stretching, which
        // sets the size it starts from.
        if (const auto& aspect = rect->CoverAspect();
            aspect && rect->StretchX() && rect->StretchY() && size.y > 0) {
            if (size.x / size.y > *aspect) {
                size.y = size.x / *aspect;
            } else {
                size.x = size.y * *aspect;
            }
        }
        // The parent's bottom-left corner in its own local space. For a 200 by 100 parent with
        // pivot (0.5, 0.5) it is (-100, -50); anchor (1, 0) and offset (-10, 10) then place the
        // element at (90, -40).
        const Vec2 parentMin{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
        const Vec2 place =
            parentMin + Vec2{anchor.x * parent.size.x, anchor.y * parent.size.y} + rect->Offset();
        const Vec3 written{place.x, place.y, local.z};
        object.SetLocalPosition(written);
        // Recording the written position is what lets the next layout tell a move made by code
        // from its own result.
        rect->SetLaidOut(written, size);
        own = {size, rect->Pivot()};
    }
    // The holder is the scroll view on the direct parent, so content sitting deeper in the tree is
    // not fitted. Fitting changes `own`, so it must come before the frame is stored for the
    // children to use.
    if (node.holder && node.holder->Content() == &object) {
        FitScrollContent(*node.holder, object, own, parent);
    }
    node.frame = own;
}

InterfaceSystem::TextPixels InterfaceSystem::TextPixelsOf(const Text& text,
                                                          const SceneObject& object,
                                                          const Frame& frame) {
    const Vec3 scale = object.WorldScale();
    TextPixels pixels;
    // The lower bound keeps this usable as a divisor when the object is scaled to 0. A font size
    // of 24 at scale 1.5 gives 36 pixels.
    pixels.pixelsPerUnit = std::max(1e-3f, std::fabs(scale.y));
    pixels.pixelSize =
        std::max(1, static_cast<int>(std::lround(text.FontSize() * pixels.pixelsPerUnit)));
    // Wrapping text gets at least 1 pixel, because a width of 0 tells FontBook::Layout not to wrap
    // at all.
    pixels.wrapWidth =
        text.Wraps() ? std::max(1, static_cast<int>(std::lround(frame.size.x * std::fabs(scale.x))))
                     : 0;
    return pixels;
}

void InterfaceSystem::FitScrollContent(ScrollView& view, SceneObject& content, Frame& frame,
                                       const Frame& viewFrame) {
    float height = frame.size.y;
    if (const Text* text = content.Get<Text>(); text && !text->Shown().empty()) {
        const TextPixels pixels = TextPixelsOf(*text, content, frame);
        const FontBook::Block block =
            Fonts().Layout(text->Shown(), pixels.pixelSize, text->Bold(), pixels.wrapWidth);
        // The block is measured in screen pixels, so it is divided back into reference pixels
        // before the comparison. Text can make the content taller than its rectangle but not
        // shorter.
        height = std::max(height, static_cast<float>(block.height) / pixels.pixelsPerUnit);
    }
    const float excess = std::max(0.0f, height - viewFrame.size.y);
    // The content hangs from the view's top edge and moves up as the value goes from 1 to 0.
    const float viewTop = (1 - viewFrame.pivot.y) * viewFrame.size.y;
    Vec3 local = content.LocalPosition();
    // For a view 100 high with pivot 0.5, viewTop is 50. Content 300 high with pivot 1 has an
    // excess of 200, so value 1 puts it at y = 50 with the tops level, and value 0 at y = 250 with
    // the bottoms level.
    local.y = viewTop + (1 - view.VerticalValue()) * excess - (1 - frame.pivot.y) * height;
    content.SetLocalPosition(local);
    frame.size.y = height;
    // LayoutNode recorded the position from before scrolling. Without this second record the next
    // layout would take the scroll shift for a move by code and add it to the offset.
    if (UiRect* rect = content.Get<UiRect>()) {
        rect->SetLaidOut(local, frame.size);
    }
    const float pixelsPerUnit = std::fabs(view.Object().WorldScale().y);
    // PointerDrag divides by this factor, so a view scaled to 0 stores 1.
    scrolls_[&view] = {excess, pixelsPerUnit > 0 ? pixelsPerUnit : 1};
    if (SceneObject* barObject = view.ScrollbarObject()) {
        if (Scrollbar* bar = barObject->Get<Scrollbar>()) {
            // The handle shows the visible share: a view of 100 over content of 300 gives a third.
            // Content that fits gives 1, which leaves DragScrollbar no track to move along.
            bar->SetHandleSize(excess > 0 ? viewFrame.size.y / height : 1);
        }
    }
}

// ---- elements -----------------------------------------------------------------------------

InterfaceSystem::Box InterfaceSystem::BoxOf(const SceneObject& object, const Frame& frame) {
    // The offset from the pivot to the middle of the rectangle: pivot (0, 0) and size 100 by 40
    // give (50, 20). LocalToWorld then applies the scales and rotations to it.
    const Vec3 centreLocal{(0.5f - frame.pivot.x) * frame.size.x,
                           (0.5f - frame.pivot.y) * frame.size.y, 0};
    const Vec3 scale = object.WorldScale();
    Box box;
    box.centre = object.LocalToWorld(centreLocal).XY();
    box.size = {frame.size.x * scale.x, frame.size.y * scale.y};
    box.rotation = object.Rotation();
    return box;
}

// The pointer leads into nodes_, so it must not be kept across a call to Layout, which may rebuild
// that list. FrameOf hands out a copy instead.
const InterfaceSystem::Frame* InterfaceSystem::LaidOutFrame(const SceneObject& object) const {
    auto it = nodeOf_.find(&object);
    return it != nodeOf_.end() ? &nodes_[it->second].frame : nullptr;
}

std::optional<InterfaceSystem::Frame> InterfaceSystem::FrameOf(const SceneObject& object) const {
    const Frame* frame = LaidOutFrame(object);
    if (!frame) {
        return std::nullopt;
    }
    return *frame;
}

void InterfaceSystem::Walk(SceneObject& object, std::optional<ScreenRect> clip, Button* button,
                           std::vector<Element>& out) const {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.IsShownSelf() || object.IsDestroyed()) {
        return;
    }
    const Frame* frame = LaidOutFrame(object);
    if (!frame) {
        return;  // made after the last layout; it joins in at the next
    }
    // The nearest enabled button wins; one that is switched off leaves its subtree with the button
    // further up.
    if (Button* own = object.Get<Button>(); own && own->Enabled()) {
        button = own;
    }
    // The element gets the clip from above, and its own scroll view narrows the clip for its
    // children alone. Views inside views intersect, and a turned view clips to its bounding
    // rectangle.
    out.push_back({&object, *frame, clip, button});
    std::optional<ScreenRect> inner = clip;
    if (const ScrollView* view = object.Get<ScrollView>(); view && view->Enabled()) {
        const ScreenRect bounds = BoxOf(object, *frame).Bounds();
        inner = clip ? clip->Intersect(bounds) : bounds;
    }
    for (std::size_t i = 0; i < object.Children().size(); ++i) {
        Walk(*object.Children()[i], inner, button, out);
    }
}

std::vector<InterfaceSystem::Element> InterfaceSystem::Elements() const {
    std::vector<Element> elements;
    for (Canvas* canvas : RootCanvases()) {
        if (canvas->Enabled() && canvas->Object().IsShown()) {
            Walk(canvas->Object(), std::nullopt, nullptr, elements);
        }
    }
    return elements;
}

SceneObject* InterfaceSystem::HitTest(Vec2 screen) const {
    const std::vector<Element> elements = Elements();
    // Elements are listed back to front, so going backwards finds the front one first. Parts
    // scrolled out of a view are skipped, and an element that does not take the pointer lets it
    // through to those behind.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->clip && !it->clip->Contains(screen)) {
            continue;
        }
        if (TakesPointer(*it->object) && Inside(*it->object, it->frame, screen)) {
            return it->object;
        }
    }
    return nullptr;
}

std::optional<Vec2> InterfaceSystem::ScreenPointOfElement(const SceneObject& object) {
    // Laying out first makes the answer include moves made since the frame began.
    Layout();
    const Frame* frame = LaidOutFrame(object);
    if (!frame) {
        return std::nullopt;
    }
    return BoxOf(object, *frame).centre;
}

// ---- pointer ------------------------------------------------------------------------------

void InterfaceSystem::DeliverPointer() {
    Input* input = engine_.System<Input>();
    if (!input) {
        return;
    }
    const Vec2 point = input->PointerPosition();
    if (input->PointerWentDown()) {
        Layout();  // behaviours may have added or moved elements since the frame began
        PointerDown(point);
        // A press that hit nothing in the interface is not consumed and stays available to the
        // world.
        if (pressActive_) {
            input->ConsumePointer();
        }
    } else if (input->PointerWentUp()) {
        Layout();
        // Both facts are read before PointerUp, which ends the press and may run a click handler
        // that changes the scene. A release is consumed if its press began on the interface or if
        // it ends over it.
        const bool wasActive = pressActive_;
        const bool overInterface = HitTest(point) != nullptr;
        PointerUp(point);
        if (wasActive || overInterface) {
            input->ConsumePointer();
        }
    } else if (pressActive_ && input->PointerHeld()) {
        PointerDrag(point);
    } else if (pressActive_) {
        EndPress();  // the release went missing (the window lost the pointer)
    }
}

void InterfaceSystem::PointerDown(Vec2 point) {
    EndPress();
    SceneObject* hit = HitTest(point);
    if (!hit) {
        return;
    }
    // Set for any hit, even a plain picture with no button, so that DeliverPointer consumes the
    // press.
    pressActive_ = true;
    pressPoint_ = lastPoint_ = point;
    // A scroll bar takes the press alone and jumps to the pointer at once; no button or scroll
    // view is held with it.
    if (Scrollbar* bar = Owning<Scrollbar>(hit)) {
        draggedBar_ = bar;
        DragScrollbar(*bar, point);
        return;
    }
    if (Button* button = Owning<Button>(hit); button && button->Interactable()) {
        pressed_ = button;
        button->SetPressed(true);
    }
    // A button and the scroll view around it can be held together; PointerDrag decides between
    // click and scroll by the distance travelled.
    dragged_ = Owning<ScrollView>(hit);
}

void InterfaceSystem::PointerDrag(Vec2 point) {
    if (Scrollbar* bar = draggedBar_.Get()) {
        DragScrollbar(*bar, point);
    } else if (ScrollView* view = dragged_.Get()) {
        // Measured from where the press began, not from the last frame, so a slow drag passes the
        // threshold too.
        const Vec2 travelled = point - pressPoint_;
        if (Button* button = pressed_.Get(); button && travelled.Length() > kDragThreshold) {
            // The press turned into a drag: the button lets go without a click.
            button->SetPressed(false);
            pressed_ = nullptr;
        }
        if (!pressed_) {
            auto it = scrolls_.find(view);
            if (it != scrolls_.end() && it->second.excess > 0) {
                // Dividing by the scale and then by the excess makes the content follow the
                // pointer. Moving up 40 pixels at 2 pixels per unit is 20 units; with an excess of
                // 200 the value falls by 0.1, which raises the content by those 20 units.
                const float moved = (point.y - lastPoint_.y) / it->second.pixelsPerUnit;
                view->SetVerticalValue(view->VerticalValue() - moved / it->second.excess);
            }
        }
    }
    if (Button* button = pressed_.Get()) {
        // The pressed look shows while the pointer stays over the button.
        button->SetPressed(Owning<Button>(HitTest(point)) == button);
    }
    // Updated even while the button still holds the view, so the distance covered before the
    // threshold is not added as a jump when scrolling starts.
    lastPoint_ = point;
}

void InterfaceSystem::PointerUp(Vec2 point) {
    Button* button = pressed_.Get();
    // Worked out before EndPress, which clears pressed_. Ending the press ahead of the click means
    // the handler runs with no button held.
    const bool over = button && Owning<Button>(HitTest(point)) == button;
    EndPress();
    // Checked again here because the button may have been disabled or hidden since the press
    // began.
    if (over && button->Interactable() && button->Object().IsShown()) {
        engine_.Guard("click on '" + button->Object().Path() + "'", [&] { button->Click(); });
    }
}

void InterfaceSystem::EndPress() {
    if (Button* button = pressed_.Get()) {
        button->SetPressed(false);
    }
    pressed_ = nullptr;
    dragged_ = nullptr;
    draggedBar_ = nullptr;
    pressActive_ = false;
}

void InterfaceSystem::DragScrollbar(Scrollbar& bar, Vec2 point) {
    const Frame* laidOut = LaidOutFrame(bar.Object());
    if (!laidOut) {
        return;
    }
    const std::optional<Vec2> local = WorldToLocal(bar.Object(), point);
    const Frame& frame = *laidOut;
    const float handle = bar.HandleSize() * frame.size.y;
    const float track = frame.size.y - handle;
    // A handle as long as the bar leaves no track, and the division below would be by zero.
    if (!local || track <= 0) {
        return;
    }
    const float bottom = -frame.pivot.y * frame.size.y;
    // Puts the handle's middle under the pointer. For a bar 200 high with pivot 0.5 and handle
    // size 0.25, the handle is 50, the track 150 and the bottom -100, so local y = 0 gives (0 +
    // 100 - 25) / 150 = 0.5.
    bar.SetValue((local->y - bottom - handle / 2) / track);
}

}  // namespace platform
