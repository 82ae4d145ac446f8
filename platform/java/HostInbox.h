#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/java/HostCallQueue.h"

namespace platform {

class Engine;

// The host activity's calls into the game: an operation of a named scene object with one
// text argument. The host may call from any thread; calls wait in a bounded queue and are
// delivered on the main thread at the start of the next frame, in the order they came. Only
// the inbound calls of host_names reach the game, each on its own object; any other is refused
// with a log line. The queue closes when the inbox goes with its engine.
class HostInbox : public EngineSystem {
public:
    explicit HostInbox(Engine& engine, std::size_t capacity = HostCallQueue::kDefaultCapacity)
        : engine_(engine), queue_(std::make_shared<HostCallQueue>(capacity)) {}
    ~HostInbox() override;
    HostInbox(const HostInbox&) = delete;
    HostInbox& operator=(const HostInbox&) = delete;

    // The inbox of the engine; throws std::logic_error when the platform was not installed.
    static HostInbox& Of(Engine& engine);

    // Queues a call of the host; safe from any thread. False when it was dropped (the inbox
    // is full or closed).
    bool Post(std::string objectName, std::string operation, std::string arg);
    // The number of calls waiting for the next frame.
    int Pending() const;
    // The queue itself, for a way in that may outlive the engine (the JNI entry).
    std::shared_ptr<HostCallQueue> Queue() const { return queue_; }

    // Delivers every waiting call, in the order they came.
    void BeginFrame() override;

private:
    void Deliver(const HostCallQueue::Call& call);

    Engine& engine_;
    std::shared_ptr<HostCallQueue> queue_;
};

}  // namespace platform
