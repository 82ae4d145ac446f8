#include "app/GameRegistry.h"

#include "platform/core/Engine.h"

void RegisterGame(Engine& engine) {
    [[maybe_unused]] ComponentRegistry& registry = engine.Registry();
}
