/*
 * Each function fills a RoutineWait, taking any times and frame numbers from the current engine's
 * clock, and returns it in an awaiter; co_await then copies it into the routine's promise.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

namespace platform {

using routine_detail::WaitAwaiter;

WaitAwaiter Wait(double seconds) {
    const Clock& clock = Engine::Current().Time();
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::GameTime;
    // The deadline is fixed at the call: at clock.time 10, Wait(2.5) sets it to 12.5.
    wait.until = clock.time + seconds;
    wait.afterFrame = clock.frameCount;
    return WaitAwaiter{wait};
}

WaitAwaiter WaitReal(double seconds) {
    const Clock& clock = Engine::Current().Time();
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::RealTime;
    wait.until = clock.realTime + seconds;
    wait.afterFrame = clock.frameCount;
    return WaitAwaiter{wait};
}

WaitAwaiter NextFrame() {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::NextFrame;
    wait.afterFrame = Engine::Current().Time().frameCount;
    return WaitAwaiter{wait};
}

WaitAwaiter EndOfFrame() {
    RoutineWait wait;
    // afterFrame stays 0 here, because this wait may end within the current frame.
    wait.kind = RoutineWait::Kind::EndOfFrame;
    return WaitAwaiter{wait};
}

WaitAwaiter Until(const std::function<bool()>& predicate) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    // Only the address is stored, since a std::function member would stop RoutineWait from being
    // trivially destructible.
    wait.predicate = &predicate;
    wait.afterFrame = Engine::Current().Time().frameCount;
    return WaitAwaiter{wait};
}

}  // namespace platform
