#pragma once

#include <string>

#include "platform/core/EngineSystem.h"

// Writes what the window shows (or would show) to a PNG file.
class ScreenCapture : public EngineSystem {
public:
    // Captures the last drawn frame; records a "screenshot" event; false when it failed.
    virtual bool Capture(const std::string& path) = 0;
};
