#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// What a suspended routine waits for before the engine resumes it. Trivially destructible on
// purpose: g++ 12 may destroy temporaries of a co_await expression twice, which is harmless
// only for types without a destructor.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0;             // GameTime, RealTime: the clock value to reach
    std::int64_t afterFrame = 0;  // resume in a later frame than this one
    const std::function<bool()>* predicate = nullptr;  // Until: a local of the routine
};
static_assert(std::is_trivially_destructible_v<RoutineWait>);

// A step-wise operation as a C++20 coroutine. Calling a routine function only creates it;
// `Behaviour::StartRoutine` runs its first step at once and the engine resumes it after each
// wait, on the main thread, until it ends or its behaviour goes.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the engine's scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

namespace routine_detail {
// Sets the wait of the routine that awaits it; built by the functions below.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Waits the given seconds of game time (stands still while the time scale is 0).
routine_detail::WaitAwaiter Wait(double seconds);
// Waits the given seconds of real time, whatever the time scale.
routine_detail::WaitAwaiter WaitReal(double seconds);
// Waits until the next frame.
routine_detail::WaitAwaiter NextFrame();
// Waits until the end of this frame, after drawing.
routine_detail::WaitAwaiter EndOfFrame();
// Waits until the predicate holds; it is checked once a frame. The predicate must be a named
// local of the routine, which outlives the wait:
//     const std::function<bool()> loaded = [read] { return read->Done(); };
//     co_await Until(loaded);
routine_detail::WaitAwaiter Until(const std::function<bool()>& predicate);
// A temporary predicate would be a temporary of the co_await expression, which g++ 12 may
// destroy twice; name it as above instead.
routine_detail::WaitAwaiter Until(std::function<bool()>&& predicate) = delete;

}  // namespace platform
