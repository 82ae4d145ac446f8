/*
 * Sets up an engine in three stages: component types, the data folder, then the systems. The order
 * of the systems matters here because later ones are built from earlier ones: ScreenCapture takes
 * the Renderer, and AudioMix takes the Preferences and the sound output. The options decide which
 * of them exist, so a run with neither a window nor headless drawing has no Renderer or
 * ScreenCapture.
 */
#include "platform/Platform.h"

#include <filesystem>

#include "platform/audio/AudioMix.h"
#include "platform/audio/BackgroundMusic.h"
#include "platform/audio/MixerOutput.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/ScreenSizeCalls.h"
#include "platform/input/Input.h"
#include "platform/java/HostInbox.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Folders.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FollowWorldObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Translations.h"
#include "platform/ui/UiRect.h"

namespace platform {

void InstallPlatform(Engine& engine, const PlatformOptions& platform) {
    ComponentRegistry& registry = engine.Registry();
    registry.Register<Camera>();
    registry.Register<SpriteDrawer>();
    registry.Register<Body>();
    registry.Register<BoxCollider>();
    registry.Register<SoundPlayer>();
    registry.Register<BackgroundMusic>();
    registry.Register<ParticleEffect>();
    registry.Register<Canvas>();
    registry.Register<UiRect>();
    registry.Register<Image>();
    registry.Register<PictureView>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<Scrollbar>();
    registry.Register<ScrollView>();
    registry.Register<AnimationPlayer>();
    registry.Register<FollowWorldObject>();
    registry.Register<ScreenSizeCalls>();

    const EngineOptions& options = engine.Options();
    std::error_code ignored;
    // This form reports failure through the error code and does not throw, and a folder that
    // already exists is no error. It comes before the clean-up and the preferences, which both
    // work in this folder.
    std::filesystem::create_directories(options.dataDir, ignored);
    // A kill during a save leaves its temporary file; the saved file itself is whole.
    for (const std::string& name : atomic_file::RemoveStaleTemporaries(options.dataDir)) {
        engine.GetLog().Info("removed the stale temporary file " + name);
    }
    engine.AddSystem<Input>();
    engine.AddSystem<InterfaceSystem>(engine);
    engine.AddSystem<Translations>(engine.GetAssets(), options.device.language, engine.GetLog());
    engine.AddSystem<Folders>(options.dataDir, options.streamingAssetsDir, options.headless);
    // The reference is kept for AudioMix below, whose constructor already reads the saved switches
    // from it.
    auto& preferences = engine.AddSystem<Preferences>(options.dataDir + "/preferences.json",
                                                      engine.GetLog(), engine.GetRecorder());
    engine.AddSystem<PhysicsWorld>(engine);
    engine.AddSystem<Tweener>(engine);
    // A window takes precedence: with both options set, the renderer gets the window. With
    // drawHeadless alone it gets null.
    if (platform.window || platform.drawHeadless) {
        auto& renderer =
            engine.AddSystem<Renderer>(engine, platform.window ? platform.sdlWindow : nullptr);
        engine.AddSystem<ScreenCapture>(engine, renderer);
    }
    // Stays null without a window; AudioMix then still records and remembers changes but passes
    // nothing on.
    AudioOutput* output = nullptr;
    if (platform.window) {
        output = &engine.AddSystem<MixerOutput>(engine.GetLog());
    }
    // AudioMix keeps the references and the output pointer it is given, so those systems have to
    // outlive it.
    engine.AddSystem<AudioMix>(preferences, engine.GetRecorder(), output);
    // The host's calls into the game; the bridge out is added by an Android build (none here).
    engine.AddSystem<HostInbox>(engine);
}

}  // namespace platform
