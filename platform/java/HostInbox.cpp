/*
 * Passes host calls from a shared queue to behaviours of the scene. Post only stores a call;
 * BeginFrame takes the whole queue and hands each call to Deliver, which checks the name pair,
 * finds the object and calls the operation, or logs why it did not.
 */
#include "platform/java/HostInbox.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/java/HostNames.h"

namespace platform {

HostInbox::~HostInbox() {
    queue_->Close();
}

HostInbox& HostInbox::Of(Engine& engine) {
    if (HostInbox* inbox = engine.System<HostInbox>()) {
        return *inbox;
    }
    throw std::logic_error("the engine has no host inbox; install the platform first");
}

bool HostInbox::Post(std::string objectName, std::string operation, std::string arg) {
    return queue_->Post({std::move(objectName), std::move(operation), std::move(arg)});
}

int HostInbox::Pending() const {
    return static_cast<int>(queue_->Pending());
}

void HostInbox::BeginFrame() {
    if (const std::size_t refused = queue_->TakeRefusedCount(); refused > 0) {
        engine_.GetLog().Warning("host calls dropped: the inbox was full (" +
                                 std::to_string(refused) + ")");
    }
    // TakeAll empties the queue before the first delivery, so a call posted during this loop waits
    // for the next frame.
    for (const HostCallQueue::Call& call : queue_->TakeAll()) {
        Deliver(call);
    }
}

void HostInbox::Deliver(const HostCallQueue::Call& call) {
    Log& log = engine_.GetLog();
    const std::string label = "host call " + call.objectName + "." + call.operation;
    // The pair is checked before the scene is searched, so a refused call never reaches an object.
    if (!host_names::IsInboundCall(call.objectName, call.operation)) {
        log.Warning(label + " refused: not an operation the host may call");
        return;
    }
    SceneObject* target = engine_.FindObject(call.objectName);
    if (!target) {
        log.Warning(label + " dropped: no scene object of that name");
        return;
    }
    // Only the first behaviour that has the operation gets the call, even when several have it.
    for (Behaviour* behaviour : target->GetAll<Behaviour>()) {
        if (behaviour->Operations().Has(call.operation)) {
            engine_.Guard(label, [&] { behaviour->Call(call.operation, call.arg); });
            return;
        }
    }
    log.Warning(label + " dropped: no behaviour of the object has that operation");
}

}  // namespace platform
