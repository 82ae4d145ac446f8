#include "platform/backend/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>

namespace platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The GL_RENDERER string of the context the renderer just made current; empty when the
// renderer draws with no OpenGL context.
std::string CurrentGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string_view(info.name).find("opengl") == std::string_view::npos ||
        !SDL_GL_GetCurrentContext()) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array kNames = {
        "llvmpipe", "softpipe",    "software rasterizer",    "swrast",
        "swr",      "gdi generic", "apple software renderer"};
    return std::any_of(kNames.begin(), kNames.end(),
                       [&](const char* name) { return lower.find(name) != std::string::npos; });
}

bool HasGpuDevice(const std::vector<std::string>& devicePaths) {
    return std::any_of(devicePaths.begin(), devicePaths.end(), [](std::string_view path) {
        return path.starts_with("/dev/dri/") || path.starts_with("/dev/nvidia") ||
               path == "/dev/dxg";
    });
}

namespace {

// Whether OpenGL could be more than a software rasteriser here; true where we cannot tell.
bool MayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::vector<std::string> paths;
    std::error_code error;
    for (const char* folder : {"/dev", "/dev/dri"}) {
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            paths.push_back(it->path().string());
        }
        error.clear();
    }
    return HasGpuDevice(paths);
#else
    return true;
#endif
}

}  // namespace

SDL_Renderer* CreateFastestRenderer(SDL_Window* window) {
    const Uint32 accelerated =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!(asked && *asked) && !MayHaveGpu()) {
        // Nothing but the CPU draws here. SDL would also show the software renderer's frames
        // through an OpenGL texture; shown as they are, they cost less and load no OpenGL
        // (the environment's SDL_FRAMEBUFFER_ACCELERATION still wins).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, accelerated);
    if (renderer && !(asked && *asked) && IsSoftwareRasteriser(CurrentGlRenderer(renderer))) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        // SDL would show the software renderer's frames through an OpenGL texture, which on
        // this driver costs more than drawing them: show them as they are (the environment's
        // SDL_FRAMEBUFFER_ACCELERATION still wins).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

}  // namespace platform
