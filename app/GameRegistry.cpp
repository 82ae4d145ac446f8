#include "app/GameRegistry.h"

#include "collection/Gallery.h"
#include "collection/InitializingSceneScript.h"
#include "collection/ToyBag.h"
#include "platform/core/Engine.h"

void RegisterGame(Engine& engine) {
    [[maybe_unused]] ComponentRegistry& registry = engine.Registry();
    registry.Register<InitializingSceneScript>();
    registry.Register<ToyBag>();
    // Finds made since the last save survive quitting and going to the background.
    engine.AddSuspendHandler([] { Gallery::SaveIfChanged(); });
}
