#pragma once

class Engine;

// Registers every behaviour of the game with the engine, so scene files can name them.
void RegisterGame(Engine& engine);
