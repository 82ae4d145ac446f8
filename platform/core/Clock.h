#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace platform {

// The engine's view of time for one frame. Game time is scaled by `gameTimeScale` (1 normally,
// 0 while a rewarded video plays); real time is not. Besides the scale, game time stands still
// while anything holds it (a pause panel): holds have names of their own, so one part of the
// game setting the scale back to 1 never lifts another part's stop.
struct Clock {
    float gameTimeScale = 1.0f;
    double time = 0;            // game time since start, seconds (scaled)
    double realTime = 0;        // real time since start, seconds
    float frameTime = 0;        // this frame's scaled duration
    float realFrameTime = 0;    // this frame's real duration
    float physicsStep = 0.02f;  // one physics step of game time
    std::int64_t frameCount = 0;

    // Stops game time for the named reason until it is released; holding twice is one hold.
    void Hold(std::string_view reason) { holds_.emplace(reason); }
    // Lifts the named reason's stop; game time runs again once no reason holds it.
    void Release(std::string_view reason) {
        if (auto it = holds_.find(reason); it != holds_.end()) {
            holds_.erase(it);
        }
    }
    bool IsHeld(std::string_view reason) const { return holds_.contains(reason); }
    // The factor game time runs at this frame: the time scale, or 0 while held.
    double EffectiveScale() const { return holds_.empty() ? gameTimeScale : 0.0; }

private:
    std::set<std::string, std::less<>> holds_;
};

}  // namespace platform
