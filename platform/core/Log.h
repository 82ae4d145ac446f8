#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Every line goes to the recorder first (so tests and `--record` see it
// even after the output switch is off), then to the console (standard error; logcat on
// Android) while output is enabled.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    explicit Log(Sink recorderSink = {});

    // Writes an information line.
    void Info(std::string_view text);
    // Writes a warning line.
    void Warning(std::string_view text);
    // Writes an error line.
    void Error(std::string_view text);
    // Writes a line at the given level.
    void Write(LogLevel level, std::string_view text);

    // Turns the console output on or off; the recorder keeps every line either way.
    void SetOutputEnabled(bool enabled) { outputEnabled_ = enabled; }
    bool OutputEnabled() const { return outputEnabled_; }
    // Keeps the output on whatever SetOutputEnabled is told (the developers' --keep-log).
    void SetKeepOutput(bool keep) { keepOutput_ = keep; }
    // Silences the console entirely (tests set this so their output stays readable).
    void SetQuiet(bool quiet) { quiet_ = quiet; }

    static const char* LevelName(LogLevel level);

private:
    Sink recorderSink_;
    bool outputEnabled_ = true;
    bool keepOutput_ = false;
    bool quiet_ = false;
};

}  // namespace platform
