/*
 * Writes a log line to logcat on Android and to standard error elsewhere, the choice being made at
 * compile time.
 */
#include "platform/core/ConsoleLine.h"

#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace platform {

#ifdef __ANDROID__
namespace {

int AndroidPriority(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return ANDROID_LOG_INFO;
        case LogLevel::Warning:
            return ANDROID_LOG_WARN;
        case LogLevel::Error:
            return ANDROID_LOG_ERROR;
    }
    return ANDROID_LOG_INFO;
}

}  // namespace

void WriteConsoleLine(LogLevel level, std::string_view text) {
    // A string_view need not end in a zero, so the length goes along as the precision. As an
    // argument, the text keeps its percent signs literal.
    __android_log_print(AndroidPriority(level), "SurpriseEggs", "%.*s",
                        static_cast<int>(text.size()), text.data());
}
#else
void WriteConsoleLine(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(text.size()),
                 text.data());
}
#endif

}  // namespace platform
