/*
 * Scales an object so its sprite fills the main camera's view. Resize, also callable by name
 * through the operations table, works out the scale from the camera, screen and sprite sizes and
 * records the sprite size it fitted. OnFrame compares the current sprite with that record and fits
 * again when they differ, but only once Resize has been called.
 */
#include "shell/BackgroundResize.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteDrawer.h"

using platform::Camera;
using platform::Engine;
using platform::FieldReader;
using platform::OperationTable;
using platform::SpriteDrawer;
using platform::Vec2;
using platform::Vec3;

void BackgroundResize::ReadFields(FieldReader& fields) {
    fields.Optional("keepAspect", keepAspect);
    fields.Optional("minScale", minScale);
}

const OperationTable& BackgroundResize::Operations() const {
    // Built on the first call and shared by all instances; being static, it outlives the returned
    // reference.
    static const OperationTable table =
        OperationTable::For<BackgroundResize>().Add("Resize", &BackgroundResize::Resize);
    return table;
}

void BackgroundResize::Resize() {
    // Set before the early return, so a request made without a sprite is remembered and OnFrame
    // can fit one that arrives later.
    asked_ = true;
    auto* drawer = Object().Get<SpriteDrawer>();
    if (!drawer || !drawer->GetSprite()) {
        return;  // nothing to fit (yet)
    }
    Engine& engine = GetEngine();
    try {
        const Camera* camera = Camera::Main(engine);
        if (!camera) {
            throw std::runtime_error("there is no main camera");
        }
        const float h = camera->OrthographicSize();
        const auto W = static_cast<float>(engine.Device().screenWidth);
        const auto H = static_cast<float>(engine.Device().screenHeight);
        const Vec2 size = drawer->GetSprite()->Size();
        if (size.x <= 0 || size.y <= 0) {
            throw std::runtime_error("the sprite has no area");
        }
        // The view is 2h high and 2h * W / H wide. With h 5, a 1920 by 1080 screen and a 10 by 5
        // sprite, this gives about 1.78 across and 2 up; keepAspect then uses 2 for both.
        const Vec3 stretch{(h + h) / H * W / size.x, (h + h) / size.y, 1};
        const float cover = std::max(stretch.x, stretch.y);
        Vec3 scale = keepAspect ? Vec3{cover, cover, 1} : stretch;
        // Each axis is raised separately, so without keepAspect the minimum may apply to just one
        // of them.
        scale.x = std::max(scale.x, minScale);
        scale.y = std::max(scale.y, minScale);
        Object().SetLocalScale(scale);
        // Recorded only after a successful fit, so a failed one leaves the old size for OnFrame to
        // compare with.
        fittedSpriteSize_ = size;
    } catch (const std::exception& error) {
        engine.GetLog().Info(engine.ActiveSceneName() + " : " + error.what());
    }
}

void BackgroundResize::OnFrame() {
    if (!asked_) {
        return;
    }
    const auto* drawer = Object().Get<SpriteDrawer>();
    // Compares sizes, not sprites: a replacement of the same size needs no new scale.
    if (drawer && drawer->GetSprite() && drawer->GetSprite()->Size() != fittedSpriteSize_) {
        Resize();
    }
}
