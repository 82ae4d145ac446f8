#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The host's calls waiting for the main thread. Any thread may post; the queue holds at most
// its capacity, so a host that floods the game cannot exhaust its memory, and it closes when
// the engine goes, after which every call is dropped. Ways in from the host hold it shared, so
// a call that arrives after the engine is gone finds a closed queue, never a destroyed one.
class HostCallQueue {
public:
    struct Call {
        std::string objectName;
        std::string operation;
        std::string arg;
    };

    static constexpr std::size_t kDefaultCapacity = 1024;

    explicit HostCallQueue(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // Queues a call; false when the queue is full or closed (the call is dropped).
    bool Post(Call call);
    // Takes every waiting call, in the order they came.
    std::vector<Call> TakeAll();
    // The number of calls refused because the queue was full, since the last time asked.
    std::size_t TakeRefusedCount();
    // The number of calls waiting.
    std::size_t Pending() const;
    // Drops every waiting call and refuses all later ones.
    void Close();
    bool Closed() const;

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::vector<Call> waiting_;
    std::size_t refused_ = 0;
    bool closed_ = false;
};

}  // namespace platform
