/*
 * Clamps the time and passes it to the tweeny curve for the chosen ease; linear progress is the
 * clamped time itself.
 */
#include "platform/tween/Easing.h"

#include <algorithm>

#include <tweeny/easing.h>

namespace platform {

float EaseProgress(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1.0f) {
        return 1.0f;  // tweeny's exponential curve stops a hair short of its end
    }
    switch (ease) {
        case Ease::OutExpo:
            return tweeny::easing::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return tweeny::easing::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return tweeny::easing::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::Linear:
            return t;
    }
    // Reached with a value outside the enumerators, which then runs as linear.
    return t;
}

}  // namespace platform
