#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"

Engine& Component::GetEngine() const {
    return object_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    OnEnabledChanged();
}
