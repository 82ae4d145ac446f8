#pragma once

#include "app/AppOptions.h"

#include <functional>

namespace platform {
class Engine;
}  // namespace platform

// Points at which a program running the game in its own process (the monkey) may look in.
struct AppHooks {
    // The engine is set up and its first scene loaded; no frame has run.
    std::function<void(platform::Engine&)> started;
    // After every frame.
    std::function<void(platform::Engine&)> afterFrame;
    // The run ended and the game was told it is leaving (saves done); the engine still lives.
    std::function<void(platform::Engine&)> finished;
};

// Runs the game as the command line asks; returns the process exit code.
int RunApp(const AppOptions& options, const AppHooks& hooks = {});
