#pragma once

namespace platform {
class Engine;
}  // namespace platform

// Registers every behaviour of the game with the engine, so scene files can name them.
void RegisterGame(platform::Engine& engine);
