#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;
class Renderer;

// A drawn frame read back: RGBA bytes, rows from the top.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The colour at a screen pixel, origin bottom-left like every screen point.
    Color At(int x, int y) const;
};

// Writes what the window shows (or would show) to a PNG file, from the renderer's last frame.
class ScreenCapture : public EngineSystem {
public:
    ScreenCapture(Engine& engine, Renderer& renderer);

    // Captures the last drawn frame; records a "screenshot" event; false when it failed.
    bool Capture(const std::string& path);
    // The last drawn frame, or none before the first.
    std::optional<FrameImage> LastFrame();
    // Tells when captures will come (seconds since the start): a headless run then paints
    // only the frames that those captures read. Without it every frame is painted.
    void ExpectCapturesAt(std::vector<double> times);

private:
    Engine& engine_;
    Renderer& renderer_;
};

}  // namespace platform
