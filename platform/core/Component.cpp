#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

Engine& Component::GetEngine() const {
    // A component on no object (the chest manager's stand-in) belongs to the running engine.
    return object_ ? object_->GetEngine() : Engine::Current();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    OnEnabledChanged();
}

}  // namespace platform
