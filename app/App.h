#pragma once

#include "app/AppOptions.h"

// Runs the game as the command line asks; returns the process exit code.
int RunApp(const AppOptions& options);
