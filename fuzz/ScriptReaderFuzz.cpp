// libFuzzer target for the script reader: any text is read or refused with an error naming
// its line, and every step read has a finite time in order and finite points.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto steps = ScriptPlayer::Parse(text, "fuzz");
        double last = 0;
        for (const ScriptPlayer::Step& step : steps) {
            if (!std::isfinite(step.time) || step.time < last || !std::isfinite(step.point.x) ||
                !std::isfinite(step.point.y)) {
                __builtin_trap();
            }
            last = step.time;
        }
    } catch (const std::invalid_argument& error) {
        if (std::string(error.what()).rfind("fuzz:", 0) != 0) {
            __builtin_trap();  // a refusal names the line at fault
        }
    }
    return 0;
}
