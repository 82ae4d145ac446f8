#pragma once

#include <string>

namespace platform {

class Engine;
class SdlWindow;

// What the app or a test asks of the engine layer.
struct PlatformOptions {
    bool window = false;  // open a window, sound device and real input
    int windowWidth = 1280;
    int windowHeight = 720;
    bool drawHeadless = false;       // draw into an offscreen surface (screenshots without display)
    SdlWindow* sdlWindow = nullptr;  // the open window that `window` draws into
};

// Registers the engine's own components and adds its systems to the engine, in the order the
// frame needs them: input, interface, files, preferences, physics, tweens, drawing, sound.
void InstallPlatform(Engine& engine, const PlatformOptions& options);

}  // namespace platform
