/*
 * Opens SDL, its window and its renderer as one unit, and turns SDL's event queue into calls on
 * the engine. Open builds the unit step by step and takes back what it made when a step fails; the
 * destructor takes the same things down in reverse. PumpEvents first brings the engine's screen
 * size up to date, then drains the queue: quit, background and window events have branches of
 * their own, and the rest goes to the SdlInput. Window events that may have cost the picture set
 * one flag, which TakeShownAnew hands out and clears.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/backend/sdl/ComposeTable.h"
#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace platform {

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, const std::string& title) {
    // Phones keep the game in landscape; a desktop ignores the hint.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // A mouse stays a mouse (no made-up touches); the mouse events SDL makes of touches are
    // ignored by the input, which reads the fingers themselves.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With this hint Android's back button arrives as a key event instead of leaving the app on
    // its own.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a Wayland session, asking Wayland only prints a complaint of its own.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY")) {
        // SDL tries such a list from left to right, so KMSDRM gets its turn only when x11 does not
        // start.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
    }
#endif
    bool started = false;
    {
        // The inner block limits this object's life to SDL_Init: its destructor has run before the
        // result is looked at.
        const EmptyComposeTable noComposeTable;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!started) {
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; that is no display for a
    // person, unless someone asked for such a driver on purpose.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER set to "dummy" and that driver running, the window opens; with the
    // variable unset, the same driver counts as no display and gives null.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_Quit();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window_) {
        // The text is copied first, because SDL keeps it in storage of its own that later SDL
        // calls may change.
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open the window: " + error);
    }
    window->renderer_ = CreateFastestRenderer(window->window_);
    if (!window->renderer_) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window->window_);
        // The throw below destroys `window` and so runs the destructor, which would destroy the
        // same SDL window a second time if the pointer were still set.
        window->window_ = nullptr;
        SDL_Quit();
        throw std::runtime_error("cannot draw in the window: " + error);
    }
    return window;
}

SdlWindow::SdlWindow() : input_(std::make_unique<SdlInput>()) {}

SdlWindow::~SdlWindow() {
    // The renderer goes before the window it draws into, and both go before SDL shuts down. Either
    // may be null when Open failed halfway.
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_Quit();
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "?";
}

void SdlWindow::PixelSize(int& width, int& height) const {
    // When the renderer cannot tell its size, the window's size stands in, although that is in
    // window units.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        SDL_GetWindowSize(window_, &width, &height);
    }
}

void SdlWindow::InputSizes(int& pixelWidth, int& pixelHeight, int& windowWidth,
                           int& windowHeight) const {
    PixelSize(pixelWidth, pixelHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // At least 1 everywhere, so a ratio of pixels to window units never divides by zero.
    pixelWidth = std::max(1, pixelWidth);
    pixelHeight = std::max(1, pixelHeight);
    windowWidth = std::max(1, windowWidth);
    windowHeight = std::max(1, windowHeight);
}

void SdlWindow::UpdateScreenSize(Engine& engine) const {
    int width = 0;
    int height = 0;
    PixelSize(width, height);
    // Sizes go in as they are: SetScreenSize ignores those of zero or less and the one it already
    // has, so this may be called at every pump.
    engine.SetScreenSize(width, height);
}

bool SdlWindow::TakeShownAnew() {
    // Reads and clears in one step, so a change is reported once. The flag starts out true, which
    // makes the first call answer yes.
    return std::exchange(shownAnew_, false);
}

void SdlWindow::InstallUrlOpener(Engine& engine) {
    // SDL hands the address to the desktop's opener directly; no shell sees it.
    engine.SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}

void SdlWindow::PumpEvents(Engine& engine) {
    Input* input = engine.System<Input>();
    UpdateScreenSize(engine);
    SdlInput::Sizes sizes;
    InputSizes(sizes.pixelWidth, sizes.pixelHeight, sizes.windowWidth, sizes.windowHeight);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // The save ran already, from the event watch (BackgroundSave).
                if (input) {
                    input_->CancelTouches(*input);
                }
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        shownAnew_ = true;
                        break;
                    default:
                        break;
                }
                // A resize has set the flag above as well; here the engine learns the new size
                // before the next event is taken.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    UpdateScreenSize(engine);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input &&
                           input_->FingerCount() > 0) {
                    // Reached only with a finger down; losing the focus without one leaves the
                    // input as it is.
                    input_->CancelTouches(*input);
                }
                break;
            default:
                if (input) {
                    input_->Handle(event, *input, sizes);
                }
                break;
        }
    }
}

}  // namespace platform
