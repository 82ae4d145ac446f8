#pragma once

#include <string_view>

#include "platform/core/Log.h"

namespace platform {

// Writes one log line where the platform shows a program's output: standard error on the
// desktop, the system log (logcat) on Android, where standard error goes nowhere.
void WriteConsoleLine(LogLevel level, std::string_view text);

}  // namespace platform
