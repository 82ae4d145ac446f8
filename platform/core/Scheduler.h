#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Behaviour;
class Engine;

// Runs routines after their waits, operations scheduled by name, and delayed actions, all on
// the main thread at the routine step of the frame.
class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Registers the routine under its behaviour and runs its first step now.
    void Start(Behaviour& owner, Routine routine);
    // Stops every routine of the behaviour; their frames are freed.
    void StopAll(const Behaviour& owner);
    // The number of routines of the behaviour still running.
    int RunningCount(const Behaviour& owner) const;
    // Runs the behaviour's named operation after the given seconds of game time.
    void Schedule(Behaviour& owner, std::string operation, double delaySeconds);
    // Runs an action after the given seconds of game time, unless the life token expired.
    void After(std::weak_ptr<void> life, double delaySeconds, std::function<void()> action);

    // Resumes the routines whose waits are over and runs the calls that are due.
    void RunDue();
    // Resumes the routines that wait for the end of the frame.
    void RunEndOfFrame();

private:
    struct RoutineEntry {
        Behaviour* owner;
        std::weak_ptr<void> life;
        Routine::Handle handle;
        bool finished = false;
    };
    struct TimedCall {
        double due;
        std::uint64_t order;
        std::weak_ptr<void> life;
        std::function<void()> action;
        std::string what;
    };

    bool IsDue(const RoutineWait& wait) const;
    void Resume(RoutineEntry& entry);
    void Sweep();

    Engine& engine_;
    std::vector<RoutineEntry> routines_;
    std::vector<TimedCall> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace platform
