#pragma once

#include <sstream>
#include <string>

namespace bench {

constexpr double kSessionSeconds = 600;

// A child playing for the given seconds of game time: play from the menu, close the chest, then tap
// the front egg open again and again, turn the carousel now and then, catch falling eggs in the
// bonus game and come back from the shelf.
inline std::string SessionScript(double seconds = kSessionSeconds) {
    std::ostringstream script;
    script << "0.5 tap @PlayButton\n"
           << "2.5 tap @ChestModule/ChestCanvas/ChestPanel_H/CloseButton\n";
    for (int step = 12; step < seconds * 4; ++step) {
        const double t = step / 4.0;
        if (step % 40 == 0) {
            script << t << " tap @BackButton\n";
        } else if (step % 16 == 0) {
            script << t << " tap 5 0\n";
        } else if (step % 3 == 0) {
            script << t << " tap " << (step % 7) - 3 << " " << (step % 5) - 2 << "\n";
        } else {
            script << t << " tap 0 0\n";
        }
    }
    return script.str();
}

}  // namespace bench
