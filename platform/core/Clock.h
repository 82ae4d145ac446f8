#pragma once

#include <cstdint>

// The engine's view of time for one frame. Game time is scaled by `timeScale` (1 normally,
// 0 while a rewarded video plays); real time is not.
struct Clock {
    float timeScale = 1.0f;
    double time = 0;               // game time since start, seconds (scaled)
    double realTime = 0;           // real time since start, seconds
    float deltaTime = 0;           // this frame's scaled duration
    float realDeltaTime = 0;       // this frame's real duration
    float fixedDeltaTime = 0.02f;  // one physics step of game time
    std::int64_t frameCount = 0;
};
