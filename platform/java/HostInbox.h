#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

class Engine;

// The host activity's calls into the game: an operation of a named scene object with one
// text argument. The host may call from any thread; calls wait here and are delivered on the
// main thread at the start of the next frame. Only the inbound operations of host_names can
// be reached; a call to any other name is refused with a log line.
class HostInbox : public EngineSystem {
public:
    struct Call {
        std::string objectName;
        std::string operation;
        std::string arg;
    };

    explicit HostInbox(Engine& engine) : engine_(engine) {}

    // The inbox of the engine; throws std::logic_error when the platform was not installed.
    static HostInbox& Of(Engine& engine);

    // Queues a call of the host; safe from any thread.
    void Post(std::string objectName, std::string operation, std::string arg);
    // The number of calls waiting for the next frame.
    int Pending() const;

    // Delivers every waiting call, in the order they came.
    void BeginFrame() override;

private:
    void Deliver(const Call& call);

    Engine& engine_;
    mutable std::mutex mutex_;
    std::vector<Call> waiting_;
};
