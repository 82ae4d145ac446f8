#pragma once

#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// Whether an OpenGL renderer string names a rasteriser that runs on the CPU (Mesa's llvmpipe,
// softpipe and swrast, and the like). Drawing through such a driver costs several times what
// SDL's own software renderer costs for the same frame.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// Makes the fastest renderer for the window: an accelerated one on a real GPU, SDL's software
// renderer where OpenGL is only a software rasteriser or where nothing accelerated opens. A
// renderer asked for by name (SDL_RENDER_DRIVER) is taken as it is. In place of a software
// rasteriser, the software renderer's frames go to the window without OpenGL too. None when
// nothing opens.
SDL_Renderer* CreateFastestRenderer(SDL_Window* window);

}  // namespace platform
