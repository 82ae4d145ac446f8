#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

class Engine;
class SdlInput;

// The game's window on SDL2: resizable, landscape, with an accelerated renderer on a real GPU
// and SDL's software renderer where there is none or OpenGL only rasterises on the CPU. It
// pumps SDL's events into the engine: input, the window's size, quitting, and the app going to
// the background.
class SdlWindow {
public:
    // Opens the window at a size in window units; none when there is no display to open it on.
    // Throws std::runtime_error when a display is there but the window cannot be made.
    static std::unique_ptr<SdlWindow> Open(int width, int height, const std::string& title);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The renderer that draws into the window.
    SDL_Renderer* SdlRenderer() const { return renderer_; }
    // The size of the drawing in pixels.
    void PixelSize(int& width, int& height) const;
    // The renderer SDL chose ("opengl", "software", ...).
    std::string RendererName() const;

    // Takes every pending SDL event into the engine: input, the screen's size, quitting and
    // going to the background.
    void PumpEvents(Engine& engine);
    // Whether the display lost what the window showed since the last call (the window was
    // shown, uncovered, restored or resized): the next frame must be shown whole.
    bool TakeShownAnew();
    // Lets the engine open web addresses with the system's browser.
    static void InstallUrlOpener(Engine& engine);

private:
    SdlWindow();
    void InputSizes(int& pixelWidth, int& pixelHeight, int& windowWidth, int& windowHeight) const;
    void UpdateScreenSize(Engine& engine) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlInput> input_;
    bool shownAnew_ = true;
};

}  // namespace platform
