#include "app/GameRegistry.h"

#include "ads/AdEmpty.h"
#include "collection/Gallery.h"
#include "collection/InitializingSceneScript.h"
#include "collection/ToyBag.h"
#include "platform/core/Engine.h"
#include "shell/GameOver.h"
#include "shell/MenuButtons.h"
#include "shell/PreInitializingSceneScript.h"

void RegisterGame(Engine& engine) {
    [[maybe_unused]] ComponentRegistry& registry = engine.Registry();
    registry.Register<InitializingSceneScript>();
    registry.Register<ToyBag>();
    registry.Register<AdEmpty>();
    registry.Register<PreInitializingSceneScript>();
    registry.Register<MenuButtons>();
    registry.Register<GameOver>();
    // Finds made since the last save survive quitting and going to the background.
    engine.AddSuspendHandler([] { Gallery::SaveIfChanged(); });
}
