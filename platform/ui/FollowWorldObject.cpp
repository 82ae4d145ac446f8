/*
 * Projects the target's position plus the offset through the main camera and writes the result as
 * the element's own position, which stays unchanged while the target or camera is missing.
 */
#include "platform/ui/FollowWorldObject.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/render/Camera.h"

namespace platform {

void FollowWorldObject::ReadFields(FieldReader& fields) {
    target = fields.Object("target");
    fields.Optional("offset", offset);
}

void FollowWorldObject::OnFrame() {
    Follow();
}

void FollowWorldObject::Follow() {
    const SceneObject* followed = target.Get();
    const Camera* camera = Camera::Main(GetEngine());
    if (!followed || !camera) {
        return;
    }
    const Vec3 world = followed->Position();
    // The offset is added before projecting, so its length in pixels depends on the camera.
    const Vec2 screen = camera->WorldToScreen({world.x + offset.x, world.y + offset.y, world.z});
    // An interface element's world position is its place on screen in pixels.
    Object().SetPosition({screen.x, screen.y, Object().Position().z});
}

}  // namespace platform
