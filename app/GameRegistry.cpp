#include "app/GameRegistry.h"

#include "collection/InitializingSceneScript.h"
#include "platform/core/Engine.h"

void RegisterGame(Engine& engine) {
    [[maybe_unused]] ComponentRegistry& registry = engine.Registry();
    registry.Register<InitializingSceneScript>();
}
