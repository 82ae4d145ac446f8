#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

union SDL_Event;

namespace platform {

class Engine;

// Suspends the engine (which saves the child's toys) the moment SDL reports that the app goes
// to the background or is being ended, through an SDL event watch rather than the polled
// queue. On Android that report comes on the activity's thread, and the system may stop the
// app before the main loop polls again: the watch asks the main thread to suspend and waits
// for it, a bounded time. A report made on the main thread itself suspends at once.
class BackgroundSave {
public:
    static constexpr std::chrono::milliseconds kLongestWait{2000};

    // Adds the watch; the thread that makes it is the engine's main thread.
    explicit BackgroundSave(Engine& engine, std::chrono::milliseconds longestWait = kLongestWait);
    // Removes the watch and lets a waiting thread go.
    ~BackgroundSave();
    BackgroundSave(const BackgroundSave&) = delete;
    BackgroundSave& operator=(const BackgroundSave&) = delete;

    // Runs, on the main thread, a suspension that another thread asked for; the main loop
    // calls it every frame. A request whose wait ran out is still served here.
    void ServeRequests();

private:
    static int Watch(void* self, SDL_Event* event);
    void OnLeaving();

    Engine& engine_;
    const std::chrono::milliseconds longestWait_;
    const std::thread::id mainThread_;
    std::mutex mutex_;
    std::condition_variable served_;
    unsigned requests_ = 0;
    unsigned done_ = 0;
    bool closing_ = false;
};

}  // namespace platform
