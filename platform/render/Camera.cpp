/*
 * Picks the main camera and converts between screen pixels and world units. Both conversions take
 * one scale for x and y from OrthographicSize, which reads the screen size on each call, so no
 * scale is cached here. The object's position maps to the screen's middle.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

namespace platform {

Camera* Camera::Main(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* camera : engine.FindAll<Camera>()) {
        if (camera->Object().Name() == "WorldCamera" && camera->Object().IsShown()) {
            return camera;
        }
        // The fallback may be hidden: only the named camera has to be shown.
        if (!first) {
            first = camera;
        }
    }
    return first;
}

namespace {
struct ScreenSize {
    float width;
    float height;
};
ScreenSize SizeOf(const Camera& camera) {
    const DeviceInfo& device = camera.GetEngine().Device();
    return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}
}  // namespace

float Camera::OrthographicSize() const {
    const ScreenSize screen = SizeOf(*this);
    if (screen.width <= 0 || screen.height <= 0) {
        return size_;
    }
    // With size 5 and playAspect 4/3, a 600x1200 screen gives 5 * 2.67 = 13.3, so HalfWidth stays
    // 6.67; on wider screens max keeps the authored size.
    return size_ * std::max(1.0f, playAspect_ * screen.height / screen.width);
}

float Camera::HalfWidth() const {
    const ScreenSize screen = SizeOf(*this);
    return OrthographicSize() * screen.width / screen.height;
}

// Ignores the given z.
Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    const ScreenSize s = SizeOf(*this);
    const float unitsPerPixel = 2 * OrthographicSize() / s.height;
    const Vec3 centre = Object().Position();
    return {centre.x + (screen.x - s.width / 2) * unitsPerPixel,
            centre.y + (screen.y - s.height / 2) * unitsPerPixel, centre.z};
}

// Inverts ScreenToWorld in x and y; depth is dropped.
Vec2 Camera::WorldToScreen(Vec3 world) const {
    const ScreenSize s = SizeOf(*this);
    const float pixelsPerUnit = s.height / (2 * OrthographicSize());
    const Vec3 centre = Object().Position();
    return {s.width / 2 + (world.x - centre.x) * pixelsPerUnit,
            s.height / 2 + (world.y - centre.y) * pixelsPerUnit};
}

// Starts at the camera's own z.
Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return {ScreenToWorld({screen.x, screen.y, 0}), {0, 0, 1}};
}

void Camera::ReadFields(FieldReader& fields) {
    fields.Optional("size", size_);
    fields.Optional("playAspect", playAspect_);
    fields.Optional("bandColor", bandColor_);
}

}  // namespace platform
