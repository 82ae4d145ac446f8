/*
 * Sends each line to the recorder sink first and then, if the switches allow, to the console; the
 * three level methods all go through Write.
 */
#include "platform/core/Log.h"

#include "platform/core/ConsoleLine.h"

namespace platform {

Log::Log(Sink recorderSink) : recorderSink_(std::move(recorderSink)) {}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    // Calling an empty std::function throws, so a log built without a sink skips this step.
    if (recorderSink_) {
        recorderSink_(level, text);
    }
    // Quiet wins over both other switches: with quiet_ and keepOutput_ both true, nothing is
    // printed.
    if (quiet_ || !(outputEnabled_ || keepOutput_)) {
        return;
    }
    WriteConsoleLine(level, text);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace platform
