/*
 * Adds the same time-scaled step to all three axes each frame, testing only x. From scale 1 at 0.2
 * a second it grows for about 1.5 s, and the last step may slightly pass the limit.
 */
#include "shell/Zoom.h"

#include "platform/core/Engine.h"

using platform::SceneObject;
using platform::Vec3;

namespace {
constexpr float kLargestScale = 1.3f;
}

void Zoom::OnFrame() {
    SceneObject& object = Object();
    const Vec3 scale = object.LocalScale();
    if (scale.x < kLargestScale) {
        object.SetLocalScale(scale + Vec3::All(1) * (scaleIncrease * GetEngine().Time().frameTime));
    }
}
