/*
 * Finds an object's screen point by asking the installed locator first and the main camera second;
 * with neither there is no point.
 */
#include "platform/input/ScreenPoint.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace platform {

namespace {
// The static inside the function is built at its first use, so the locator can be set during
// static initialization too.
std::function<std::optional<Vec2>(const SceneObject&)>& Locator() {
    static std::function<std::optional<Vec2>(const SceneObject&)> locator;
    return locator;
}
}  // namespace

void SetInterfaceLocator(std::function<std::optional<Vec2>(const SceneObject&)> locator) {
    Locator() = std::move(locator);
}

std::optional<Vec2> ScreenPointOf(const SceneObject& object) {
    if (Locator()) {
        if (auto point = Locator()(object)) {
            return point;
        }
    }
    if (const Camera* camera = Camera::Main(object.GetEngine())) {
        return camera->WorldToScreen(object.Position());
    }
    return std::nullopt;
}

}  // namespace platform
