#pragma once

#include <functional>
#include <optional>

#include "platform/core/Vector.h"

namespace platform {

class SceneObject;

// Where an object is on screen (pixels, origin bottom-left): the interface's own layout for
// interface elements, else the main camera's view of its world position.
std::optional<Vec2> ScreenPointOf(const SceneObject& object);

// Lets the interface system answer for its elements; it returns none for other objects.
void SetInterfaceLocator(std::function<std::optional<Vec2>(const SceneObject&)> locator);

}  // namespace platform
