/*
 * Fills the engine's component registry with the game's behaviour types and hooks the toy
 * collection's saving into the engine's suspend handling. It is a single pass with no state of its
 * own: the types come from the ads, bonus, collection, egg, gate and shell folders, and they end
 * up in the registry that belongs to the engine passed in. It has to run before the first scene is
 * loaded, as the benchmark game does, since scene files refer to these types.
 */
#include "app/GameRegistry.h"

#include "ads/ADButton.h"
#include "ads/AdEmpty.h"
#include "ads/DisplayAds_IAP.h"
#include "ads/ExtraInfoModule.h"
#include "ads/module/AdModuleManager.h"
#include "ads/module/ChestPanel.h"
#include "app/DemoClicker.h"
#include "bonus/AutoDestroyParticles.h"
#include "bonus/BonusBgScript.h"
#include "bonus/BonusController.h"
#include "bonus/FallingEgg.h"
#include "bonus/Force.h"
#include "collection/Gallery.h"
#include "collection/InitializingSceneScript.h"
#include "collection/ShelfController.h"
#include "collection/ToyBag.h"
#include "egg/CarouselSwipe.h"
#include "egg/ClickMe.h"
#include "egg/Controller.h"
#include "gate/AudioSwitch.h"
#include "gate/ParentalControlScript.h"
#include "gate/ParentsPanel.h"
#include "gate/PressAndHold.h"
#include "platform/core/Engine.h"
#include "shell/BackgroundResize.h"
#include "shell/CaptureScreenshotScript.h"
#include "shell/ClickSound.h"
#include "shell/Cooldown.h"
#include "shell/Fading.h"
#include "shell/GameOver.h"
#include "shell/HideLoadingImage.h"
#include "shell/LoadImage.h"
#include "shell/MenuButtons.h"
#include "shell/PanelSwitch.h"
#include "shell/PreInitializingSceneScript.h"
#include "shell/RowList.h"
#include "shell/Zoom.h"
#include "shell/plat.h"

using platform::ComponentRegistry;
using platform::Engine;

void RegisterGame(Engine& engine) {
    // A reference, so the registrations land in the engine's own registry and not in a copy that
    // ends with this function.
    [[maybe_unused]] ComponentRegistry& registry = engine.Registry();
    registry.Register<DemoClicker>();
    registry.Register<AdEmpty>();
    registry.Register<ADButton>();
    registry.Register<DisplayAds_IAP>();
    // The two ad module types live in a namespace and are written with it. A new behaviour needs
    // both its header above and a line in this list.
    registry.Register<Brek::AdModule::AdModuleManager>();
    registry.Register<Brek::AdModule::ChestPanel>();
    registry.Register<PreInitializingSceneScript>();
    registry.Register<MenuButtons>();
    registry.Register<GameOver>();
    registry.Register<InitializingSceneScript>();
    registry.Register<ToyBag>();
    registry.Register<ShelfController>();
    registry.Register<Controller>();
    registry.Register<ClickMe>();
    registry.Register<PanelSwitch>();
    registry.Register<BonusController>();
    registry.Register<BonusBgScript>();
    registry.Register<FallingEgg>();
    registry.Register<Force>();
    registry.Register<AutoDestroyParticles>();
    registry.Register<ClickSound>();
    registry.Register<RowList>();
    registry.Register<ExtraInfoModule>();
    registry.Register<ParentalControlScript>();
    registry.Register<PressAndHold>();
    registry.Register<ParentsPanel>();
    registry.Register<AudioSwitch>();
    registry.Register<CarouselSwipe>();
    registry.Register<LoadImage>();
    registry.Register<HideLoadingImage>();
    registry.Register<BackgroundResize>();
    registry.Register<Zoom>();
    registry.Register<Cooldown>();
    registry.Register<CaptureScreenshotScript>();
    registry.Register<Fading>();
    registry.Register<plat>();
    // Finds made since the last save survive quitting and going to the background.
    engine.AddSuspendHandler([] { Gallery::SaveIfChanged(); });
}
