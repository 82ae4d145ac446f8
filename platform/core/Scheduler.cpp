/*
 * Keeps two lists: coroutine routines and timed calls. Start runs a routine to its first wait;
 * RunDue then resumes those whose wait is over and afterwards runs the calls that are due, while
 * RunEndOfFrame serves the end-of-frame waits. The scheduler owns the coroutine frames. Stopping
 * or finishing only marks an entry, and Sweep frees it after the pass, so indexes hold during the
 * loops and no routine is freed while it runs. Life tokens drop work whose owner is gone.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

namespace {
// Sums of frame steps drift by far less than this; waits end on the frame that reaches them.
constexpr double kTimeEpsilon = 1e-7;

std::string Describe(const Behaviour& behaviour) {
    return behaviour.TypeName() + " on '" + behaviour.Object().Path() + "'";
}
}  // namespace

Scheduler::~Scheduler() {
    for (auto& entry : routines_) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

void Scheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return;
    }
    routines_.push_back(RoutineEntry{&owner, owner.LifeToken(), handle});
    // The first step runs now, up to the first wait. Resume by index: the step may start
    // further routines and grow the list.
    const std::size_t index = routines_.size() - 1;
    RoutineEntry entry = routines_[index];
    Resume(entry);
    routines_[index].finished = entry.finished;
}

// Only marks the entries, since a routine may stop its own behaviour, and destroying a coroutine
// while it runs is undefined. The frames are freed by the next Sweep.
void Scheduler::StopAll(const Behaviour& owner) {
    for (auto& entry : routines_) {
        if (entry.owner == &owner) {
            entry.finished = true;
        }
    }
}

int Scheduler::RunningCount(const Behaviour& owner) const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& e) {
        return e.owner == &owner && !e.finished && !e.life.expired();
    }));
}

void Scheduler::Schedule(Behaviour& owner, std::string operation, double delaySeconds) {
    Behaviour* target = &owner;
    // Built before the lambda below moves the operation name away.
    std::string what = "scheduled call " + operation + " of " + Describe(owner);
    // The raw target pointer is usable because RunDue checks the life token just before the call.
    // With a delay of 0, a call scheduled by a routine step inside RunDue still runs in that same
    // pass.
    calls_.push_back(TimedCall{
        engine_.Time().time + delaySeconds, nextOrder_++, owner.LifeToken(),
        [target, operation = std::move(operation)] { target->Call(operation); }, std::move(what)});
}

// An empty token counts as expired, so an action passed with one is dropped.
void Scheduler::After(std::weak_ptr<void> life, double delaySeconds, std::function<void()> action) {
    calls_.push_back(TimedCall{engine_.Time().time + delaySeconds, nextOrder_++, std::move(life),
                               std::move(action), "delayed action"});
}

// The frame test makes timed waits last past their recorded frame: with afterFrame 10, even a wait
// of zero seconds ends on frame 11 at the earliest. The time test allows for rounding, so
// 1.99999995 already reaches 2.0.
bool Scheduler::IsDue(const RoutineWait& wait) const {
    const Clock& clock = engine_.Time();
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::GameTime:
            return clock.frameCount > wait.afterFrame && clock.time + kTimeEpsilon >= wait.until;
        case RoutineWait::Kind::RealTime:
            return clock.frameCount > wait.afterFrame &&
                   clock.realTime + kTimeEpsilon >= wait.until;
        case RoutineWait::Kind::NextFrame:
            return clock.frameCount > wait.afterFrame;
        // Left to RunEndOfFrame, which checks for this kind itself.
        case RoutineWait::Kind::EndOfFrame:
            return false;
        case RoutineWait::Kind::Until:
            return clock.frameCount > wait.afterFrame && wait.predicate && (*wait.predicate)();
    }
    return false;
}

void Scheduler::Resume(RoutineEntry& entry) {
    if (entry.finished || entry.life.expired()) {
        entry.finished = true;
        return;
    }
    // Clears the wait that has just ended, so that it cannot be taken for the routine's next one.
    entry.handle.promise().wait = RoutineWait{};
    entry.handle.resume();
    auto& promise = entry.handle.promise();
    if (promise.error) {
        // The stored exception is taken out and thrown again inside Guard, which puts it through
        // the same handling as other guarded calls. The routine counts as finished afterwards.
        std::exception_ptr error = std::exchange(promise.error, nullptr);
        engine_.Guard("routine of " + Describe(*entry.owner),
                      [&] { std::rethrow_exception(error); });
        entry.finished = true;
    } else if (entry.handle.done()) {
        entry.finished = true;
    }
}

void Scheduler::RunDue() {
    // Fixed before the loop: routines started during the pass have already run their first step
    // and wait for a later pass.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a step that starts routines can reallocate the list. It shares the
        // coroutine handle, but its finished flag has to be carried back by index.
        RoutineEntry entry = routines_[i];
        if (entry.finished || entry.life.expired()) {
            routines_[i].finished = true;
            continue;
        }
        // Stays false if the condition throws, so the routine is not resumed on a failed check.
        bool due = false;
        engine_.Guard("wait condition of a routine",
                      [&] { due = IsDue(entry.handle.promise().wait); });
        if (due) {
            Resume(entry);
            // Keeps a mark set by StopAll during the step, which reaches the list entry but not
            // the copy.
            routines_[i].finished = routines_[i].finished || entry.finished;
        }
    }

    // Calls that come due; a call may schedule more, which wait for a later frame.
    const double now = engine_.Time().time + kTimeEpsilon;
    // Due calls move to a local list first, so a call that schedules another can grow calls_
    // without disturbing the loop.
    std::vector<TimedCall> due;
    std::vector<TimedCall> later;
    for (auto& call : calls_) {
        (call.due <= now ? due : later).push_back(std::move(call));
    }
    calls_ = std::move(later);
    // Earlier times go first, and equal times keep the order of scheduling: times 3.0, 3.0 and 2.5
    // with orders 7, 8 and 9 run as 9, 7, 8.
    std::stable_sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& call : due) {
        // Checked per call, as an earlier one in the same pass may have ended this owner's life.
        if (!call.life.expired()) {
            engine_.Guard(call.what, call.action);
        }
    }
    Sweep();
}

// Each routine is visited once, so one that waits for the end of the frame again resumes in the
// next such pass.
void Scheduler::RunEndOfFrame() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry entry = routines_[i];
        if (entry.finished || entry.life.expired() ||
            entry.handle.promise().wait.kind != RoutineWait::Kind::EndOfFrame) {
            continue;
        }
        Resume(entry);
        routines_[i].finished = routines_[i].finished || entry.finished;
    }
    Sweep();
}

// Must run outside the loops over routines_, as erasing shifts the indexes they use.
void Scheduler::Sweep() {
    std::erase_if(routines_, [](RoutineEntry& entry) {
        if (entry.finished || entry.life.expired()) {
            entry.handle.destroy();
            return true;
        }
        return false;
    });
}

}  // namespace platform
