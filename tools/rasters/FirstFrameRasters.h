#pragma once

#include <string>
#include <vector>

// The window sizes the asset package carries rasters for: the game's own default window and a
// full HD screen.
struct WindowSize {
    int width = 0;
    int height = 0;
};
inline const std::vector<WindowSize> kPackagedSizes = {{1280, 720}, {1920, 1080}};

// Plays the first frame of the game's first scene from the asset package in `assetsDir` at
// `size`, drawn as a window without a GPU draws it (SDL's software renderer), with rasters
// kept in `cacheDir`; returns the raster files that frame made there, once they are written.
std::vector<std::string> MakeFirstFrameRasters(const std::string& assetsDir, WindowSize size,
                                               const std::string& cacheDir);
