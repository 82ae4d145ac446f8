#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace platform {

class Engine;

// A ray in the world: from a point along a direction.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// An orthographic camera looking along +z. Its object's position is the view's centre;
// `size` is half the visible height in world units. Screen points are pixels with the origin
// at the bottom-left corner and y up.
class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kTypeName = "Camera";

    // The scene's main camera: the first camera on an object named "WorldCamera", else the
    // first camera; none when the loaded scenes have no camera.
    static Camera* Main(const Engine& engine);

    // Half the visible height in world units: the authored size, grown on a screen narrower
    // than the play area's shape so the play area's whole width stays in view (a portrait
    // window shows the landscape play area with bands above and below).
    float OrthographicSize() const;
    void SetOrthographicSize(float size) { size_ = size; }
    // The narrowest shape (width / height) that shows the whole play area at the authored size.
    float PlayAspect() const { return playAspect_; }
    // The colour of whatever the scene's pictures leave uncovered.
    Color BandColor() const { return bandColor_; }
    void SetBandColor(Color color) { bandColor_ = color; }

    // Converts a screen point (pixels) to the world; z is the camera's own z.
    Vec3 ScreenToWorld(Vec3 screen) const;
    // Converts a world point to a screen point in pixels.
    Vec2 WorldToScreen(Vec3 world) const;
    // The ray through a screen point, along the view.
    Ray ScreenPointToRay(Vec2 screen) const;
    // Half the visible width in world units for the current screen.
    float HalfWidth() const;

    void ReadFields(FieldReader& fields) override;

private:
    float size_ = 5;
    float playAspect_ = 4.0f / 3.0f;
    Color bandColor_ = Color::Black();
};

}  // namespace platform
