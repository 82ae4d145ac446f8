#pragma once

namespace platform {

// The easing curves of the tween facility, as progress over normalised time (0 to 1).
enum class Ease {
    OutExpo,     // the default: fast start, gentle stop
    InElastic,   // winds up with springy overshoots before it leaves
    OutElastic,  // springs past the target and settles
    Linear,
};

// Progress along the curve at normalised time t (clamped to 0..1); 0 at the start, exactly 1
// at the end; elastic curves overshoot in between.
float EaseProgress(Ease ease, float t);

}  // namespace platform
