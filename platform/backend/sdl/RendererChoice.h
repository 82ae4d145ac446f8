#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// Whether an OpenGL renderer string names a rasteriser that runs on the CPU (Mesa's llvmpipe,
// softpipe and swrast, and the like). Drawing through such a driver costs several times what
// SDL's own software renderer costs for the same frame.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// Whether a GPU driver has a device to draw through, from the paths of the system's device
// files (Linux: a DRM node under /dev/dri, NVIDIA's /dev/nvidia*, WSL's /dev/dxg). Without
// one, OpenGL can only be a software rasteriser.
bool HasGpuDevice(const std::vector<std::string>& devicePaths);

// Makes the fastest renderer for the window: an accelerated one on a real GPU, SDL's software
// renderer where OpenGL is only a software rasteriser or where nothing accelerated opens. A
// renderer asked for by name (SDL_RENDER_DRIVER) is taken as it is. In place of a software
// rasteriser, the software renderer's frames go to the window without OpenGL too. On a Linux
// desktop without a GPU device, OpenGL is not even tried: opening it only to find a software
// rasteriser cost the start a GL context and ~55 MiB of the rasteriser's code in memory. None
// when nothing opens.
SDL_Renderer* CreateFastestRenderer(SDL_Window* window);

}  // namespace platform
