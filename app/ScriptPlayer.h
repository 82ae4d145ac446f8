#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vector.h"
#include "platform/input/Input.h"

namespace platform {
class Engine;
}  // namespace platform

// Plays a script of timed inputs into the engine (format: docs/script-format.md).
class ScriptPlayer : public platform::EngineSystem {
public:
    struct Step {
        double time = 0;
        std::string action;    // tap, press, release, key, touch, screenshot, quit
        std::string target;    // "@name" or empty
        platform::Vec2 point;  // world point, or screen point for touches
        platform::Key key = platform::Key::Escape;
        platform::TouchPhase phase = platform::TouchPhase::Began;
        int finger = 0;
        std::string file;
        int line = 0;
    };

    ScriptPlayer(platform::Engine& engine, std::vector<Step> steps);

    // Reads a script; throws std::invalid_argument naming the line at fault.
    static std::vector<Step> Parse(const std::string& text, const std::string& label);
    static std::vector<Step> ParseFile(const std::string& path);

    void BeginFrame() override;

private:
    void Run(const Step& step);
    std::optional<platform::Vec2> ScreenPointFor(const Step& step);

    platform::Engine& engine_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};
